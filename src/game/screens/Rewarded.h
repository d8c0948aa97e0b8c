// The screens' one way to ask for a rewarded advertisement: the ad manager's
// ShowRewardedVideo, whose callback gets true when the reward was earned. With no
// ad manager, or one that cannot show rewarded advertisements, the answer is
// false at once, as with nothing loaded.
#pragma once

#include <functional>
#include <string>

#include "game/ads/ManagerAds.h"

namespace fl {

template <class Ads = ManagerAds>
void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
  Ads* ads = Ads::Ins;
  if constexpr (requires(Ads* a) { a->ShowRewardedVideo(placement, callback); }) {
    if (ads) {
      ads->ShowRewardedVideo(placement, std::move(callback));
      return;
    }
  }
  if (callback) callback(false);
}

}  // namespace fl
