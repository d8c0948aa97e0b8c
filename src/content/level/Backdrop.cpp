// The water below the track and the land past the finish (see Backdrop.h).
#include "content/level/Backdrop.h"

#include "content/level/LevelShapes.h"
#include "content/level/LevelTuning.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fl {

namespace {

using namespace LevelTuning;
using P = PrimitiveType;

constexpr float waterSize = 3000;   // reaches past the fog's end (260) in every direction
constexpr float beyondLength = 320; // past the fog's end, seen from the finish

// Buildings past the finish: left and right rows, as on the track, then a far row
// across the end. Offsets and heights are fixed (a skyline, not a draw).
struct Place {
  Vector3 at;  // from the end of the last segment
  int kind;    // index into the building list
};
const Place beyondPlaces[] = {
    {{-34, -30, 20}, 0},  {{34, -10, 30}, 1},  {{-36, -55, 60}, 2},  {{36, -40, 75}, 3},   {{-34, -5, 110}, 1},
    {{35, -60, 120}, 0},  {{-37, -25, 160}, 3}, {{36, -15, 170}, 2}, {{-20, -35, 230}, 0}, {{2, -5, 240}, 2},
    {{24, -45, 235}, 1},  {{-45, -20, 250}, 3}, {{46, -30, 255}, 0},
};

}  // namespace

void Backdrop::LateUpdate() {
  if (water && follow) water->SetPosition({0, waterDepth - 0.5f, follow->position().z});
  if (!beyond || !CreateaMaps::ins) return;
  // The track's far end: the farthest active segment.
  float endZ = 0;
  bool any = false;
  for (Cube* c : CreateaMaps::ins->listCube) {
    if (!c || !c->gameObject->activeInHierarchy()) continue;
    const float z = c->transform->position().z;
    if (!any || z > endZ) endZ = z;
    any = true;
  }
  if (any) beyond->SetPosition({0, 0, endZ + pathLength / 2});  // joins the last segment's far edge, at the arch
}

Backdrop* CreateBackdrop(Scene& scene, Transform* player, const std::vector<const Template*>& buildings) {
  GameObject* root = scene.CreateGameObject("Backdrop");
  auto* b = root->AddComponent<Backdrop>();
  b->follow = player;
  // Deep water: a calm blue that the fog fades into the horizon.
  GameObject* water = AddPart(*root, "water", P::Cube, {0, b->waterDepth - 0.5f, 0}, {waterSize, 1, waterSize},
                              Color::Hex(0x2b7fb8));
  // Drawn late: most of it lies behind the track, the buildings and the land.
  auto waterLook = Material::Make(Color::Hex(0x2b7fb8));
  waterLook->renderQueue = Material::geometryQueue + 1;
  water->GetComponent<MeshRenderer>()->material = waterLook;
  b->water = water->transform;

  GameObject* beyond = scene.CreateGameObject("Beyond", root->transform);
  // Grass on as wide a ground as the segments', then the buildings standing in the water.
  AddPart(*beyond, "ground", P::Cube, {0, -roadThickness / 2 - 0.02f, beyondLength / 2}, {groundWidth, roadThickness, beyondLength},
          Palette::grass);
  AddPart(*beyond, "plaza", P::Cube, {0, 0.01f, 14}, {roadWidth + 6, 0.04f, 20}, Palette::stoneLight);
  for (const Place& p : beyondPlaces) {
    if (buildings.empty()) break;
    const Template* t = buildings[static_cast<size_t>(p.kind) % buildings.size()];
    if (t) scene.Instantiate(*t, p.at, Quat::identity, beyond->transform);
  }
  for (float z : {40.0f, 70.0f, 100.0f, 140.0f})
    for (float x : {-14.0f, 14.0f}) {
      // Trees along the grass, a trunk and a round crown each.
      AddPart(*beyond, "trunk", P::Cylinder, {x, 1.5f, z}, {0.8f, 3, 0.8f}, Palette::woodDark);
      AddPart(*beyond, "crown", P::Sphere, {x, 4.5f, z}, {4, 4, 4}, Palette::leaf);
    }
  b->beyond = beyond->transform;
  return b;
}

}  // namespace fl
