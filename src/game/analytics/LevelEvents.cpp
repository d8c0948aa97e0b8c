// The level events' dictionaries, built in the service's order.
#include "game/analytics/LevelEvents.h"

#include "game/analytics/LevelFinish.h"
#include "game/analytics/LevelStart.h"

namespace fl {

// Builds the dictionary of a level event, makes it the current record of its event class and
// returns that same shared record. A later call for the same event replaces the record instead of
// editing it, so a pointer returned earlier keeps its old values.
std::shared_ptr<EventAppmetrica> LevelEvents::Start(const std::string& gameMode, int32_t levelNumber) {
  using P = LevelStartParameters;
  // The level's name is derived from its number: level 12 goes out as "level_12".
  LevelStart::CustomParameters(AnalyticsParams{{P::game_mode, gameMode},
                                               {P::level_number, levelNumber},
                                               {P::level_name, "level_" + std::to_string(levelNumber)}});
  return LevelStart::GetEventAppmetrica();
}

// Fields not listed here, such as progress, are absent from the record, not sent at their default
// of -1.
std::shared_ptr<EventAppmetrica> LevelEvents::Finish(const std::string& gameMode, int32_t levelNumber,
                                                     const std::string& result, float time) {
  using P = LevelFinishParameters;
  // "time" goes out as a float, although the typed setter takes an int.
  LevelFinish::CustomParameters(AnalyticsParams{{P::game_mode, gameMode},
                                                {P::level_number, levelNumber},
                                                {P::level_name, "level_" + std::to_string(levelNumber)},
                                                {P::result, result},
                                                {P::time, time}});
  return LevelFinish::GetEventAppmetrica();
}

}  // namespace fl
