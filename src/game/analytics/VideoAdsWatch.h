// The "video_ads_watch" event: an advertisement was closed.
#pragma once

#include "game/analytics/VideoAdsParameters.h"

namespace fl {

using VideoAdsWatchParameters = VideoAdsParameters;

inline constexpr char videoAdsWatchName[] = "video_ads_watch";
using VideoAdsWatch = EventOf<videoAdsWatchName, VideoAdsFields>::type;

}  // namespace fl
