// What the five event classes share: the current record of one event, replaced by
// CustomParameters, written into by SetEvent, read by GetEventAppmetrica; and
// AnalyticsEvent, the one template the five are made from (by their name and their
// fields, each a type, a key and a default).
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

// One field of an event: its type, its key, and the value a fresh record holds.
template <class T, const char* Key, auto Default> struct EventField {
  using type = T;
  static constexpr const char* key = Key;
  static AnalyticsValue DefaultValue() { return AnalyticsValue(T(Default)); }
};

// An event class: "InitDefault" starts a record with every field at its default;
// the typed SetEvent writes every field, in order.
template <const char* Name, class... Fields>
class AnalyticsEvent : public AnalyticsEventClass<AnalyticsEvent<Name, Fields...>> {
  using Base = AnalyticsEventClass<AnalyticsEvent<Name, Fields...>>;

 public:
  static constexpr const char* nameEvent = Name;

  static void InitDefault() { Base::CustomParameters(AnalyticsParams{{Fields::key, Fields::DefaultValue()}...}); }
  using Base::SetEvent;
  static void SetEvent(const typename Fields::type&... values) { (Base::SetEvent(Fields::key, values), ...); }
};

// A list of fields that several events share, and an event made of such a list
// followed by fields of its own.
template <class... Fields> struct EventFields {};
template <const char* Name, class Shared, class... Own> struct EventOf;
template <const char* Name, class... Shared, class... Own> struct EventOf<Name, EventFields<Shared...>, Own...> {
  using type = AnalyticsEvent<Name, Shared..., Own...>;
};

// The text a fresh record's string fields hold.
inline constexpr char eventInit[] = "init";

}  // namespace fl
