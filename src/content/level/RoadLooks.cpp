// Road looks and skies (see RoadLooks.h).
#include "content/level/RoadLooks.h"

#include "content/level/LevelShapes.h"
#include "content/level/LevelTuning.h"

namespace fl {

namespace {

using namespace LevelTuning;
constexpr float partLength = pathLength / 3;  // three parts span the path
constexpr float halfWidth = roadWidth / 2;

Mesh::Part Slab(Vector3 center, Vector3 size, Color color) {
  return {MeshBuilder::Primitive(PrimitiveType::Cube), TRS(center, Quat::identity, size), color};
}

// The road body: top face at y = 0.
Mesh::Part Body(Color color) { return Slab({0, -roadThickness / 2, 0}, {roadWidth, roadThickness, partLength}, color); }

std::shared_ptr<const Mesh> Asphalt() {
  std::vector<Mesh::Part> parts{Body(Palette::asphalt)};
  // White edge lines a little inside the kerb, raised a hair so they never flicker.
  for (float x : {-halfWidth + 0.6f, halfWidth - 0.6f}) parts.push_back(Slab({x, 0.01f, 0}, {0.4f, 0.02f, partLength}, Palette::lineWhite));
  // Two centre dashes per part: the rhythm tells the speed.
  for (float z : {-partLength / 4, partLength / 4}) parts.push_back(Slab({0, 0.01f, z}, {0.3f, 0.02f, partLength / 4}, Palette::lineWhite));
  return Mesh::Merge(parts);
}

std::shared_ptr<const Mesh> Sand() {
  std::vector<Mesh::Part> parts{Body(Palette::sand)};
  // Darker wind ripples across the road.
  for (int i = 0; i < 4; ++i) {
    const float z = -partLength / 2 + partLength * (i + 0.5f) / 4;
    parts.push_back(Slab({(i % 2) ? 1.5f : -1.5f, 0.01f, z}, {roadWidth * 0.6f, 0.02f, 0.5f}, Palette::sandDark));
  }
  return Mesh::Merge(parts);
}

std::shared_ptr<const Mesh> Stone() {
  std::vector<Mesh::Part> parts{Body(Palette::stoneDark)};
  // A checker of paving slabs with dark joints between them.
  constexpr int across = 4, along = 6;
  const float w = roadWidth / across, l = partLength / along;
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j) {
      const Color c = (i + j) % 2 ? Palette::stoneLight : Color::Hex(0xa59f95);
      parts.push_back(Slab({-halfWidth + w * (i + 0.5f), 0.01f, -partLength / 2 + l * (j + 0.5f)}, {w - 0.2f, 0.02f, l - 0.2f}, c));
    }
  return Mesh::Merge(parts);
}

std::shared_ptr<const Mesh> Neon() {
  std::vector<Mesh::Part> parts{Body(Palette::neonBase)};
  for (float x : {-halfWidth + 0.4f, halfWidth - 0.4f}) parts.push_back(Slab({x, 0.02f, 0}, {0.5f, 0.04f, partLength}, Palette::neonCyan));
  parts.push_back(Slab({0, 0.02f, 0}, {0.25f, 0.04f, partLength}, Palette::neonPink));
  return Mesh::Merge(parts);
}

}  // namespace

std::vector<RoadLook> MakeRoadLooks();

const std::vector<RoadLook>& RoadLooks() {
  static const std::vector<RoadLook> looks = MakeRoadLooks();
  return looks;
}

std::vector<RoadLook> MakeRoadLooks() {
  // Vertex colours carry the pattern; each look has its own white material so the
  // segments of one level batch together and the neon one can glow.
  auto neon = Material::Make(Palette::white);
  neon->emissive = Color{0.12f, 0.06f, 0.22f, 1};  // a faint glow keeps neon readable in dark skies
  return {
      {Asphalt(), Material::Make(Palette::white)},
      {Sand(), Material::Make(Palette::white)},
      {Stone(), Material::Make(Palette::white)},
      {Neon(), neon},
  };
}

std::vector<SkyMaterial> MakeSkies() {
  // Dawn orange to rose, noon cyan to deep blue, dusk violet to navy, candy mint to
  // pink: bright enough behind every road look; night is left out because dark
  // figures would vanish against it.
  return {SkyMaterial::Dawn(), SkyMaterial::Noon(), SkyMaterial::Dusk(), SkyMaterial::Candy()};
}

}  // namespace fl
