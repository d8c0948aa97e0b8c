// The "video_ads_started" event: an advertisement started showing.
#pragma once

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

struct VideoAdsStartedParameters {
  static constexpr const char* ad_type = "ad_type";
  static constexpr const char* placement = "placement";
  static constexpr const char* result = "result";
  static constexpr const char* connection = "connection";
};

class VideoAdsStarted : public AnalyticsEventClass<VideoAdsStarted> {
 public:
  static constexpr const char* nameEvent = "video_ads_started";

  static void InitDefault();
  using AnalyticsEventClass::SetEvent;
  static void SetEvent(const std::string& ad_type, const std::string& placement, const std::string& result,
                       bool connection);
};

}  // namespace fl
