// The five enemy templates the builder draws from.
#pragma once

#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

// Enemy_Alien, Enemy_Bandit, Enemy_NemThung, Enemy_Pirate, Enemy_Viking, in that order.
std::vector<const Template*> RegisterEnemies(Scene& scene);

}  // namespace fl
