// The track segment (see SegmentTemplate.h): a road of three parts between two path
// points 68 apart, grass on both sides, spawn, decoration and building places, and
// the finish arch at the end of the road.
#include "content/level/SegmentTemplate.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/level/LevelBodies.h"
#include "content/level/LevelShapes.h"
#include "content/level/LevelTuning.h"
#include "content/level/RoadLooks.h"
#include "game/level/Cube.h"
#include "game/level/PointsMove.h"
#include "platform/render/MeshRenderer.h"

namespace fl {

namespace {

using namespace LevelTuning;
using P = PrimitiveType;
constexpr float halfPath = pathLength / 2;

// Spawn places: 0 near the end on the road line (the last segment's guard waits by
// the finish), 1 on the road line ahead of the middle (a boss track's boss stands
// there), then the two side lanes, then two beside the road. Eight: the home
// backdrop fills eight, a middle segment takes one trap and up to four enemies.
const Vector3 spawnPlaces[] = {
    {0, 0, 24}, {0, 0, 6}, {-4.5f, 0, 16}, {4.5f, 0, -4}, {-4.5f, 0, -14}, {4.5f, 0, 20}, {-10, 0, 2}, {10, 0, -10},
};
// Small decorations stand on the grass, clear of the road and its roadside enemies.
const Vector3 decoPlaces[] = {
    {-13, 0, -28}, {13, 0, -20}, {-16, 0, -6}, {15, 0, 4}, {-12, 0, 14}, {17, 0, 22}, {-18, 0, 28}, {12, 0, 30},
};
// Buildings line the far edges: 0..2 on the left, 3..5 on the right, so a segment's
// two buildings stand one on each side.
const Vector3 buildingPlaces[] = {
    {-34, 0, -22}, {-34, 0, 0}, {-34, 0, 22}, {34, 0, -22}, {34, 0, 0}, {34, 0, 22},
};

void Finish(GameObject& dich) {
  // A chequered banner between two posts: the end of the level reads from afar.
  for (float x : {-roadWidth / 2 - 0.5f, roadWidth / 2 + 0.5f}) AddPart(dich, "post", P::Cylinder, {x, 4, 0}, {0.6f, 8, 0.6f}, Palette::white);
  constexpr int squares = 12;
  for (int i = 0; i < squares; ++i)
    for (int row = 0; row < 2; ++row)
      AddPart(dich, "banner", P::Cube, {-roadWidth / 2 + (i + 0.5f) * roadWidth / squares, 7 + row * 1.0f, 0},
              {roadWidth / squares, 1, 0.2f}, (i + row) % 2 ? Palette::black : Palette::white);
  // Reaching the finish: the player's body enters this box on the last stretch.
  AddTriggerBox(dich, "Respawn", {0, 3, -1}, {roadWidth, 6, 4});
}

// The grass's look in the ground's unit box: its strips beside the road, a hair
// short of the road's ends (their end faces would otherwise share a plane, and
// which one shows would hang on the order they are drawn in), and under the road
// only its two end faces, whose bottom hair shows below the road's own. The rest
// under the road would be hidden by it, yet a rasteriser would still test every
// one of those pixels against the road's depth, the last work of each frame.
std::shared_ptr<const Mesh> GrassLook() {
  const float length = 1 - 2 * 0.02f / pathLength, road = roadWidth / groundWidth, strip = (1 - road) / 2;
  const auto box = MeshBuilder::Box();
  std::vector<Mesh::Part> parts;
  for (float side : {-1.0f, 1.0f})
    parts.push_back({box, TRS({side * (road + strip) / 2, 0, 0}, Quat::identity, {strip, 1, length}), Color{1, 1, 1, 1}});
  parts.push_back({box, TRS({0, 0, 0}, Quat::identity, {road, 1, length}), Color{1, 1, 1, 1}});
  auto grass = Mesh::Merge(parts);
  std::vector<uint32_t> kept;
  for (size_t t = 0; t + 2 < grass->indices.size(); t += 3) {
    const uint32_t a = grass->indices[t], b = grass->indices[t + 1], c = grass->indices[t + 2];
    const Vector3 n = grass->normals[a];
    const float x = (grass->positions[a].x + grass->positions[b].x + grass->positions[c].x) / 3;
    const bool underRoad = std::fabs(x) < road / 2 - 1e-4f;
    const bool facingRoad = std::fabs(n.x) > 0.5f && std::fabs(std::fabs(x) - road / 2) < 1e-4f;
    if ((underRoad && std::fabs(n.z) < 0.5f) || facingRoad) continue;
    kept.insert(kept.end(), {a, b, c});
  }
  grass->indices = kept;
  grass->Touch();
  return grass;
}

void Build(GameObject& g) {
  auto* cube = g.AddComponent<Cube>();
  cube->cubeX = roadWidth;
  cube->cubeY = roadThickness;
  cube->cubeZ = pathLength;

  const RoadLook& look = RoadLooks().front();  // asphalt until the builder picks the level's look
  for (int i = 0; i < 3; ++i) {
    GameObject* part = AddMarker(g, "road", {0, 0, (i - 1) * pathLength / 3});
    auto* r = part->AddComponent<MeshRenderer>(look.mesh, look.material);
    cube->meshfillter.push_back(r);
    cube->mesrenderer.push_back(r);
  }
  GameObject* ground = AddPart(g, "ground", P::Cube, {0, -roadThickness / 2 - 0.02f, 0}, {groundWidth, roadThickness, pathLength}, Palette::grass);
  // The collider keeps the full box.
  static const std::shared_ptr<const Mesh> groundLook = GrassLook();
  ground->GetComponent<MeshRenderer>()->mesh = groundLook;
  // Drawn after what stands on it, the road above all, which covers a third of it.
  static const std::shared_ptr<Material> grass = [] {
    auto m = Material::Make(Palette::grass);
    m->renderQueue = Material::geometryQueue + 1;
    return m;
  }();
  ground->GetComponent<MeshRenderer>()->material = grass;
  // The ground's collider is the walkable top (y = 0) of road and grass alike.
  AddSolidBox(*ground, "Ground", {0, 0, 0}, {1, 1, 1});

  GameObject* start = AddMarker(g, "posStart", {0, 0, -halfPath});
  start->AddComponent<PointsMove>();
  GameObject* end = AddMarker(g, "posEnd", {0, 0, halfPath});
  end->AddComponent<PointsMove>();
  cube->posStart = start->transform;
  cube->posEnd = end->transform;

  for (const Vector3& p : spawnPlaces) cube->posSpawn2.push_back(AddMarker(g, "posSpawn", p)->transform);
  for (const Vector3& p : decoPlaces) cube->listPosDeco.push_back(AddMarker(g, "posDeco", p));
  for (const Vector3& p : buildingPlaces) cube->listPosDecoBuilding2.push_back(AddMarker(g, "posBuilding", p)->transform);
  cube->posSpawn = cube->posSpawn2;
  cube->listPosDecoBuilding = cube->listPosDecoBuilding2;

  GameObject* dich = AddMarker(g, "dich", {0, 0, halfPath});
  Finish(*dich);
  dich->SetActive(false);
  cube->dich = dich;
}

}  // namespace

const Template* RegisterSegment(Scene& scene) { return &scene.templates.Add(Template{"Cube", Build}); }

}  // namespace fl
