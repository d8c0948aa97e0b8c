// The player's character: moves by itself from path point to path point along the
// track (gliding along a segment, jumping across wide gaps), dies on contact and
// continues after a revive. In a boss level it stands still.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/seq/Sequence.h"

namespace fl {

class Camera;
class ParticleSystem;

class Player : public Behaviour {
 public:
  // Movement and death.
  std::vector<Transform*> listPoints;  // path points of the current track, two per segment; filled by the builder
  int32_t pos = 0;                     // index in listPoints of the point being moved to
  float speed = 20;                    // units per second; scene data (see the player template)
  int32_t idCube = 0;                  // number of the segment the player is on or moving into
  bool isDead = false;
  float distance = 0;                  // how much of the track (along z) lies behind the player
  float baseDistance = 0;              // track length along z, first to last path point
  bool stopMove = false;               // state of the StopMove toggle
  GameObject* effectDead = nullptr;    // the death effect on the player; scene data

  // Attack: a released tap casts a ray from `main`; an enemy within reach along z
  // gets the left fist, which shoots out to `posAtk` and back.
  float rangeAttack = 120;             // reach along z; 120 when play starts from home
  GameObject* hand = nullptr;          // the equipped hand's copy on the player
  GameObject* boxTrai = nullptr;       // left fist (arm root), child 0 of the hand; carries an animator
  GameObject* boxPhai = nullptr;       // right fist, child 1 of the hand
  GameObject* hitBoxTrai = nullptr;    // the left fist's hit box object (first box collider under boxTrai)
  GameObject* hitBoxPhai = nullptr;    // the right fist's hit box object
  bool isAtkTrai = false;              // a left punch is running (0.25 s from its start)
  bool isAtkPhai = false;              // a right punch is running (0.6 s from its start)
  Vector3 posAtk{0, 0, 0};             // target of the next punch: the tapped zone's object minus (4.3, 6, 0)
  Transform* posTayTrai = nullptr;     // rest place of the left fist's root; scene data
  Transform* posTayPhai = nullptr;     // rest place of the right fist's root; scene data
  int ene = 1 << 7;                    // layer mask of the tap ray: hit zones that can be hit; scene data
  Camera* main = nullptr;              // the camera the tap ray starts from; scene data (null: Camera::main())
  float equalTime = 8;                 // speed divisor of the left punch, from the target's distance
  RaycastHit hitInfo;                  // the last tap's hit; a miss clears it
  ParticleSystem* particalTrai = nullptr;  // the fists' particles, handed over by a hand's authoring command
  ParticleSystem* particalPhai = nullptr;
  const Template* handDefault = nullptr;  // the hand worn when no hand list offers the stored index; scene data

  bool aimedPunch = false;            // the next left punch started by DamTrai has a target (a miss is a whiff)

  static constexpr float punchOut = 0.567f;     // seconds of the left fist's way out at equalTime 1
  static constexpr float rightPunchOut = 0.14175f;  // seconds out (and back) of the right fist
  static constexpr float leftLive = 0.25f;      // seconds the left hit box is live
  static constexpr float rightLive = 0.3f;      // seconds the right hit box is live (then as long idle)
  static constexpr float tapReach = 9999;       // units the tap ray looks
  static inline const Vector3 fistOffset{4.3f, 6, 0};  // a fist's hit box from its arm root, world units

  void Update() override;

  void OnStart();
  void Move2();
  void Move(int value);
  // The death sequence: the caller sets isDead and starts it on an object of its choice.
  Routine IeDead();
  void Continue();
  void StopMove();
  void CheckEnd();
  // Equips the hand the shop has selected (PopupShop::ins->idSelect).
  void SelectShop();
  // Equips the stored hand onto the player (before the first frame).
  void SelectShopOnStart();
  // Equips listHand[index]; the default hand when the list has no such hand.
  void EquipListHand(int index);
  // The equip steps: the previous hand destroyed, a copy of `handTemplate` made a
  // child of the player, the fists and hit boxes taken from it.
  void EquipHand(const Template& handTemplate);

  // The tap handling, the second half of Update.
  void TapAttack();
  void DamTrai();
  void DamPhai();
  Routine IEDamTrai();
  Routine IEDamPhai();
  void SoundDam();
  // equalTime from the signed distance along z to the tapped target (90 keeps it).
  static float EqualTimeFor(float d, float previous);

  // Move lengths: the leg from point value-1 to point value, in seconds at `speed`.
  float LegDuration(int value) const;
};

}  // namespace fl
