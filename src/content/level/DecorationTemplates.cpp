// Decoration and building templates (see DecorationTemplates.h). Small pieces are
// about one unit tall: the track scales each by 5..8 when it places it.
#include "content/level/DecorationTemplates.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "content/level/LevelShapes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace fl {

namespace {

using P = PrimitiveType;
using BuildFn = void (*)(GameObject&);

void RoundTree(GameObject& g) {
  AddPart(g, "trunk", P::Cylinder, {0, 0.3f, 0}, {0.18f, 0.6f, 0.18f}, Palette::wood);
  AddPart(g, "crown", P::Sphere, {0, 0.85f, 0}, {0.8f, 0.75f, 0.8f}, Palette::leaf);
}
void PineTree(GameObject& g) {
  AddPart(g, "trunk", P::Cylinder, {0, 0.15f, 0}, {0.15f, 0.3f, 0.15f}, Palette::woodDark);
  AddPart(g, "low", P::Cone, {0, 0.25f, 0}, {0.8f, 0.6f, 0.8f}, Palette::leafDark);
  AddPart(g, "high", P::Cone, {0, 0.6f, 0}, {0.55f, 0.6f, 0.55f}, Palette::leafDark);
}
void Rock(GameObject& g) {
  AddPart(g, "big", P::Sphere, {0, 0.2f, 0}, {0.7f, 0.45f, 0.6f}, Palette::stoneDark, {0, 20, 0});
  AddPart(g, "small", P::Sphere, {0.35f, 0.1f, 0.15f}, {0.3f, 0.22f, 0.3f}, Palette::stoneLight);
}
void StreetLamp(GameObject& g) {
  AddPart(g, "pole", P::Cylinder, {0, 0.7f, 0}, {0.06f, 1.4f, 0.06f}, Palette::black);
  AddPart(g, "arm", P::Cube, {0.15f, 1.38f, 0}, {0.35f, 0.05f, 0.05f}, Palette::black);
  AddGlowPart(g, "bulb", P::Sphere, {0.3f, 1.32f, 0}, {0.14f, 0.14f, 0.14f}, Palette::yellow, Color{0.9f, 0.75f, 0.3f, 1});
}
void Fence(GameObject& g) {
  for (int i = 0; i < 4; ++i) AddPart(g, "post", P::Cube, {-0.45f + 0.3f * i, 0.25f, 0}, {0.07f, 0.5f, 0.07f}, Palette::white);
  for (float y : {0.18f, 0.38f}) AddPart(g, "rail", P::Cube, {0, y, 0}, {1.0f, 0.06f, 0.04f}, Palette::white);
}
void TrafficCone(GameObject& g) {
  AddPart(g, "base", P::Cube, {0, 0.02f, 0}, {0.35f, 0.04f, 0.35f}, Palette::orange);
  AddPart(g, "cone", P::Cone, {0, 0.04f, 0}, {0.25f, 0.45f, 0.25f}, Palette::orange);
  AddPart(g, "stripe", P::Cylinder, {0, 0.24f, 0}, {0.15f, 0.06f, 0.15f}, Palette::white);
}
void Barrel(GameObject& g) {
  AddPart(g, "body", P::Cylinder, {0, 0.3f, 0}, {0.4f, 0.6f, 0.4f}, Palette::blue);
  for (float y : {0.12f, 0.48f}) AddPart(g, "hoop", P::Cylinder, {0, y, 0}, {0.42f, 0.04f, 0.42f}, Palette::steel);
}
void Crate(GameObject& g) {
  AddPart(g, "box", P::Cube, {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, Palette::wood);
  AddPart(g, "band", P::Cube, {0, 0.25f, 0}, {0.52f, 0.08f, 0.52f}, Palette::woodDark);
}
void Bush(GameObject& g) {
  AddPart(g, "a", P::Sphere, {-0.15f, 0.18f, 0}, {0.45f, 0.38f, 0.45f}, Palette::leaf);
  AddPart(g, "b", P::Sphere, {0.18f, 0.15f, 0.05f}, {0.38f, 0.32f, 0.38f}, Palette::leafDark);
}
void Cactus(GameObject& g) {
  AddPart(g, "stem", P::Capsule, {0, 0.45f, 0}, {0.22f, 0.9f, 0.22f}, Palette::leafDark);
  AddPart(g, "arm", P::Capsule, {0.2f, 0.55f, 0}, {0.14f, 0.4f, 0.14f}, Palette::leafDark);
}
void Mushroom(GameObject& g) {
  AddPart(g, "stem", P::Cylinder, {0, 0.15f, 0}, {0.12f, 0.3f, 0.12f}, Palette::white);
  AddPart(g, "cap", P::Sphere, {0, 0.3f, 0}, {0.4f, 0.2f, 0.4f}, Palette::red);
}
void SignPost(GameObject& g) {
  AddPart(g, "pole", P::Cylinder, {0, 0.4f, 0}, {0.05f, 0.8f, 0.05f}, Palette::steel);
  AddPart(g, "board", P::Cube, {0, 0.75f, 0}, {0.5f, 0.3f, 0.04f}, Palette::blue);
}
void Hydrant(GameObject& g) {
  AddPart(g, "body", P::Cylinder, {0, 0.2f, 0}, {0.2f, 0.4f, 0.2f}, Palette::red);
  AddPart(g, "cap", P::Sphere, {0, 0.42f, 0}, {0.2f, 0.14f, 0.2f}, Palette::red);
  AddPart(g, "nozzle", P::Cylinder, {0, 0.25f, 0}, {0.08f, 0.34f, 0.08f}, Palette::steel, {0, 0, 90});
}
void FlowerPatch(GameObject& g) {
  AddPart(g, "grass", P::Cylinder, {0, 0.02f, 0}, {0.7f, 0.04f, 0.7f}, Palette::leaf);
  const Color petals[] = {Palette::yellow, Palette::neonPink, Palette::white};
  for (int i = 0; i < 3; ++i) AddPart(g, "flower", P::Sphere, {-0.2f + 0.2f * i, 0.12f, (i % 2) * 0.15f}, {0.12f, 0.12f, 0.12f}, petals[i]);
}

// A tall block: the track sinks buildings by up to 80, so each is 100 tall and at
// least 20 of it always shows above the ground. The parts are merged once into one
// coloured mesh shared by every copy: a building is a single draw and a single
// object, so the pool can hold every copy a track may need.
struct BlockLook {
  Vector3 size;
  Color body, window, roof;
};

// A window: a box without its -x face, which would lie inside the wall; placed with
// its open side against the wall (mirrored in x on the block's -x face).
std::shared_ptr<const Mesh> WindowBox() {
  const auto box = MeshBuilder::Box();
  auto pane = std::make_shared<Mesh>();
  std::vector<uint32_t> kept(box->positions.size(), UINT32_MAX);  // old vertex -> new
  for (size_t t = 0; t + 2 < box->indices.size(); t += 3) {
    if (box->normals[box->indices[t]].x < -0.5f) continue;
    for (int k = 0; k < 3; ++k) {
      const uint32_t i = box->indices[t + k];
      if (kept[i] == UINT32_MAX) {
        kept[i] = static_cast<uint32_t>(pane->positions.size());
        pane->positions.push_back(box->positions[i]);
        pane->normals.push_back(box->normals[i]);
      }
      pane->indices.push_back(kept[i]);
    }
  }
  pane->RecalculateBounds();
  return pane;
}

std::shared_ptr<const Mesh> MergeBlock(const BlockLook& b) {
  auto box = MeshBuilder::Primitive(P::Cube);
  static const std::shared_ptr<const Mesh> window = WindowBox();
  auto part = [&](Vector3 center, Vector3 extent, Color c) {
    return Mesh::Part{box, TRS(center, Quat::identity, extent), c};
  };
  // A footing 60 deep under the block: however far the track sinks it, its foot is
  // under the water far below and never hangs in the air.
  std::vector<Mesh::Part> parts{part({0, b.size.y / 2, 0}, b.size, b.body),
                                part({0, -30, 0}, {b.size.x, 60, b.size.z}, b.body),
                                part({0, b.size.y + 0.75f, 0}, {b.size.x * 0.8f, 1.5f, b.size.z * 0.8f}, b.roof)};
  // Rows of windows on both long faces: a block stands left or right of the road.
  // Each wall's windows are one run of parts, hidden whole from beyond the other wall.
  constexpr float depthOut = 0.15f;  // how far a window stands out of its wall
  const float w = b.size.x / 2, d = b.size.z / 2, footing = -60;
  float zMax = 0, yLow = b.size.y, yHigh = 0;
  uint32_t triangles = 0;
  for (const Mesh::Part& p : parts) triangles += static_cast<uint32_t>(p.mesh->triangleCount());
  std::vector<Mesh::Hidden> hidden;
  for (float side : {-1.0f, 1.0f}) {
    const uint32_t first = triangles;
    for (float y = 6; y < b.size.y - 2; y += 6)
      for (float z = -b.size.z / 2 + 2; z <= b.size.z / 2 - 2; z += 4) {
        parts.push_back({window, TRS({side * (w + 0.05f), y, z}, Quat::identity, {side * 0.2f, 3, 2.2f}), b.window});
        triangles += static_cast<uint32_t>(window->triangleCount());
        zMax = std::max(zMax, std::fabs(z) + 1.1f);
        yLow = std::min(yLow, y - 1.5f);
        yHigh = std::max(yHigh, y + 1.5f);
      }
    // From an eye beyond the other wall (x < -w for this side's windows at +w), the
    // sight line to any point of a window outside the wall crosses the wall's plane
    // within depthOut / (w - eye.x) of the way from that point, so less far off than
    // the window's margins to the wall's edges (z: d - zMax, top: the block's top,
    // bottom: the footing's foot), and there it is inside the block: hidden.
    const float zMargin = d - zMax, top = b.size.y - yHigh, bottom = yLow - footing;
    hidden.push_back({first, triangles,
                      {Vector4(side, 0, 0, w), Vector4(side * zMargin, 0, depthOut, depthOut * zMax - zMargin * w),
                       Vector4(side * zMargin, 0, -depthOut, depthOut * zMax - zMargin * w),
                       Vector4(side * top, depthOut, 0, -depthOut * yLow - top * w),
                       Vector4(side * bottom, -depthOut, 0, depthOut * yHigh - bottom * w)}});
  }
  auto block = Mesh::Merge(parts);
  // From the road a block shows one long face and its windows' near sides: the
  // faces turned away, and the far wall's windows, are left out whole.
  block->SortFacesByFacing(hidden);
  // Beyond the fog's end a block is a flat silhouette: body, footing and roof draw it
  // without the windows' many small boxes.
  block->distant = Mesh::Merge({parts.begin(), parts.begin() + 3});
  return block;
}

void Block(GameObject& g, const BlockLook& look, std::shared_ptr<const Mesh>& cache) {
  if (!cache) cache = MergeBlock(look);
  g.AddComponent<MeshRenderer>(cache, Material::Shared(Palette::white));  // vertex colours carry the look
}

void GlassTower(GameObject& g) {
  static std::shared_ptr<const Mesh> cache;
  Block(g, {{16, 100, 16}, Palette::blue, Color::Hex(0xbfe9ff), Palette::steel}, cache);
}
void BrickBlock(GameObject& g) {
  static std::shared_ptr<const Mesh> cache;
  Block(g, {{18, 100, 20}, Color::Hex(0xc4553b), Palette::yellow, Palette::woodDark}, cache);
}
void SunApartments(GameObject& g) {
  static std::shared_ptr<const Mesh> cache;
  Block(g, {{20, 100, 18}, Palette::yellow, Palette::white, Palette::orange}, cache);
}
void MintOffice(GameObject& g) {
  static std::shared_ptr<const Mesh> cache;
  Block(g, {{14, 100, 22}, Color::Hex(0x49d6b0), Color::Hex(0x1f6f6a), Palette::white}, cache);
}

const Template* Register(Scene& scene, const char* name, BuildFn build) {
  return &scene.templates.Add(Template{name, [build](GameObject& g) { build(g); }});
}

}  // namespace

std::vector<const Template*> RegisterDecorations(Scene& scene) {
  // 0..7 are the extras (home backdrop, developer scenes); 8..12 are the roadside
  // set the track draws from, picked to read well at 5..8 times their size; 13 spare
  // flowers keep the list longer than the track needs.
  return {
      Register(scene, "Deco_TrafficCone", TrafficCone), Register(scene, "Deco_Barrel", Barrel),
      Register(scene, "Deco_Crate", Crate),             Register(scene, "Deco_Bush", Bush),
      Register(scene, "Deco_Cactus", Cactus),           Register(scene, "Deco_Mushroom", Mushroom),
      Register(scene, "Deco_SignPost", SignPost),       Register(scene, "Deco_Hydrant", Hydrant),
      Register(scene, "Deco_RoundTree", RoundTree),     Register(scene, "Deco_PineTree", PineTree),
      Register(scene, "Deco_Rock", Rock),               Register(scene, "Deco_StreetLamp", StreetLamp),
      Register(scene, "Deco_Fence", Fence),             Register(scene, "Deco_FlowerPatch", FlowerPatch),
  };
}

std::vector<const Template*> RegisterBuildings(Scene& scene) {
  return {
      Register(scene, "Building_GlassTower", GlassTower),
      Register(scene, "Building_BrickBlock", BrickBlock),
      Register(scene, "Building_SunApartments", SunApartments),
      Register(scene, "Building_MintOffice", MintOffice),
  };
}

}  // namespace fl
