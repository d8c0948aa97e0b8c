// The keys and fields the three advertisement events share.
#pragma once

#include <string>

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

// Holds the advertisement events' keys and the field list built from them, so the event types made
// from that list differ only in name.
struct VideoAdsParameters {
  // The keys are static arrays because EventField takes them as template arguments, which string
  // literals cannot be.
  static constexpr char ad_type[] = "ad_type";
  static constexpr char placement[] = "placement";
  static constexpr char result[] = "result";
  static constexpr char connection[] = "connection";
};

using VideoAdsFields = EventFields<EventField<std::string, VideoAdsParameters::ad_type, eventInit>,
                                   EventField<std::string, VideoAdsParameters::placement, eventInit>,
                                   EventField<std::string, VideoAdsParameters::result, eventInit>,
                                   EventField<bool, VideoAdsParameters::connection, false>>;

}  // namespace fl
