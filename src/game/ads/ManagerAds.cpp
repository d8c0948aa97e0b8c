// The ad manager's registration and interstitial request.
#include "game/ads/ManagerAds.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

void ManagerAds::Awake() {
  if (Ins && Ins != this) {
    gameObject->scene().Destroy(gameObject);
    return;
  }
  Ins = this;
}

void ManagerAds::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void ManagerAds::ShowInterstitial(const std::string& placement, std::function<void()> callback,
                                  std::function<void()> /*cooldownShow*/) {
  if (Log::Tracing()) Log::Trace("ad", {{"kind", "interstitial"}, {"placement", placement}, {"loaded", false}});
  if (!IsInterstitialLoaded() && callback) callback();
}

}  // namespace fl
