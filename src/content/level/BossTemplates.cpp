// Boss figures (see BossTemplates.h): one function per kind.
#include "content/level/BossTemplates.h"

#include "content/level/FigureParts.h"
#include "content/level/LevelBodies.h"
#include "game/bosses/Boss.h"

namespace fl {

namespace {

using P = PrimitiveType;
// Bosses are scaled 30..40 like every enemy; a model 2.5 times a figure's makes them
// stand about 9..12 tall, towering over the 4-unit minions they call in.
constexpr float bossModelScale = 0.25f;
constexpr float bossHealth = 30;  // the builder sets the real value by tier; this is tier I's

// Muzzles at the model's hands and chest, minion points fanned out in front of it
// (+z is the model's front; the boss turns to face the player).
void FinishBoss(GameObject& root, const Figure& f) {
  auto* b = root.AddComponent<Boss>();
  b->baseHealt = b->Healt = bossHealth;
  b->hips = f.hips->transform;
  b->body = f.body->transform;
  for (const Vector3& m : {Vector3(0.36f, 0.1f, 0.3f), Vector3(-0.36f, 0.1f, 0.3f), Vector3(0, 0.3f, 0.3f), Vector3(0, 0.7f, 0.35f)})
    b->listBullet.push_back(AddMarker(*f.hips, "muzzle", m)->transform);
  for (const Vector3& p : {Vector3(0.12f, 0, 0.15f), Vector3(-0.12f, 0, 0.15f), Vector3(0.25f, 0, 0.05f), Vector3(-0.25f, 0, 0.05f)})
    b->listPosEnemy2.push_back(AddMarker(root, "minionPoint", p)->transform);
  AddFigureBody(root, *b, f, bossModelScale);
  b->anim = b->animator;
}

void Abomination(GameObject& g) {
  // A hulking stitched brute: grey-green, hunched, one giant fist.
  const Figure f = BuildFigure(g, bossModelScale, {Color::Hex(0x9fb58a), Color::Hex(0x5a5f6b), Color::Hex(0x3b3b45), Palette::red});
  f.head->transform->localPosition = {0, 0.6f, 0.12f};  // hunched forward
  AddPart(*f.hips, "hump", P::Sphere, {0, 0.45f, -0.15f}, {0.6f, 0.45f, 0.45f}, Color::Hex(0x5a5f6b));
  AddPart(*f.handRight, "bigFist", P::Cube, {0.05f, -0.05f, 0}, {0.32f, 0.32f, 0.32f}, Color::Hex(0x9fb58a));
  for (float y : {-0.1f, 0.1f}) AddPart(*f.head, "stitch", P::Cube, {0, y, 0.265f}, {0.4f, 0.03f, 0.02f}, Palette::black);
  FinishBoss(g, f);
}

void Crocodile(GameObject& g) {
  // A croc standing upright: long toothy snout and a heavy tail.
  const Figure f = BuildFigure(g, bossModelScale, {Color::Hex(0x3e9b4f), Color::Hex(0x2f7a3c), Color::Hex(0x2f7a3c), Palette::yellow});
  AddPart(*f.head, "snout", P::Cube, {0, -0.1f, 0.45f}, {0.42f, 0.2f, 0.5f}, Color::Hex(0x3e9b4f));
  for (float x : {-0.15f, 0.0f, 0.15f}) AddPart(*f.head, "tooth", P::Cone, {x, -0.2f, 0.6f}, {0.05f, 0.08f, 0.05f}, Palette::white, {180, 0, 0});
  AddPart(*f.hips, "belly", P::Cube, {0, 0.2f, 0.17f}, {0.4f, 0.36f, 0.04f}, Color::Hex(0xd8e6a0));
  AddPart(*f.hips, "tail", P::Cone, {0, 0.0f, -0.2f}, {0.3f, 0.7f, 0.3f}, Color::Hex(0x2f7a3c), {-110, 0, 0});
  FinishBoss(g, f);
}

void ElderCentipede(GameObject& g) {
  // A rearing centipede: a column of purple segments with little legs and mandibles.
  const Figure f = BuildFigure(g, bossModelScale, {Color::Hex(0x7c3fb0), Color::Hex(0x7c3fb0), Color::Hex(0x5a2a86), Palette::yellow});
  for (int i = 0; i < 5; ++i) {
    const float z = -0.25f - 0.22f * i;
    AddPart(*f.hips, "segment", P::Sphere, {0, -0.1f, z}, {0.45f, 0.35f, 0.3f}, i % 2 ? Color::Hex(0x5a2a86) : Color::Hex(0x9a5ad0));
    for (float x : {-0.28f, 0.28f}) AddPart(*f.hips, "leg", P::Cube, {x, -0.2f, z}, {0.2f, 0.04f, 0.04f}, Palette::orange);
  }
  for (float x : {-0.12f, 0.12f}) AddPart(*f.head, "mandible", P::Cone, {x, -0.25f, 0.3f}, {0.08f, 0.22f, 0.08f}, Palette::orange, {120, 0, 0});
  FinishBoss(g, f);
}

void Garou(GameObject& g) {
  // A werewolf: grey fur, pointed ears, muzzle and claws.
  const Figure f = BuildFigure(g, bossModelScale, {Color::Hex(0x8e8e99), Color::Hex(0x6c6c78), Color::Hex(0x4a3a30), Palette::yellow});
  for (float x : {-0.2f, 0.2f}) AddPart(*f.head, "ear", P::Cone, {x, 0.26f, 0}, {0.16f, 0.26f, 0.1f}, Color::Hex(0x6c6c78));
  AddPart(*f.head, "muzzle", P::Cube, {0, -0.1f, 0.33f}, {0.26f, 0.2f, 0.2f}, Color::Hex(0xb8b8c2));
  AddPart(*f.head, "nose", P::Sphere, {0, -0.02f, 0.44f}, {0.08f, 0.06f, 0.05f}, Palette::black);
  for (GameObject* hand : {f.handLeft, f.handRight})
    for (float x : {-0.05f, 0.0f, 0.05f}) AddPart(*hand, "claw", P::Cone, {x, -0.1f, 0.05f}, {0.03f, 0.12f, 0.03f}, Palette::white, {180, 0, 0});
  FinishBoss(g, f);
}

void Naraku(GameObject& g) {
  // A robed demon: a dark purple cloak flaring to the ground, spiked shoulders, red eyes.
  const Figure f = BuildFigure(g, bossModelScale, {Color::Hex(0xe8d8f0), Color::Hex(0x3a1f5c), Color::Hex(0x3a1f5c), Palette::red});
  AddPart(*f.hips, "cloak", P::Cone, {0, -0.32f, 0}, {0.9f, 0.7f, 0.7f}, Color::Hex(0x2a1445));
  for (float x : {-0.3f, 0.3f}) AddPart(*f.hips, "spike", P::Cone, {x, 0.4f, 0}, {0.12f, 0.3f, 0.12f}, Palette::black);
  AddGlowPart(*f.head, "gem", P::Sphere, {0, 0.2f, 0.27f}, {0.1f, 0.1f, 0.04f}, Palette::red, Color{0.8f, 0.1f, 0.1f, 1});
  FinishBoss(g, f);
}

void Buggy(GameObject& g) {
  // A clown driver in a boxy buggy with big wheels: the only boss on wheels.
  const Figure f = BuildFigure(g, bossModelScale, {Palette::white, Palette::red, Palette::blue, Palette::black});
  f.hips->transform->localPosition = {0, 0.55f, 0};  // seated high in the buggy
  AddPart(*f.head, "nose", P::Sphere, {0, 0, 0.3f}, {0.14f, 0.14f, 0.14f}, Palette::red);
  AddPart(*f.head, "hair", P::Sphere, {0, 0.25f, 0}, {0.7f, 0.3f, 0.6f}, Palette::blue);
  GameObject* kart = AddMarker(*f.body, "kart", {0, 0, 0});
  AddPart(*kart, "chassis", P::Cube, {0, 0.35f, 0}, {0.9f, 0.3f, 1.3f}, Palette::yellow);
  for (float x : {-0.5f, 0.5f})
    for (float z : {-0.45f, 0.45f}) AddPart(*kart, "wheel", P::Cylinder, {x, 0.2f, z}, {0.4f, 0.16f, 0.4f}, Palette::black, {0, 0, 90});
  FinishBoss(g, f);
}

const Template* Register(Scene& scene, const char* name, void (*build)(GameObject&)) {
  return &scene.templates.Add(Template{name, [build](GameObject& g) {
                                          g.tag = "Enemy";
                                          build(g);
                                        }});
}

}  // namespace

std::vector<const Template*> RegisterBosses(Scene& scene) {
  return {
      Register(scene, "Boss_Abomination", Abomination), Register(scene, "Boss_Crocodile", Crocodile),
      Register(scene, "Boss_ElderCentipede", ElderCentipede), Register(scene, "Boss_Garou", Garou),
      Register(scene, "Boss_Naraku", Naraku),           Register(scene, "Boss_Buggy", Buggy),
  };
}

}  // namespace fl
