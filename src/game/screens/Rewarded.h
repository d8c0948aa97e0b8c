// The screens' one way to ask for a rewarded advertisement: the ad manager's
// ShowRewardedVideo, whose callback gets true when the reward was earned. With no
// ad manager in the scene the answer is false at once, as with nothing loaded.
#pragma once

#include <functional>
#include <string>

#include "game/ads/ManagerAds.h"

namespace fl {

inline void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
  if (ManagerAds::Ins) {
    ManagerAds::Ins->ShowRewardedVideo(placement, std::move(callback));
    return;
  }
  if (callback) callback(false);
}

}  // namespace fl
