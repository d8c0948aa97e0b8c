// The "level_finish" event: a level won or lost.
#pragma once

#include "game/analytics/AnalyticsEventClass.h"

namespace fl {

struct LevelFinishParameters {
  static constexpr const char* level_number = "level_number";
  static constexpr const char* level_name = "level_name";
  static constexpr const char* level_count = "level_count";
  static constexpr const char* level_diff = "level_diff";
  static constexpr const char* level_loop = "level_loop";
  static constexpr const char* level_random = "level_random";
  static constexpr const char* level_type = "level_type";
  static constexpr const char* game_mode = "game_mode";
  static constexpr const char* result = "result";
  static constexpr const char* time = "time";
  static constexpr const char* progress = "progress";
  static constexpr const char* continueAds = "continue";
};

class LevelFinish : public AnalyticsEventClass<LevelFinish> {
 public:
  static constexpr const char* nameEvent = "level_finish";

  static void InitDefault();
  using AnalyticsEventClass::SetEvent;
  static void SetEvent(int32_t level_number, const std::string& level_name, int32_t level_count,
                       const std::string& level_diff, int32_t level_loop, bool level_random,
                       const std::string& level_type, const std::string& game_mode,
                       const std::string& result, int32_t time, int32_t progress, int32_t continueAds);
};

}  // namespace fl
