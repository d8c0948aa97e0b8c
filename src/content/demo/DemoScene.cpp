// The demo scenes.
#include "content/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

namespace {

// Builds three scenes in code from primitive shapes, merged meshes and a few behaviours. Each
// scene builder sets static render settings, adds a camera and a sun, then fills the scene through
// the small helpers here. The demo and bench scenes share the street, the figures and the sparks,
// while the test scene places a few cubes and writes its quads straight into the UI draw list.
// Later motion comes from the walker on each figure, the particle systems and, in the demo scene
// alone, a key that changes the sky.
GameObject* Part(Scene& scene, Transform* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                 Vector3 scale, Color color, Vector3 euler = {0, 0, 0}) {
  GameObject* o = scene.CreateGameObject(name, parent);
  o->transform->localPosition = position;
  o->transform->localScale = scale;
  o->transform->localRotation = Quat::Euler(euler);
  o->AddComponent<MeshRenderer>(MeshBuilder::Primitive(shape), Material::Shared(color));
  return o;
}

// An empty object to turn things about. Limbs hang from one of these and not from a Part, because
// children inherit scale and a Part's scale is its size.
GameObject* Pivot(Scene& scene, Transform* parent, const std::string& name, Vector3 position) {
  GameObject* o = scene.CreateGameObject(name, parent);
  o->transform->localPosition = position;
  return o;
}

// Swings a figure's arms and legs in a walk cycle and bobs its hips.
class DemoWalker : public Behaviour {
 public:
  // These pointers may stay null, since Update skips missing hips and limbs. BuildDemoFigure puts
  // the limbs at negative x in slot 0.
  Transform* hips = nullptr;
  Transform* arms[2] = {};
  Transform* legs[2] = {};
  float stride = 35.0f;    // degrees each limb swings either way
  float cadence = 1.6f;    // steps per second
  float phase = 0.0f;      // seconds: figures out of step with each other

  void Update() override {
    phase += Time::deltaTime;
    // The sine runs through half a wave per step: at 1.6 steps a second that takes 0.625 s, so a
    // full cycle of both legs lasts 1.25 s.
    const float s = std::sin(phase * cadence * Mathf::PI);
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      if (legs[side]) legs[side]->localRotation = Quat::Euler(sign * s * stride, 0, 0);
      // An arm takes the opposite sign to the leg in its slot: with s = 1, leg 0 is at +35 degrees
      // and arm 0 at -35. The 8 degrees are a constant roll, mirrored between the arms.
      if (arms[side]) arms[side]->localRotation = Quat::Euler(-sign * s * stride, 0, sign * 8.0f);
    }
    // The absolute value lifts the hips once per step, from 0.78 with the limbs straight to 0.83
    // at full swing. It overwrites y each frame, so 0.78 has to agree with the height
    // BuildDemoFigure gives the hips.
    if (hips) hips->localPosition.y = 0.78f + 0.05f * std::fabs(s);
  }
};

// Steps through the skies on "S"; the demo's own developer shortcut.
class DemoSkyCycler : public Behaviour {
 public:
  size_t index = 1;  // noon
  void Update() override {
    if (!Input::GetKeyDown("S")) return;
    const auto& skies = SkyMaterial::Presets();
    // Wraps to the first preset after the last, and the remainder needs a list that is not empty.
    // The index is counted here and not read back from RenderSettings, so a sky set elsewhere does
    // not move it.
    index = (index + 1) % skies.size();
    RenderSettings::skybox = skies[index];
    Debug::Log("demo: sky " + skies[index].name);
  }
};

ParticleSystem* Sparks(Scene& scene, Vector3 position, Color a, Color b) {
  GameObject* o = scene.CreateGameObject("Sparks");
  o->transform->localPosition = position;
  o->transform->localRotation = Quat::Euler(-90, 0, 0);  // the cone's axis (+z) turned to point up
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->duration = 2.0f;
  // With lifetimes of 0.8 to 1.3 s, this rate keeps roughly 24 to 39 particles alive per emitter.
  ps->rateOverTime = 30.0f;
  ps->startSpeed = {3.0f, 5.0f};
  ps->startLifetime = {0.8f, 1.3f};
  ps->startSize = {0.25f, 0.4f};
  ps->sizeOverLifetimeEnd = 0.4f;
  ps->startColorA = a;
  ps->startColorB = b;
  ps->gravityModifier = 0.6f;
  ps->shapeAngle = 18.0f;
  ps->renderMode = ParticleSystem::RenderMode::Cube;
  return ps;
}

void Sun(Scene& scene, Vector3 euler) {
  GameObject* sun = scene.CreateGameObject("Sun");
  sun->transform->localRotation = Quat::Euler(euler);
  sun->AddComponent<Light>();
}

Camera* MainCamera(Scene& scene, Vector3 position, Vector3 lookAt, float fieldOfView) {
  GameObject* o = scene.CreateGameObject("Main Camera");
  o->tag = "MainCamera";
  o->transform->localPosition = position;
  // The direction is worked out from where the camera stands, so the position has to be set first.
  o->transform->LookAt(lookAt);
  auto* camera = o->AddComponent<Camera>();
  camera->fieldOfView = fieldOfView;
  camera->farClipPlane = 400.0f;
  return camera;
}

// A block of buildings merged into one mesh: one draw for the whole block.
std::shared_ptr<Mesh> BuildingBlock(int seed) {
  static const Color palette[] = {Color::Hex(0xf4a259), Color::Hex(0x5b8e7d), Color::Hex(0xbc4b51),
                                  Color::Hex(0x8cb369), Color::Hex(0xf4e285), Color::Hex(0x6d9dc5)};
  std::vector<Mesh::Part> parts;
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  for (int i = 0; i < 4; ++i) {
    // Gives whole heights from 3 to 8 that depend on the seed alone, so a street looks the same on
    // each run. Seed 0 yields 3, 8, 7 and 6.
    const float height = 3.0f + static_cast<float>((seed * 7 + i * 5) % 6);
    const Color wall = palette[(seed + i) % 6];
    // Buildings are 4 deep and start 4.5 apart, which leaves gaps of 0.5.
    const float z = i * 4.5f;
    parts.push_back({cube, TRS({0, height * 0.5f, z}, Quat::identity, {4, height, 4}), wall});
    // A darker roof slab and a row of windows facing the street.
    parts.push_back({cube, TRS({0, height + 0.15f, z}, Quat::identity, {4.3f, 0.3f, 4.3f}),
                     {wall.r * 0.7f, wall.g * 0.7f, wall.b * 0.7f, 1}});
    // Rows start at 1.5 and stop short of the top half unit: a height of 3 gets one row, a height
    // of 8 gets four, at 1.5, 3.1, 4.7 and 6.3.
    for (float wy = 1.5f; wy < height - 0.5f; wy += 1.6f)
      parts.push_back({cube, TRS({-2.02f, wy, z}, Quat::identity, {0.1f, 0.7f, 2.4f}), Color::Hex(0x2b3a55)});
  }
  return Mesh::Merge(parts);
}

void Street(Scene& scene, float length) {
  GameObject* road = scene.CreateGameObject("Road");
  // The street begins 20 units behind the origin, so that it starts behind the cameras. A length
  // of 200 centres it at z = 80 and runs it from -20 to 180.
  road->transform->localPosition = {0, 0, length * 0.5f - 20};
  road->AddComponent<MeshRenderer>(MeshBuilder::Plane(8, length), Material::Shared(Color::Hex(0x3d4250)));
  for (float x : {-3.7f, 3.7f})
    Part(scene, nullptr, "Edge line", PrimitiveType::Cube, {x, 0.01f, length * 0.5f - 20}, {0.2f, 0.02f, length},
         Color::Hex(0xf5f5f5));
  for (float x : {-14.0f, 14.0f}) {
    GameObject* side = scene.CreateGameObject("Pavement");
    // At 20 wide and centred on 14, each pavement spans 4 to 24 and meets the edge of the 8-wide
    // road. It lies 0.05 lower than the road.
    side->transform->localPosition = {x, -0.05f, length * 0.5f - 20};
    side->AddComponent<MeshRenderer>(MeshBuilder::Plane(20, length), Material::Shared(Color::Hex(0xc9b79c)));
  }
  // Eight blocks a side are laid whatever the length, with origins from z = 6 to 146, so a much
  // shorter street would end before its buildings do.
  for (int b = 0; b < 8; ++b)
    for (int side = 0; side < 2; ++side) {
      GameObject* block = scene.CreateGameObject("Buildings");
      const float x = side == 0 ? -9.0f : 9.0f;
      block->transform->localPosition = {x, 0, 6.0f + b * 20.0f};
      // The windows are on a block's -x side, which already faces the street from the right. The
      // left block needs the half turn, which also makes its row run towards -z from its origin.
      block->transform->localRotation = Quat::Euler(0, side == 0 ? 180.0f : 0.0f, 0);
      block->AddComponent<MeshRenderer>(BuildingBlock(b * 2 + side), Material::Shared(Color{}));
    }
}

}  // namespace

GameObject* BuildDemoFigure(Scene& scene, Vector3 position, Color shirt, Color trousers, Color skin,
                            Transform* parent) {
  BuildScope build(scene);
  GameObject* root = scene.CreateGameObject("Figure", parent);
  root->transform->localPosition = position;
  // The face is built on +z, so the half turn points it towards -z, where the demo and bench
  // cameras stand.
  root->transform->localRotation = Quat::Euler(0, 180, 0);
  root->AddComponent<BlobShadow>()->radius = 0.7f;
  // All body parts hang below this pivot, so the walker's bob moves the whole figure while the
  // root and its shadow stay put.
  Transform* hips = Pivot(scene, root->transform, "Hips", {0, 0.78f, 0})->transform;
  Part(scene, hips, "Pelvis", PrimitiveType::Cube, {0, 0, 0}, {0.62f, 0.3f, 0.38f}, trousers);
  Transform* torso = Part(scene, hips, "Torso", PrimitiveType::Cube, {0, 0.45f, 0}, {0.72f, 0.62f, 0.42f}, shirt)->transform;
  Transform* head = Pivot(scene, hips, "Head", {0, 1.12f, 0})->transform;
  Part(scene, head, "Skull", PrimitiveType::Cube, {0, 0, 0}, {0.66f, 0.62f, 0.6f}, skin);
  // The skull's front is at z = 0.3. The eyes stick out to 0.311 and the pupils to 0.325, so no
  // two faces share a plane and flicker.
  for (float x : {-0.14f, 0.14f}) {
    Part(scene, head, "Eye", PrimitiveType::Cube, {x, 0.06f, 0.301f}, {0.12f, 0.14f, 0.02f}, Color::Hex(0xffffff));
    Part(scene, head, "Pupil", PrimitiveType::Cube, {x, 0.04f, 0.315f}, {0.06f, 0.08f, 0.02f}, Color::Hex(0x1a1a2e));
  }
  Part(scene, head, "Hat brim", PrimitiveType::Cylinder, {0, 0.33f, 0}, {0.95f, 0.025f, 0.95f}, Color::Hex(0x3b2a20));
  Part(scene, head, "Hat top", PrimitiveType::Cylinder, {0, 0.5f, 0}, {0.55f, 0.17f, 0.55f}, Color::Hex(0x3b2a20));
  auto* walker = root->AddComponent<DemoWalker>();
  walker->hips = hips;
  // Deriving the start from the position puts neighbours out of step yet repeats exactly from run
  // to run. The figure at (1.5, 0, 6) starts at 0.555 + 0.66 = 1.215 s.
  walker->phase = position.x * 0.37f + position.z * 0.11f;
  (void)torso;
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    // The arm and fist are offset downwards from this pivot, so turning it swings them from the
    // shoulder and not about their own middles.
    Transform* shoulder = Pivot(scene, hips, "Shoulder", {sign * 0.47f, 0.68f, 0})->transform;
    Part(scene, shoulder, "Arm", PrimitiveType::Capsule, {0, -0.28f, 0}, {0.22f, 0.3f, 0.22f}, shirt);
    Part(scene, shoulder, "Fist", PrimitiveType::Sphere, {0, -0.62f, 0}, {0.3f, 0.3f, 0.3f}, skin);
    // The foot's centre ends up at 0.78 - 0.12 - 0.6 = 0.06, about half its height of 0.14, which
    // sets the sole at ground level.
    Transform* hip = Pivot(scene, hips, "Leg pivot", {sign * 0.17f, -0.12f, 0})->transform;
    Part(scene, hip, "Leg", PrimitiveType::Capsule, {0, -0.3f, 0}, {0.24f, 0.28f, 0.24f}, trousers);
    Part(scene, hip, "Foot", PrimitiveType::Cube, {0, -0.6f, 0.06f}, {0.26f, 0.14f, 0.38f}, Color::Hex(0x2d2d2d));
    walker->arms[side] = shoulder;
    walker->legs[side] = hip;
  }
  return root;
}

void BuildDemoScene(Scene& scene) {
  RenderSettings::skybox = SkyMaterial::Noon();
  // Where fog is on, it is complete at 170 units. The road's far end is about 188 from this
  // camera, so its cut edge fades out.
  RenderSettings::fogStartDistance = 40.0f;
  RenderSettings::fogEndDistance = 170.0f;
  MainCamera(scene, {0, 5.2f, -8.5f}, {0, 1.4f, 6.0f}, 60.0f);
  Sun(scene, {50, -35, 0});
  Street(scene, 200);
  const Color coloured[] = {Color::Hex(0xff6b6b), Color::Hex(0x4ecdc4), Color::Hex(0xffd93d), Color::Hex(0x9b5de5)};
  for (int i = 0; i < 4; ++i)
    Part(scene, nullptr, "Crate", PrimitiveType::Cube, {-2.6f + (i % 2) * 5.2f, 0.5f + (i / 2) * 1.0f, 9.0f + i},
         {1, 1, 1}, coloured[i], {0, 15.0f * i, 0});
  BuildDemoFigure(scene, {-1.4f, 0, 3.5f}, Color::Hex(0xe63946), Color::Hex(0x1d3557), Color::Hex(0xf1c27d));
  BuildDemoFigure(scene, {1.5f, 0, 6.0f}, Color::Hex(0x2a9d8f), Color::Hex(0x264653), Color::Hex(0xc68642));
  BuildDemoFigure(scene, {0.2f, 0, 12.0f}, Color::Hex(0xf4a261), Color::Hex(0x6a4c93), Color::Hex(0xffdbac));
  Sparks(scene, {2.6f, 0.2f, 14.0f}, Color::Hex(0xffd166), Color::Hex(0xff6b35));
  scene.CreateGameObject("Demo")->AddComponent<DemoSkyCycler>();
}

void BuildTestScene(Scene& scene, UiDrawList& ui) {
  RenderSettings::skybox = SkyMaterial::Noon();
  RenderSettings::fog = false;
  MainCamera(scene, {0, 0, 0}, {0, 0, 10}, 60.0f);
  Sun(scene, {37, -40, 0});
  auto red = Material::Make(Color{1, 0, 0, 1});
  red->unlit = true;
  // Seen from the origin, this cube's front reaches 0.5 / 4.5 = 0.11 to each side and the hidden
  // one's 0.25 / 1.75 = 0.14. If the hidden cube were drawn, it would cover the red completely.
  Part(scene, nullptr, "Red cube", PrimitiveType::Cube, {0, 0, 5}, {1, 1, 1}, Color{})->GetComponent<MeshRenderer>()->material = red;
  Part(scene, nullptr, "Green cube", PrimitiveType::Cube, {-1.6f, 0, 5}, {1, 1, 1}, Color{0.1f, 0.8f, 0.2f, 1},
       {20, 35, 0});
  // A hidden cube in front of the camera: an inactive object draws nothing.
  Part(scene, nullptr, "Hidden cube", PrimitiveType::Cube, {0, 0, 2}, {0.5f, 0.5f, 0.5f}, Color{0, 0, 1, 1})
      ->SetActive(false);
  UiImage magenta;
  magenta.width = magenta.height = 2;
  // Four bytes for each of the 2 x 2 pixels. They are all alike, so filtering and orientation
  // cannot change the result.
  magenta.pixels = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
  const int texture = UiTextures::Instance().Add(magenta);
  auto quad = [&ui](UiRect r, Color c, int tex, bool clipped, UiRect clip) {
    // Indices count from the start of the shared vertex list, so the base must be read before the
    // four corners are added. In an empty list the second quad gets base 4 and indices 4, 5, 6, 4,
    // 6, 7.
    const uint32_t base = static_cast<uint32_t>(ui.vertices.size());
    ui.vertices.push_back({{r.x, r.y}, {0, 1}, c});
    ui.vertices.push_back({{r.x + r.width, r.y}, {1, 1}, c});
    ui.vertices.push_back({{r.x + r.width, r.y + r.height}, {1, 0}, c});
    ui.vertices.push_back({{r.x, r.y + r.height}, {0, 0}, c});
    const uint32_t first = static_cast<uint32_t>(ui.indices.size());
    ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // One command per quad lets each have its own texture and clip rectangle.
    ui.commands.push_back({tex, first, 6, clipped, clip});
  };
  quad({20, 20, 80, 80}, Color{}, texture, false, {});
  // Only the 40 x 40 clip area inside this 160 x 120 quad should show.
  quad({160, 0, 160, 120}, Color{1, 1, 0, 1}, 0, true, {200, 20, 40, 40});
}

void BuildBenchScene(Scene& scene) {
  // Fog is not set here and keeps whatever values RenderSettings holds.
  RenderSettings::skybox = SkyMaterial::Dusk();
  MainCamera(scene, {0, 9.0f, -14.0f}, {0, 1.0f, 14.0f}, 60.0f);
  Sun(scene, {50, -35, 0});
  Street(scene, 200);
  const Color coloured[] = {Color::Hex(0xff6b6b), Color::Hex(0x4ecdc4), Color::Hex(0xffd93d), Color::Hex(0x9b5de5),
                            Color::Hex(0x06d6a0)};
  for (int i = 0; i < 300; ++i) {
    // Fills 15 columns from x = -7 to 7 and 20 rows from z = 2 to 43.8. As 15 divides by both 3
    // and 5, a column keeps one height and one colour along its whole depth.
    const float x = -7.0f + (i % 15) * 1.0f, z = 2.0f + (i / 15) * 2.2f;
    Part(scene, nullptr, "Box", PrimitiveType::Cube, {x, 0.35f + (i % 3) * 0.2f, z}, {0.7f, 0.7f, 0.7f}, coloured[i % 5],
         {0, i * 13.0f, 0});
  }
  // Each figure has 17 separately rendered parts, so these thirty add 510 renderers and thirty
  // walkers to the load.
  for (int i = 0; i < 30; ++i)
    BuildDemoFigure(scene, {-6.0f + (i % 6) * 2.4f, 0, 4.0f + (i / 6) * 6.0f}, coloured[i % 5], Color::Hex(0x264653),
                    Color::Hex(0xf1c27d));
  for (int i = 0; i < 10; ++i)
    Sparks(scene, {-6.0f + (i % 5) * 3.0f, 0.5f, 8.0f + (i / 5) * 10.0f}, Color::Hex(0xffd166), coloured[i % 5]);
}

}  // namespace fl
