// The base of every opponent on the track: health, hit zones, the ragdoll and the
// start that makes a pooled enemy ready. The kinds add their own per-frame steps.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/seq/Sequence.h"

namespace fl {

class Animator;
class BoxCollider;
class HitEnemy;
class Player;
class Rigidbody;

class Enemy : public Behaviour {
 public:
  enum class StageEnemy : int32_t { Idle = 0, Move = 1, Find = 2, Atk = 3 };

  static constexpr int hitLayer = Layers::Hittable;   // hit zones that can be hit
  static constexpr int offLayer = Layers::HitZoneOff; // hit zones switched off

  float timeAtk = 2;                   // seconds of attack cooldown still to run; OnStart keeps it
  float baseTimeAtk = 2;               // seconds restarted by each attack; scene data
  Rigidbody* rb = nullptr;             // own rigid body; set by OnStart
  float distance = 0;                  // last measured distance to the player
  Player* player = nullptr;            // the target
  int32_t idCube = 0;                  // segment the enemy was placed on
  bool isDead = false;
  float speed = 0;                     // units per second of the kinds that move; scene data
  float rangeAtk = 100;                // attack range; OnStart sets 100
  float rangeFind = 0;                 // approach range of the kinds that move
  StageEnemy stEnemy = StageEnemy::Idle;
  Transform* posBullet = nullptr;      // muzzle or hand point; scene data
  float baseHealt = 2;                 // full health; scene data (bosses: set by the builder)
  float Healt = 2;                     // current health, never below 0
  Transform* body = nullptr;           // the model body; scene data
  float x = 0, y = 0, z = 0;           // scene data, read by no step (docs/architecture.md)
  BoxCollider* mainCol = nullptr;      // body collider tagged "Enemy"; scene data
  float scl = 1;                       // uniform scale chosen by OnStart
  std::vector<Rigidbody*> bones;       // ragdoll bodies, own first, then descendants in order
  std::vector<HitEnemy*> layerOff;     // hit zones on this object and its active descendants
  std::vector<Quaternion> rotations;   // one stored rotation per bone, all zero until recorded
  Vector3 hipsPosition{0, 0, 0};       // where the blend pulls the hips
  Transform* hips = nullptr;           // ragdoll root bone; scene data
  Animator* animator = nullptr;        // own animator, taken before the first frame
  bool activateRagdoll = false;        // bodies are driven by physics
  float rotationSpeed = 3;             // blend rate of bone rotations
  float movementSpeed = 0.33f;         // blend speed of the hips, units per second per bone

  static constexpr float deathKick = 3000;   // newton seconds per unit of the drawn kick direction
  static constexpr float deathSlam = 2000;   // newton seconds down, half a second after the kick

  void Start() override;  // gathers bones, rotations, hit zones and the animator
  // While alive, every physics step eases the bones back toward their recorded pose.
  void FixedUpdate() override;

  virtual void Move() {}
  virtual void Attack() {}
  virtual void OnDead() {}
  // Makes a pooled enemy ready: upright, full health, ragdoll off, zones live.
  virtual void OnStart();
  // Waits 1 s, then turns to face the track back and takes a scale in [10, 15].
  virtual Routine OnStart2();
  // The fall: dead at once, zones off, ragdoll thrown up and away, a scream, then slammed down.
  virtual Routine IeDead();
  // One hit of `value` (every caller passes 2); at zero health the death starts.
  virtual Routine TakeDame(int value);

  void EnableRagdoll();
  void DisableRagdoll();
  void GetRigi();                      // gathers `bones` again
  bool isRagdollActive() const { return activateRagdoll; }
  void OnBox();                        // every hit zone on layer 7
  void OffBox();                       // every hit zone on layer 3
  Routine ToggleAnimator(bool actv, float time);
  // Gathers bones, rotations, hit zones and the animator. The templates call it too,
  // so a fresh enemy started before its first frame already knows its parts.
  void GatherParts();

 protected:
  void UpdateRagdollBones();           // records the hips position and every bone's rotation
};

}  // namespace fl
