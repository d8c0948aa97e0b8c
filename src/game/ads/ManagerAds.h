// The ad manager, as far as the game flow reaches it: the registered instance and
// the interstitial request by placement. With no advertisement loaded a request
// runs its callback at once, which is what happens until the advertising network
// is wired in here.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace fl {

class ManagerAds : public Behaviour {
 public:
  static inline ManagerAds* Ins = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // `callback` runs when the interstitial has closed, or at once when none is
  // loaded; `cooldownShow` runs at once while the interstitial pause runs. Either may be empty.
  void ShowInterstitial(const std::string& placement, std::function<void()> callback,
                        std::function<void()> cooldownShow);
  bool IsInterstitialLoaded() const { return false; }
};

}  // namespace fl
