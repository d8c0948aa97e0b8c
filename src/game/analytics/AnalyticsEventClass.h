// What the five event classes share: the current record of one event, replaced by
// CustomParameters, written into by SetEvent, read by GetEventAppmetrica. Each event
// class derives from this with itself as `Event` and names its `nameEvent`.
#pragma once

#include <memory>
#include <string>

#include "game/analytics/EventAppmetrica.h"
#include "platform/core/Log.h"

namespace fl {

template <class Event>
class AnalyticsEventClass {
 public:
  // The current record; empty until first built.
  static inline std::shared_ptr<EventAppmetrica> eventAppmetrica;

  // Replaces the current record with one of this event holding `parameter` itself.
  static void CustomParameters(std::shared_ptr<AnalyticsParams> parameter) {
    eventAppmetrica = std::make_shared<EventAppmetrica>(Event::nameEvent, std::move(parameter));
  }
  static void CustomParameters(AnalyticsParams parameter) {
    CustomParameters(std::make_shared<AnalyticsParams>(std::move(parameter)));
  }
  // Writes one parameter into the current record, inserting or overwriting.
  static void SetEvent(const std::string& nameParameter, AnalyticsValue value) {
    if (!eventAppmetrica || !eventAppmetrica->parameters) {
      Debug::LogWarning(std::string(Event::nameEvent) + ": no record to set \"" + nameParameter + "\" in");
      return;
    }
    eventAppmetrica->parameters->Set(nameParameter, std::move(value));
  }
  static std::shared_ptr<EventAppmetrica> GetEventAppmetrica() { return eventAppmetrica; }
};

}  // namespace fl
