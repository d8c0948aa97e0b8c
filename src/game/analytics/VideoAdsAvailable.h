// The "video_ads_available" event: an advertisement was asked for: whether one was there.
#pragma once

#include "game/analytics/VideoAdsParameters.h"

namespace fl {

using VideoAdsAvailableParameters = VideoAdsParameters;

inline constexpr char videoAdsAvailableName[] = "video_ads_available";
using VideoAdsAvailable = EventOf<videoAdsAvailableName, VideoAdsFields>::type;

}  // namespace fl
