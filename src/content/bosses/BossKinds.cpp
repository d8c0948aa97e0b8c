// The five skill bosses (see BossTemplates.h): one builder per kind, each its own
// silhouette and colours on the boss figure, plus the bosses' projectile.
#include "content/bosses/BossTemplates.h"

#include <cmath>

#include "content/Layers.h"
#include "content/bosses/BossFigure.h"
#include "content/enemies/EnemyTuning.h"
#include "game/bosses/Boss_Abomination.h"
#include "game/bosses/Boss_Crocodile.h"
#include "game/bosses/Boss_ElderCentipede.h"
#include "game/bosses/Boss_Garou.h"
#include "game/bosses/Boss_Naraku.h"
#include "game/enemies/Bullet.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"

namespace fl {

namespace {

using P = PrimitiveType;
namespace F = BossFigureBuilder;
constexpr float bossHealth = 30;   // the builder sets the real value by tier; this is tier I's
constexpr float orbRadius = 0.9f;  // units: a boss's shot is bigger than a gunman's, easy to find and punch
constexpr int orbPreload = 8;      // a tier III skill fires 3, and skills may overlap

// Tuning every skill boss shares: the first taunt may come at once.
void Tune(Boss& b, const Template* shot) {
  b.baseHealt = b.Healt = bossHealth;
  b.bullet = shot;
  b.timeAct = 0;
}

void Abomination(GameObject& g, const Template* shot) {
  // A hulking stitched brute: grey-green skin, a huge chest and arms, a small head
  // sunk between the shoulders, a red stitched scar and a bone spike on its back.
  const Color skin = Color::Hex(0x9fb58a), rag = Color::Hex(0x5a4a3a);
  F::Build b;
  b.spineScale = {1.45f, 1.15f, 1.3f};
  b.armScale = {1.6f, 1.35f, 1.6f};
  b.headScale = {0.8f, 0.8f, 0.8f};
  b.hunch = 22;
  b.armsOut = 20;
  const EnemyFigure f = F::Body(g, {skin, Color::Hex(0x6f7d66), rag, Palette::red}, b);
  AddPart(*f.spine, "hump", P::Sphere, {0, 0.42f, -0.22f}, {0.7f, 0.45f, 0.45f}, Color::Hex(0x7f936e));
  for (float x : {-0.2f, 0.0f, 0.2f})
    AddPart(*f.spine, "boneSpike", P::Cone, {x, 0.5f, -0.3f}, {0.1f, 0.3f, 0.1f}, Palette::white, {-40, 0, 0});
  AddPart(*f.spine, "scar", P::Cube, {0, 0.26f, 0.245f}, {0.05f, 0.4f, 0.02f}, Palette::red, {0, 0, 20});
  for (float y : {0.16f, 0.26f, 0.36f})
    AddPart(*f.spine, "stitch", P::Cube, {0.03f * (y - 0.26f) * 10, y, 0.25f}, {0.14f, 0.025f, 0.02f}, Palette::black);
  AddPart(*f.spine, "belt", P::Cube, {0, 0.03f, 0}, {0.86f, 0.08f, 0.5f}, rag);
  for (GameObject* hand : {f.handLeft, f.handRight})
    AddPart(*hand, "fist", P::Cube, {0, 0, 0}, {0.24f, 0.24f, 0.24f}, skin);
  AddPart(*f.head, "brow", P::Cube, {0, 0.42f, 0.26f}, {0.6f, 0.08f, 0.06f}, Color::Hex(0x6f7d66));
  auto* boss = g.AddComponent<Boss_Abomination>();
  Tune(*boss, shot);
  F::Finish(g, *boss, f, b);
}

void Crocodile(GameObject& g, const Template* shot, const Template* storm) {
  // A crocodile on its hind legs: a long toothy snout, yellow eyes, a pale belly,
  // ridged back and a heavy swaying tail.
  const Color green = Color::Hex(0x3e9b4f), dark = Color::Hex(0x2a6e37), belly = Color::Hex(0xd8e6a0);
  F::Build b;
  b.spineScale = {1.2f, 1.1f, 1.2f};
  b.legScale = {1.3f, 1.0f, 1.3f};
  b.hunch = 14;
  const EnemyFigure f = F::Body(g, {green, green, dark, Palette::yellow}, b);
  // The jaws gape, so the pink mouth and both rows of teeth face the player.
  GameObject* upper = AddMarker(*f.head, "upperJaw", {0, 0.2f, 0.25f});
  upper->transform->localRotation = Quat::Euler(-22, 0, 0);
  AddPart(*upper, "snout", P::Cube, {0, 0.05f, 0.3f}, {0.46f, 0.16f, 0.62f}, green);
  AddPart(*upper, "palate", P::Cube, {0, -0.035f, 0.3f}, {0.4f, 0.02f, 0.58f}, Color::Hex(0xe86a7a));
  for (float x : {-0.14f, 0.14f}) AddPart(*upper, "nostril", P::Sphere, {x * 0.6f, 0.14f, 0.58f}, {0.06f, 0.04f, 0.06f}, Palette::black);
  GameObject* lower = AddMarker(*f.head, "lowerJaw", {0, 0.05f, 0.25f});
  lower->transform->localRotation = Quat::Euler(18, 0, 0);
  AddPart(*lower, "jaw", P::Cube, {0, -0.02f, 0.28f}, {0.42f, 0.1f, 0.56f}, belly);
  AddPart(*lower, "tongue", P::Cube, {0, 0.035f, 0.2f}, {0.24f, 0.02f, 0.36f}, Color::Hex(0xe86a7a));
  for (float z : {0.12f, 0.26f, 0.4f, 0.54f})
    for (float x : {-0.19f, 0.19f}) {
      AddPart(*upper, "tooth", P::Cone, {x, -0.03f, z}, {0.05f, 0.09f, 0.05f}, Palette::white, {180, 0, 0});
      AddPart(*lower, "tooth", P::Cone, {x, 0.03f, z}, {0.05f, 0.09f, 0.05f}, Palette::white);
    }
  AddPart(*f.spine, "belly", P::Cube, {0, 0.23f, 0.23f}, {0.5f, 0.4f, 0.04f}, belly);
  for (float y : {0.1f, 0.25f, 0.4f}) AddPart(*f.spine, "ridge", P::Cone, {0, y, -0.23f}, {0.1f, 0.14f, 0.1f}, dark, {-90, 0, 0});
  GameObject* tail = AddMarker(*f.hips, "tail", {0, 0.0f, -0.15f});
  for (int i = 0; i < 4; ++i) {
    const float s = 0.4f - 0.08f * i;
    AddPart(*tail, "tailPart", P::Sphere, {0, -0.12f - 0.07f * i, -0.2f - 0.26f * i}, {s, s * 0.8f, 0.36f}, i % 2 ? dark : green);
  }
  b.sway = tail->transform;
  b.swayDegrees = 18;
  auto* boss = g.AddComponent<Boss_Crocodile>();
  Tune(*boss, shot);
  boss->sandStom = storm;
  F::Finish(g, *boss, f, b);
}

void ElderCentipede(GameObject& g, const Template* shot) {
  // A rearing centipede: the upper body a column of purple plates with orange legs
  // on every plate, a long segmented body trailing on the ground behind, mandibles
  // and feelers on an armoured head.
  const Color plate = Color::Hex(0x7c3fb0), plateDark = Color::Hex(0x4e2472), leg = Palette::orange;
  F::Build b;
  b.spineScale = {1.0f, 1.25f, 1.0f};
  b.armScale = {0.8f, 1.2f, 0.8f};
  b.legScale = {0.8f, 0.9f, 0.8f};
  b.hunch = -6;  // rearing up
  b.armsOut = 30;
  const EnemyFigure f = F::Body(g, {Color::Hex(0x9a5ad0), plate, plateDark, Palette::yellow}, b);
  for (float y : {0.08f, 0.22f, 0.36f}) {
    AddPart(*f.spine, "plate", P::Cylinder, {0, y, 0}, {0.62f, 0.1f, 0.42f}, plateDark);
    for (float x : {-0.34f, 0.34f}) AddPart(*f.spine, "leg", P::Cone, {x, y, 0.05f}, {0.06f, 0.26f, 0.06f}, leg, {0, 0, x > 0 ? -120.0f : 120.0f});
  }
  GameObject* trail = AddMarker(*f.hips, "trail", {0, -0.3f, -0.15f});
  for (int i = 0; i < 6; ++i) {
    const float z = -0.18f - 0.3f * i;
    const float s = 0.5f - 0.04f * i;
    AddPart(*trail, "segment", P::Sphere, {0, 0.02f, z}, {s, 0.3f, 0.34f}, i % 2 ? plateDark : plate);
    for (float x : {-1.0f, 1.0f})
      AddPart(*trail, "segmentLeg", P::Cube, {x * (s * 0.5f + 0.08f), -0.06f, z}, {0.18f, 0.04f, 0.04f}, leg, {0, 0, x * 25});
  }
  for (float x : {-0.14f, 0.14f}) {
    AddPart(*f.head, "mandible", P::Cone, {x, 0.08f, 0.32f}, {0.09f, 0.28f, 0.09f}, leg, {110, 0, -x * 120});
    AddPart(*f.head, "feeler", P::Cylinder, {x * 1.4f, 0.7f, 0.15f}, {0.03f, 0.5f, 0.03f}, leg, {-30, 0, -x * 150});
  }
  AddPart(*f.head, "crest", P::Cube, {0, 0.58f, 0}, {0.66f, 0.08f, 0.58f}, plateDark);
  b.sway = trail->transform;
  b.swayDegrees = 10;
  auto* boss = g.AddComponent<Boss_ElderCentipede>();
  Tune(*boss, shot);
  F::Finish(g, *boss, f, b);
}

void Garou(GameObject& g, const Template* shot) {
  // A werewolf: grey fur, a long muzzle and pointed ears, glowing red eyes, white
  // claws, torn brown trousers and a bushy tail.
  const Color fur = Color::Hex(0x7d7d8c), furLight = Color::Hex(0xb8b8c6), pants = Color::Hex(0x4a3a30);
  F::Build b;
  b.spineScale = {1.25f, 1.1f, 1.1f};
  b.armScale = {1.1f, 1.35f, 1.1f};
  b.hunch = 26;
  b.armsOut = 22;
  const EnemyFigure f = F::Body(g, {fur, fur, pants, Palette::red}, b);
  for (float x : {-0.2f, 0.2f}) AddPart(*f.head, "ear", P::Cone, {x, 0.54f, -0.02f}, {0.17f, 0.3f, 0.1f}, fur, {0, 0, -x * 60});
  AddPart(*f.head, "muzzle", P::Cube, {0, 0.16f, 0.38f}, {0.3f, 0.22f, 0.32f}, furLight);
  AddPart(*f.head, "nose", P::Sphere, {0, 0.25f, 0.55f}, {0.1f, 0.08f, 0.06f}, Palette::black);
  for (float x : {-0.08f, 0.08f}) AddPart(*f.head, "fang", P::Cone, {x, 0.05f, 0.5f}, {0.04f, 0.08f, 0.04f}, Palette::white, {180, 0, 0});
  for (float x : {-0.13f, 0.13f})
    AddGlowPart(*f.head, "glowEye", P::Sphere, {x, 0.34f, 0.29f}, {0.1f, 0.07f, 0.03f}, Palette::red, Color{0.9f, 0.1f, 0.1f, 1});
  AddPart(*f.spine, "chestFur", P::Cube, {0, 0.3f, 0.19f}, {0.4f, 0.22f, 0.04f}, furLight);
  for (GameObject* hand : {f.handLeft, f.handRight})
    for (float x : {-0.05f, 0.0f, 0.05f}) AddPart(*hand, "claw", P::Cone, {x, -0.06f, 0.05f}, {0.03f, 0.14f, 0.03f}, Palette::white, {180, 0, 0});
  GameObject* tail = AddMarker(*f.hips, "tail", {0, 0.05f, -0.18f});
  AddPart(*tail, "tailFur", P::Capsule, {0, -0.05f, -0.2f}, {0.2f, 0.5f, 0.2f}, fur, {-60, 0, 0});
  AddPart(*tail, "tailTip", P::Sphere, {0, -0.22f, -0.42f}, {0.16f, 0.16f, 0.16f}, furLight);
  b.sway = tail->transform;
  b.swayDegrees = 25;
  auto* boss = g.AddComponent<Boss_Garou>();
  Tune(*boss, shot);
  F::Finish(g, *boss, f, b);
}

void Naraku(GameObject& g, const Template* shot) {
  // A demon lord: pale face with red eyes, long black hair, a dark robe with spiked
  // shoulder plates, and a swirling purple cloud of miasma round its legs.
  const Color robe = Color::Hex(0x3a1f5c), robeDark = Color::Hex(0x24123a), miasma = Color::Hex(0x7a3fa8);
  F::Build b;
  b.spineScale = {1.15f, 1.15f, 1.1f};
  b.armScale = {1.0f, 1.2f, 1.0f};
  b.hunch = 4;
  b.armsOut = 26;
  const EnemyFigure f = F::Body(g, {Color::Hex(0xe8dcef), robe, robeDark, Palette::red}, b);
  AddPart(*f.head, "hair", P::Cube, {0, 0.3f, -0.2f}, {0.7f, 0.75f, 0.3f}, Palette::black);
  for (float x : {-0.33f, 0.33f}) {
    AddPart(*f.head, "lock", P::Cube, {x, 0.05f, 0.05f}, {0.1f, 0.75f, 0.35f}, Palette::black);
    AddPart(*f.head, "horn", P::Cone, {x * 0.7f, 0.56f, 0.08f}, {0.12f, 0.42f, 0.12f}, Color::Hex(0x8b0f1f), {-15, 0, -x * 70});
  }
  AddPart(*f.head, "hairTop", P::Sphere, {0, 0.58f, -0.02f}, {0.68f, 0.24f, 0.6f}, Palette::black);
  AddGlowPart(*f.head, "mark", P::Sphere, {0, 0.46f, 0.28f}, {0.09f, 0.09f, 0.03f}, Palette::red, Color{0.8f, 0.1f, 0.2f, 1});
  for (float x : {-0.13f, 0.13f})
    AddGlowPart(*f.head, "glowEye", P::Sphere, {x, 0.32f, 0.29f}, {0.1f, 0.05f, 0.03f}, Palette::red, Color{1, 0.1f, 0.1f, 1});
  for (float x : {-0.36f, 0.36f}) {
    AddPart(*f.spine, "pauldron", P::Sphere, {x, 0.42f, 0}, {0.3f, 0.18f, 0.34f}, robeDark);
    AddPart(*f.spine, "spike", P::Cone, {x * 1.1f, 0.48f, 0}, {0.1f, 0.32f, 0.1f}, Palette::white, {0, 0, -x * 60});
  }
  AddPart(*f.spine, "sash", P::Cube, {0, 0.05f, 0}, {0.64f, 0.09f, 0.44f}, Palette::red);
  GameObject* cloud = AddMarker(*f.body, "cloud", {0, 0.12f, 0});
  for (int i = 0; i < 8; ++i) {
    const float a = i * Mathf::PI / 4;
    const float s = 0.32f + 0.08f * (i % 3);
    AddGlowPart(*cloud, "puff", P::Sphere, {0.42f * std::cos(a), 0.05f * (i % 2), 0.42f * std::sin(a)}, {s, s * 0.7f, s},
                i % 2 ? miasma : Color::Hex(0x5a2a86), Color{0.25f, 0.05f, 0.35f, 1});
  }
  AddGlowPart(*cloud, "puffCore", P::Sphere, {0, 0.0f, 0}, {0.7f, 0.35f, 0.7f}, Color::Hex(0x4a2070), Color{0.2f, 0.02f, 0.3f, 1});
  b.spin = cloud->transform;
  auto* boss = g.AddComponent<Boss_Naraku>();
  Tune(*boss, shot);
  F::Finish(g, *boss, f, b);
}

// The bosses' projectile: a crackling orb of dark energy with a white-hot core and
// three thorns, armed on the fresh layer like every shot.
void Orb(GameObject& g) {
  g.tag = "Bullet";
  g.layer = Layers::Hittable;
  auto* rb = g.AddComponent<Rigidbody>();
  rb->mass = EnemyTuning::shotMass;
  rb->useGravity = false;  // it flies straight at the player
  auto* s = g.AddComponent<SphereCollider>();
  s->isTrigger = true;
  s->radius = orbRadius;
  g.AddComponent<Bullet>()->speed = EnemyTuning::shotRebound;
  AddGlowPart(g, "orb", P::Sphere, {0, 0, 0}, {1.3f, 1.3f, 1.3f}, Palette::neonPink, Color{0.7f, 0.1f, 0.5f, 1});
  AddGlowPart(g, "core", P::Sphere, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, Palette::white, Color{1, 0.9f, 1, 1});
  for (float a : {0.0f, 120.0f, 240.0f})
    AddGlowPart(g, "thorn", P::Cone, {0, 0, 0}, {0.3f, 1.1f, 0.3f}, Palette::purple, Color{0.4f, 0.1f, 0.6f, 1})
        ->transform->localRotation = Quat::Euler(0, a, 70);
}

}  // namespace

std::vector<const Template*> RegisterBosses(Scene& scene) {
  const Template* shot = &scene.templates.Add(Template{"Bullet_Boss", Orb});
  scene.System<PoolManager>().Get("bullet").Preload(*shot, orbPreload);
  const Template* storm = scene.templates.Find("Trap_SandStom");
  auto add = [&scene](const char* name, std::function<void(GameObject&)> build) {
    return &scene.templates.Add(Template{name, std::move(build)});
  };
  return {
      add("Boss_Abomination", [shot](GameObject& g) { Abomination(g, shot); }),
      add("Boss_Crocodile", [shot, storm](GameObject& g) { Crocodile(g, shot, storm); }),
      add("Boss_ElderCentipede", [shot](GameObject& g) { ElderCentipede(g, shot); }),
      add("Boss_Garou", [shot](GameObject& g) { Garou(g, shot); }),
      add("Boss_Naraku", [shot](GameObject& g) { Naraku(g, shot); }),
      add("Boss_Buggy", [shot](GameObject& g) { BuildBuggy(g, shot); }),
  };
}

}  // namespace fl
