// Enemy figures (see EnemyTemplates.h): one function per kind, each a chunky figure
// in two or three colours with the accessory that tells it apart at a glance.
#include "content/level/EnemyTemplates.h"

#include "content/level/FigureParts.h"
#include "content/level/LevelBodies.h"
#include "content/level/LevelTuning.h"
#include "game/enemies/Enemy.h"

namespace fl {

namespace {

using P = PrimitiveType;
constexpr float enemyModelScale = 0.1f;  // objects are scaled 30..40: a figure ends up 3.6..4.8 tall

// The parts the base enemy needs on every kind: body collider, rigid body, animator, muzzle.
Enemy& FinishEnemy(GameObject& root, const Figure& f, Transform* muzzle) {
  auto* e = root.AddComponent<Enemy>();
  e->baseHealt = e->Healt = LevelTuning::enemyHealth;
  e->timeAtk = e->baseTimeAtk = LevelTuning::enemyAttackCooldown;
  e->hips = f.hips->transform;
  e->body = f.body->transform;
  e->posBullet = muzzle;
  AddFigureBody(root, *e, f, enemyModelScale);
  return *e;
}

void Alien(GameObject& g) {
  const Figure f = BuildFigure(g, enemyModelScale, {Color::Hex(0x8ef55a), Palette::purple, Color::Hex(0x4b2a86), Palette::black});
  // Antennae with glowing tips, and big black eyes.
  for (float x : {-0.15f, 0.15f}) {
    AddPart(*f.head, "antenna", P::Cylinder, {x, 0.42f, 0}, {0.04f, 0.3f, 0.04f}, Color::Hex(0x8ef55a), {0, 0, x * 60});
    AddGlowPart(*f.head, "antennaTip", P::Sphere, {x * 1.6f, 0.6f, 0}, {0.1f, 0.1f, 0.1f}, Palette::neonPink, Color{0.6f, 0.1f, 0.4f, 1});
  }
  // A ray gun held forward.
  AddGlowPart(*f.handRight, "rayGun", P::Cylinder, {0, 0, 0.15f}, {0.1f, 0.3f, 0.1f}, Palette::neonCyan, Color{0.1f, 0.5f, 0.6f, 1});
  GameObject* muzzle = AddMarker(*f.handRight, "posBullet", {0, 0, 0.32f});
  FinishEnemy(g, f, muzzle->transform);
}

void Bandit(GameObject& g) {
  const Figure f = BuildFigure(g, enemyModelScale, {Palette::skin, Color::Hex(0x8a5a2b), Palette::black, Palette::black});
  // Wide-brimmed hat and a red bandana over the mouth.
  AddPart(*f.head, "brim", P::Cylinder, {0, 0.3f, 0}, {0.95f, 0.05f, 0.95f}, Palette::black);
  AddPart(*f.head, "crown", P::Cylinder, {0, 0.42f, 0}, {0.5f, 0.22f, 0.5f}, Palette::black);
  AddPart(*f.head, "bandana", P::Cube, {0, -0.14f, 0.25f}, {0.58f, 0.2f, 0.06f}, Palette::red);
  // A black revolver.
  AddPart(*f.handRight, "gunGrip", P::Cube, {0, -0.05f, 0.02f}, {0.08f, 0.14f, 0.08f}, Palette::woodDark);
  AddPart(*f.handRight, "gunBarrel", P::Cube, {0, 0.03f, 0.14f}, {0.07f, 0.07f, 0.26f}, Palette::black);
  GameObject* muzzle = AddMarker(*f.handRight, "posBullet", {0, 0.03f, 0.3f});
  FinishEnemy(g, f, muzzle->transform);
}

void NemThung(GameObject& g) {
  const Figure f = BuildFigure(g, enemyModelScale, {Palette::skin, Palette::orange, Palette::blue, Palette::black});
  // A big barrel hoisted over the head, ready to throw.
  GameObject* barrel = AddMarker(*f.head, "barrel", {0, 0.6f, 0});
  AddPart(*barrel, "staves", P::Cylinder, {0, 0, 0}, {0.55f, 0.6f, 0.55f}, Palette::wood, {0, 0, 90});
  for (float x : {-0.2f, 0.2f}) AddPart(*barrel, "hoop", P::Cylinder, {x, 0, 0}, {0.58f, 0.05f, 0.58f}, Palette::steel, {0, 0, 90});
  FinishEnemy(g, f, barrel->transform);
}

void Pirate(GameObject& g) {
  const Figure f = BuildFigure(g, enemyModelScale, {Palette::skin, Palette::white, Palette::black, Palette::black});
  // Red bandana with its knot, an eye patch, a striped shirt.
  AddPart(*f.head, "bandana", P::Cube, {0, 0.25f, 0}, {0.64f, 0.14f, 0.56f}, Palette::red);
  AddPart(*f.head, "knot", P::Sphere, {0, 0.2f, -0.3f}, {0.14f, 0.14f, 0.14f}, Palette::red);
  AddPart(*f.head, "patch", P::Cube, {0.13f, 0.05f, 0.29f}, {0.17f, 0.15f, 0.03f}, Palette::black);
  for (float y : {0.08f, 0.22f, 0.36f}) AddPart(*f.hips, "stripe", P::Cube, {0, y, 0}, {0.57f, 0.05f, 0.38f}, Palette::red);
  // A small barrel in the hand.
  GameObject* barrel = AddMarker(*f.handRight, "barrel", {0, 0.05f, 0.12f});
  AddPart(*barrel, "staves", P::Cylinder, {0, 0, 0}, {0.28f, 0.34f, 0.28f}, Palette::wood);
  FinishEnemy(g, f, barrel->transform);
}

void Viking(GameObject& g) {
  const Figure f = BuildFigure(g, enemyModelScale, {Palette::skin, Color::Hex(0x2f6fb5), Color::Hex(0x6b4a2b), Palette::black});
  // Horned helmet and a big orange beard.
  AddPart(*f.head, "helmet", P::Sphere, {0, 0.24f, 0}, {0.66f, 0.4f, 0.6f}, Palette::steel);
  AddPart(*f.head, "hornL", P::Cone, {-0.33f, 0.28f, 0}, {0.12f, 0.32f, 0.12f}, Palette::white, {0, 0, 40});
  AddPart(*f.head, "hornR", P::Cone, {0.33f, 0.28f, 0}, {0.12f, 0.32f, 0.12f}, Palette::white, {0, 0, -40});
  AddPart(*f.head, "beard", P::Cube, {0, -0.26f, 0.24f}, {0.5f, 0.3f, 0.1f}, Palette::orange);
  // The cannon ball held before the throw.
  GameObject* ball = AddPart(*f.handRight, "bl", P::Sphere, {0, 0.05f, 0.12f}, {0.24f, 0.24f, 0.24f}, Palette::black);
  FinishEnemy(g, f, ball->transform);
}

const Template* Register(Scene& scene, const char* name, void (*build)(GameObject&)) {
  Template t{name, [build](GameObject& g) {
               g.tag = "Enemy";
               build(g);
             }};
  return &scene.templates.Add(std::move(t));
}

}  // namespace

std::vector<const Template*> RegisterEnemies(Scene& scene) {
  return {
      Register(scene, "Enemy_Alien", Alien),       Register(scene, "Enemy_Bandit", Bandit),
      Register(scene, "Enemy_NemThung", NemThung), Register(scene, "Enemy_Pirate", Pirate),
      Register(scene, "Enemy_Viking", Viking),
  };
}

}  // namespace fl
