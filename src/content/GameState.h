// The game's state now, read out of the managers: stage, level, counts, segments,
// enemies, traps, boss, player, money, keys, timers, screens, ads and every
// stored setting.
#pragma once

#include <nlohmann/json.hpp>

namespace fl {

nlohmann::json GameStateJson();

}  // namespace fl
