// The "video_ads_watch" event: an advertisement was closed.
#pragma once

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

struct VideoAdsWatchParameters {
  static constexpr const char* ad_type = "ad_type";
  static constexpr const char* placement = "placement";
  static constexpr const char* result = "result";
  static constexpr const char* connection = "connection";
};

class VideoAdsWatch : public AnalyticsEventClass<VideoAdsWatch> {
 public:
  static constexpr const char* nameEvent = "video_ads_watch";

  static void InitDefault();
  using AnalyticsEventClass::SetEvent;
  static void SetEvent(const std::string& ad_type, const std::string& placement, const std::string& result,
                       bool connection);
};

}  // namespace fl
