// The enemy templates the builder draws from.
#pragma once

#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

// Enemy_Alien, Enemy_Bandit, Enemy_NemThung, Enemy_Pirate, Enemy_Viking (the five a boss
// calls in as minions), then the brawler Enemy_VoSi; the bullet pool is preloaded
// with their projectiles.
std::vector<const Template*> RegisterEnemies(Scene& scene);

}  // namespace fl
