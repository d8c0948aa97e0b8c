// The trap templates in the builder's list order.
#pragma once

#include <vector>

#include "platform/scene/Scene.h"

namespace fl {

// 13 entries: the track places only entries 1..8 (the eight kinds).
std::vector<const Template*> RegisterTraps(Scene& scene);

}  // namespace fl
