// The six boss templates: two and a half times a figure's size, each its own silhouette.
#pragma once

#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

// Boss_Abomination, Boss_Crocodile, Boss_ElderCentipede, Boss_Garou, Boss_Naraku, Boss_Buggy.
std::vector<const Template*> RegisterBosses(Scene& scene);

}  // namespace fl
