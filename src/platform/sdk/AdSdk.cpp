// The advertising SDK's shared names: formats, ratings, partners, test identifiers.
#include "platform/sdk/AdSdk.h"

namespace fl {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "banner";
}

std::string MaxAdContentRatingFrom(const std::string& name) {
  if (name == "G" || name == "PG" || name == "T" || name == "MA") return name;
  return "";  // "Unspecified", or a name the SDK does not know
}

const std::vector<std::string>& AdSdk::mediationPartners() {
  static const std::vector<std::string> partners = {"MediationPartnerA", "MediationPartnerB"};
  return partners;
}

// The local network's published test units: every one always fills (unless told otherwise).
const std::string AdSdk::testBannerId = "local-test/banner";
const std::string AdSdk::testInterstitialId = "local-test/interstitial";
const std::string AdSdk::testRewardedId = "local-test/rewarded";
const std::string AdSdk::testApplicationId = "local-test~app";

const std::string& AdSdk::TestUnitId(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return testBannerId;
    case AdFormat::Interstitial: return testInterstitialId;
    case AdFormat::Rewarded: return testRewardedId;
  }
  return testBannerId;
}

namespace {
AdSdk* currentSdk = nullptr;
}

AdSdk* AdSdk::Current() { return currentSdk; }
void AdSdk::SetCurrent(AdSdk* sdk) { currentSdk = sdk; }

}  // namespace fl
