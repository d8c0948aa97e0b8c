// The "video_ads_started" event: an advertisement started showing.
#pragma once

#include "game/analytics/VideoAdsParameters.h"

namespace fl {

using VideoAdsStartedParameters = VideoAdsParameters;

inline constexpr char videoAdsStartedName[] = "video_ads_started";
using VideoAdsStarted = EventOf<videoAdsStartedName, VideoAdsFields>::type;

}  // namespace fl
