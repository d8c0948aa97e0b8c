// The "level_start" event: a level started from the home screen.
#pragma once

#include <cstdint>
#include <string>

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

// The keys of the two level events ("level_finish" adds the last four).
struct LevelParameters {
  static constexpr char level_number[] = "level_number";
  static constexpr char level_name[] = "level_name";
  static constexpr char level_count[] = "level_count";
  static constexpr char level_diff[] = "level_diff";
  static constexpr char level_loop[] = "level_loop";
  static constexpr char level_random[] = "level_random";
  static constexpr char level_type[] = "level_type";
  static constexpr char game_mode[] = "game_mode";
  static constexpr char result[] = "result";
  static constexpr char time[] = "time";
  static constexpr char progress[] = "progress";
  static constexpr char continueAds[] = "continue";
};
using LevelStartParameters = LevelParameters;

// The fields both level events begin with, in order, with a fresh record's values.
using LevelFields = EventFields<EventField<int32_t, LevelParameters::level_number, -1>,
                                EventField<std::string, LevelParameters::level_name, eventInit>,
                                EventField<int32_t, LevelParameters::level_count, -1>,
                                EventField<std::string, LevelParameters::level_diff, eventInit>,
                                EventField<int32_t, LevelParameters::level_loop, -1>,
                                EventField<bool, LevelParameters::level_random, false>,
                                EventField<std::string, LevelParameters::level_type, eventInit>,
                                EventField<std::string, LevelParameters::game_mode, eventInit>>;

inline constexpr char levelStartName[] = "level_start";
using LevelStart = EventOf<levelStartName, LevelFields>::type;

}  // namespace fl
