// The ordinary enemies' templates: the five shooting kinds and the brawler, each a
// jointed figure in its own colours with the accessory that tells it apart.
#pragma once

#include <vector>

#include "content/enemies/ProjectileTemplates.h"
#include "platform/scene/Scene.h"

namespace fl {

// Enemy_Alien, Enemy_Bandit, Enemy_NemThung, Enemy_Pirate, Enemy_Viking, Enemy_VoSi, in that order.
std::vector<const Template*> RegisterEnemyKinds(Scene& scene, const ProjectileTemplates& projectiles);

}  // namespace fl
