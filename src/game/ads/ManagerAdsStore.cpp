// The ad manager's store links: rate the game, the developer's other games, share.
#include "game/ads/ManagerAds.h"
#include "platform/sdk/AppBridge.h"

namespace fl {

// The store's pages: an application's details and a developer's page, each
// followed by its identifier. The host is a setting of the app bridge.
std::string ManagerAds::URL_RATE() const { return "https://" + AppBridge::storeHost() + "/store/apps/details?id="; }
std::string ManagerAds::URL_MORE() const { return "https://" + AppBridge::storeHost() + "/store/apps/developer?id="; }

void ManagerAds::RateApp() { NormalRate(); }

void ManagerAds::NormalRate() { AppBridge::OpenURL(URL_RATE() + AppBridge::applicationIdentifier()); }

void ManagerAds::MoreGame() { AppBridge::OpenURL(URL_MORE() + ID_MORE); }

// The share sheet is Android's: the bridge hands the text to it there, with no
// title, and does nothing on other platforms.
void ManagerAds::ShareApp() { AppBridge::ShareText(URL_RATE() + AppBridge::applicationIdentifier()); }

}  // namespace fl
