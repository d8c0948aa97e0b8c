// An analytics event record: the event's name and its parameter dictionary, and the
// outcome names of a watched advertisement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/AnalyticsSdk.h"

namespace fl {

class EventAppmetrica {
 public:
  std::string nameEvent;                       // the event name sent to the service
  std::shared_ptr<AnalyticsParams> parameters;  // shared with whoever built it, not copied

  EventAppmetrica(std::string nEvent, std::shared_ptr<AnalyticsParams> param)
      : nameEvent(std::move(nEvent)), parameters(std::move(param)) {}
};

// Sent by name as text.
enum class ResultVideoAdsWatch : int32_t { watched = 0, clicked = 1, canceled = 2 };

const char* ToString(ResultVideoAdsWatch result);

}  // namespace fl
