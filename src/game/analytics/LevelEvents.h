// The level events as the screens build them: the dictionary in the order the
// service expects, made the current record of its event class, ready for
// SendEventManager::SendEventBuffer. The callers pass what they read from the level
// builder (`CreateaMaps.ins.level`, its `Wave`) and the game controller.
#pragma once

#include <memory>
#include <string>

#include "game/analytics/EventAppmetrica.h"

namespace fl {

class LevelEvents {
 public:
  // "level_start": "game_mode" (the Wave's name, "Normal" or "Boss"), "level_number",
  // "level_name" ("level_" and the number).
  static std::shared_ptr<EventAppmetrica> Start(const std::string& gameMode, int32_t levelNumber);
  // "level_finish": the three above, "result" ("win" or "lose"), "time" (seconds, a float).
  static std::shared_ptr<EventAppmetrica> Finish(const std::string& gameMode, int32_t levelNumber,
                                                 const std::string& result, float time);
};

}  // namespace fl
