// The collision matrix (see Layers.h): one line per pair of layers that meet, with
// why. Every other pair is ignored, so no contact happens that the game does not read.
#include "content/Layers.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace fl::Layers {

namespace {

struct Pair {
  int a, b;
  const char* why;
};

constexpr Pair meets[] = {
    {Fist, Hittable, "a punch lands on hit zones, knocks out traps and sends fresh projectiles back"},
    {PlayerBody, Hittable, "armed traps and fresh projectiles kill the player on contact"},
    {PlayerBody, EnemyBody, "a living enemy's body kills the player on contact"},
    {PlayerBody, Finish, "reaching the finish on the last segment wins the level"},
    {Punched, EnemyBody, "a punched projectile hurts the enemy or boss it flies into"},
    {Punched, Ground, "a punched projectile that lands is taken back"},
    {Hittable, Ground, "a fresh projectile that lands is taken back"},
    {GroundSensor, Ground, "the cannon ball bursts where it lands"},
    {RagdollBone, Ground, "a fallen enemy's bones come to rest on the ground"},
};

}  // namespace

void SetupCollisionMatrix(Scene& scene) {
  PhysicsWorld& physics = scene.System<PhysicsWorld>();
  for (int a = 0; a < PhysicsWorld::layerCount; ++a)
    for (int b = a; b < PhysicsWorld::layerCount; ++b) physics.IgnoreLayerCollision(a, b, true);
  for (const Pair& p : meets) physics.IgnoreLayerCollision(p.a, p.b, false);
}

int ForTag(const std::string& tag) {
  if (tag == "Ground") return Ground;
  if (tag == "Respawn") return Finish;
  if (tag == "Trap" || tag == "Bullet") return Hittable;
  if (tag == "Enemy") return EnemyBody;
  if (tag == "Player") return PlayerBody;
  if (tag == "NamDam") return Fist;
  return Default;
}

}  // namespace fl::Layers
