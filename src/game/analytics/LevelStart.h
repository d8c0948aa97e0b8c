// The "level_start" event: a level started from the home screen.
#pragma once

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

struct LevelStartParameters {
  static constexpr const char* level_number = "level_number";
  static constexpr const char* level_name = "level_name";
  static constexpr const char* level_count = "level_count";
  static constexpr const char* level_diff = "level_diff";
  static constexpr const char* level_loop = "level_loop";
  static constexpr const char* level_random = "level_random";
  static constexpr const char* level_type = "level_type";
  static constexpr const char* game_mode = "game_mode";
};

class LevelStart : public AnalyticsEventClass<LevelStart> {
 public:
  static constexpr const char* nameEvent = "level_start";

  // A record with every parameter at its default.
  static void InitDefault();
  using AnalyticsEventClass::SetEvent;
  static void SetEvent(int32_t level_number, const std::string& level_name, int32_t level_count,
                       const std::string& level_diff, int32_t level_loop, bool level_random,
                       const std::string& level_type, const std::string& game_mode);
};

}  // namespace fl
