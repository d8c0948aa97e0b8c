// "level_start": its defaults and typed setter.
#include "game/analytics/LevelStart.h"

namespace fl {

// Starts a level start record with placeholder values and overwrites it field by field. SetEvent
// writes into whatever record is current, so InitDefault or CustomParameters has to come first;
// without a record each write only logs a warning.
void LevelStart::InitDefault() {
  using P = LevelStartParameters;
  CustomParameters(AnalyticsParams{{P::level_number, -1},      {P::level_name, "init"},
                                   {P::level_count, -1},       {P::level_diff, "init"},
                                   {P::level_loop, -1},        {P::level_random, false},
                                   {P::level_type, "init"},    {P::game_mode, "init"}});
}

// The record is changed in place, so whoever already holds the pointer from GetEventAppmetrica
// sees the new values too.
void LevelStart::SetEvent(int32_t level_number, const std::string& level_name, int32_t level_count,
                          const std::string& level_diff, int32_t level_loop, bool level_random,
                          const std::string& level_type, const std::string& game_mode) {
  using P = LevelStartParameters;
  SetEvent(P::level_number, level_number);
  SetEvent(P::level_name, level_name);
  SetEvent(P::level_count, level_count);
  SetEvent(P::level_diff, level_diff);
  SetEvent(P::level_loop, level_loop);
  SetEvent(P::level_random, level_random);
  SetEvent(P::level_type, level_type);
  SetEvent(P::game_mode, game_mode);
}

}  // namespace fl
