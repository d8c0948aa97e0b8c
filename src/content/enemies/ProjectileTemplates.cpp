// The enemies' projectiles (see ProjectileTemplates.h). Each carries its projectile
// behaviour and the tag "Bullet" on the same object as its trigger collider, which
// starts on the fresh layer.
#include "content/enemies/ProjectileTemplates.h"

#include "content/Layers.h"
#include "content/enemies/EnemyTuning.h"
#include "content/level/LevelShapes.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Bullet_DaiBac.h"
#include "game/enemies/CheckBullet.h"
#include "game/enemies/Enemy_Pirate_Bullet.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fl {

namespace {

using P = PrimitiveType;
using namespace EnemyTuning;
constexpr float barrelWidth = 1.3f, barrelHeight = 1.6f;  // units: big enough to read at 60 ahead
constexpr float ballRadius = 0.65f;
constexpr float sensorRadius = 0.75f;  // just outside the ball: it finds the ground whichever way the ball turns

Rigidbody* Body(GameObject& g, float mass, bool gravity) {
  auto* rb = g.AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->useGravity = gravity;
  return rb;
}

void Armed(GameObject& g) {
  g.tag = "Bullet";
  g.layer = Layers::Hittable;
}

void Shot(GameObject& g, Color color, Color glow, bool slug) {
  Armed(g);
  Body(g, shotMass, false);  // a shot flies straight
  auto* s = g.AddComponent<SphereCollider>();
  s->isTrigger = true;
  s->radius = shotRadius;
  g.AddComponent<Bullet>()->speed = shotRebound;
  if (slug) {
    AddGlowPart(g, "slug", P::Capsule, {0, 0, 0}, {0.35f, 0.9f, 0.35f}, color, glow);
    g.transform->Find("slug")->localRotation = Quat::Euler(90, 0, 0);  // along the flight
  } else {
    AddGlowPart(g, "plasma", P::Sphere, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, color, glow);
    AddGlowPart(g, "core", P::Sphere, {0, 0, 0}, {0.45f, 0.45f, 0.45f}, Palette::white, Color{0.8f, 1, 0.8f, 1});
  }
}

void Barrel(GameObject& g, Color staves, Color hoops) {
  Armed(g);
  Body(g, barrelMass, true)->angularDrag = 0.2f;  // a lob: it arcs
  auto* box = g.AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {barrelWidth, barrelHeight, barrelWidth};
  g.AddComponent<AudioSource>();
  g.AddComponent<Enemy_Pirate_Bullet>();
  AddPart(g, "staves", P::Cylinder, {0, 0, 0}, {barrelWidth, barrelHeight, barrelWidth}, staves);
  for (float y : {-0.5f, 0.5f})
    AddPart(g, "hoop", P::Cylinder, {0, y, 0}, {barrelWidth * 1.04f, 0.1f, barrelWidth * 1.04f}, hoops);
  AddPart(g, "lid", P::Cylinder, {0, barrelHeight / 2, 0}, {barrelWidth * 0.8f, 0.04f, barrelWidth * 0.8f},
          Palette::woodDark);
}

void CannonBall(GameObject& root) {
  Body(root, cannonBallMass, true);  // the root carries the flight; no shape of its own
  GameObject* holder = root.scene().CreateGameObject("holder", root.transform);
  GameObject* ball = root.scene().CreateGameObject("ball", holder->transform);
  Armed(*ball);
  auto* s = ball->AddComponent<SphereCollider>();
  s->isTrigger = true;
  s->radius = ballRadius;
  ball->AddComponent<AudioSource>();
  ball->AddComponent<Bullet_DaiBac>();
  AddPart(*ball, "iron", P::Sphere, {0, 0, 0}, Vector3(ballRadius * 2), Palette::black);
  AddPart(*ball, "fuse", P::Cylinder, {0, ballRadius, 0}, {0.12f, 0.3f, 0.12f}, Palette::woodDark);
  AddGlowPart(*ball, "spark", P::Sphere, {0, ballRadius + 0.2f, 0}, {0.2f, 0.2f, 0.2f}, Palette::yellow,
              Color{1, 0.6f, 0.1f, 1});
  GameObject* sensor = root.scene().CreateGameObject("sensor", ball->transform);
  sensor->layer = Layers::GroundSensor;
  auto* t = sensor->AddComponent<SphereCollider>();
  t->isTrigger = true;
  t->radius = sensorRadius;
  sensor->AddComponent<CheckBullet>();
}

const Template* Register(Scene& scene, const char* name, std::function<void(GameObject&)> build) {
  return &scene.templates.Add(Template{name, std::move(build)});
}

}  // namespace

ProjectileTemplates RegisterProjectiles(Scene& scene) {
  ProjectileTemplates out;
  out.alienShot = Register(scene, "Bullet_Alien", [](GameObject& g) {
    Shot(g, Color::Hex(0x8ef55a), Color{0.3f, 0.9f, 0.2f, 1}, false);
  });
  out.banditShot = Register(scene, "Bullet_Bandit", [](GameObject& g) {
    Shot(g, Palette::yellow, Color{1, 0.7f, 0.1f, 1}, true);
  });
  out.barrel = Register(scene, "Bullet_Barrel", [](GameObject& g) { Barrel(g, Palette::wood, Palette::steel); });
  // The pirate's keg: dark tarred staves with brass hoops, told apart at a glance.
  out.pirateBarrel =
      Register(scene, "Bullet_PirateBarrel", [](GameObject& g) { Barrel(g, Palette::woodDark, Palette::yellow); });
  out.cannonBall = Register(scene, "Bullet_CannonBall", CannonBall);
  return out;
}

}  // namespace fl
