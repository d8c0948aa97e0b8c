// Small roadside decorations and the batched buildings.
#pragma once

#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

// Registers the small decorations (14, the track uses entries 8..12) and returns them in list order.
std::vector<const Template*> RegisterDecorations(Scene& scene);
// Registers the buildings (each one merged mesh, one draw) and returns them.
std::vector<const Template*> RegisterBuildings(Scene& scene);

}  // namespace fl
