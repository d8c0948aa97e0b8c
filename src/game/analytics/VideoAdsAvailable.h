// The "video_ads_available" event: an advertisement was asked for: whether one was there.
#pragma once

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

struct VideoAdsAvailableParameters {
  static constexpr const char* ad_type = "ad_type";
  static constexpr const char* placement = "placement";
  static constexpr const char* result = "result";
  static constexpr const char* connection = "connection";
};

class VideoAdsAvailable : public AnalyticsEventClass<VideoAdsAvailable> {
 public:
  static constexpr const char* nameEvent = "video_ads_available";

  static void InitDefault();
  using AnalyticsEventClass::SetEvent;
  static void SetEvent(const std::string& ad_type, const std::string& placement, const std::string& result,
                       bool connection);
};

}  // namespace fl
