// The six boss templates, each two to three times a figure's size with its own
// silhouette and colours, and the bosses' projectile "Bullet_Boss" (preloaded in
// the bullet pool). The sand storm trap template must be registered first.
#pragma once

#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

// Boss_Abomination, Boss_Crocodile, Boss_ElderCentipede, Boss_Garou, Boss_Naraku, Boss_Buggy.
std::vector<const Template*> RegisterBosses(Scene& scene);

// The clown's buggy with its whole and split forms (BuggyTemplate.cpp).
void BuildBuggy(GameObject& root, const Template* shot);

}  // namespace fl
