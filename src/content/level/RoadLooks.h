// The looks of a road part and the level skies.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fl {

struct RoadLook {
  std::shared_ptr<const Mesh> mesh;   // one of the road's three parts
  std::shared_ptr<Material> material;
};

// Asphalt with white edge lines, sand, stone, neon: one mesh and material each,
// made once and shared by every segment.
const std::vector<RoadLook>& RoadLooks();
// Two- and three-stop gradient skies.
std::vector<SkyMaterial> MakeSkies();

}  // namespace fl
