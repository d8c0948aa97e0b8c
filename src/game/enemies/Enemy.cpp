// The enemy base: gathering its parts, its start, the ragdoll switch and the hit
// zones' layers (see Enemy.h).
#include "game/enemies/Enemy.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/HitEnemy.h"
#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitFeedback.h"
#include "game/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
// Readies a pooled opponent, takes the fists' hits and runs its fall. A fist entering a zone
// starts TakeDame, and at zero health that starts IeDead, which switches the zones off and hands
// the bones to physics. GatherParts has to run before OnStart, because OnBox walks the gathered
// zones and DisableRagdoll needs the animator. The flag activateRagdoll decides who moves the
// bones: FixedUpdate while it is false, physics while it is true.
constexpr float minScale = 30, maxScale = 40;
const char* const noAnimator = "There's no Animator component assigned.";
// The seven screams, drawn uniformly (the sound set has no sixth one).
const char* const screams[] = {"screams1", "screams2", "screams3", "screams4", "screams5", "screams7", "screams8"};
const char* const hitSounds[] = {"hit1", "hit2", "hit3"};
constexpr float slamDelay = 0.5f;  // seconds between the kick up and the slam down

}  // namespace

void Enemy::GatherParts() {
  GetRigi();
  // Sized from the bones, so GetRigi comes first. Gathering again also wipes any recorded pose
  // back to zeros.
  rotations.assign(bones.size(), Quaternion(0, 0, 0, 0));
  layerOff = gameObject->GetComponentsInChildren<HitEnemy>();
  animator = GetComponent<Animator>();
}

void Enemy::Start() { GatherParts(); }

void Enemy::GetRigi() { bones = gameObject->GetComponentsInChildren<Rigidbody>(true); }

// Undoes what IeDead did to the last use: ragdoll, zones, body collider, animator and the dead
// flag.
void Enemy::OnStart() {
  DisableRagdoll();
  OnBox();
  if (mainCol) mainCol->SetEnabled(true);
  rb = GetComponent<Rigidbody>();
  // A tween left from the last use, such as Enemy_VoSi's approach, would go on dragging the reused
  // enemy.
  DOKill(transform);
  if (rb) rb->velocity = Vec3::zero;
  transform->SetRotation(Quat::Euler(0, 180, 0));  // faces back along the track, toward the player
  if (rb) rb->angularVelocity = Vec3::zero;
  scl = Random::Range(minScale, maxScale);
  transform->localScale = Vector3(scl, scl, scl);
  // DisableRagdoll switches the animator on only in a later frame; here it is on before "idle" is
  // played.
  if (auto* own = GetComponent<Animator>()) own->SetEnabled(true);
  rangeAtk = 100;
  Healt = baseHealt;
  if (animator) animator->Play("idle");
  stEnemy = StageEnemy::Idle;
  player = GameController::ins ? GameController::ins->player : nullptr;
  isDead = false;
}

Routine Enemy::OnStart2() {
  co_await Wait(1);
  transform->SetRotation(Quat::Euler(0, 180, 0));
  const float s = Random::Range(10.0f, 15.0f);
  transform->localScale = Vector3(s, s, s);
}

Routine Enemy::TakeDame(int value) {
  // Keeps IeDead from starting twice when one fist enters two zones and the first hit already
  // kills.
  if (isDead) co_return;
  // With baseHealt 5 and hits of 2, health runs 5, 3, 1, then -1, which is stored as 0 and starts
  // the death.
  Healt -= static_cast<float>(value);
  if (Log::Tracing()) {
    const Vector3 p = transform->position();
    Log::Trace("hit", {{"class", ClassName(*this)}, {"damage", value}, {"Healt", std::max(0.0f, Healt)},
                       {"position", {p.x, p.y, p.z}}});
  }
  if (Healt <= 0) {
    Healt = 0;
    StartCoroutine(IeDead());  // its first step marks the enemy dead before anything else can hit
  }
  co_await NextFrame();
}

Routine Enemy::IeDead() {
  isDead = true;
  if (Log::Tracing()) {
    const Vector3 p = transform->position();
    Log::Trace("enemyDeath", {{"class", ClassName(*this)}, {"position", {p.x, p.y, p.z}}});
  }
  OffBox();
  if (mainCol) mainCol->SetEnabled(false);
  if (auto* own = GetComponent<Animator>()) own->SetEnabled(false);
  // Comes before the kick, since a kinematic body does not respond to forces.
  EnableRagdoll();
  Rigidbody* hipsBody = hips ? hips->GetComponent<Rigidbody>() : nullptr;
  const float a = Random::Range(-0.3f, 0.3f);
  const float b = Random::Range(0.1f, 0.5f);
  const float c = Random::Range(0.1f, 0.3f);
  // Draws of 0.2, 0.3 and 0.1 give an impulse of (600, 900, 300).
  if (hipsBody) hipsBody->AddForce(Vector3(a, b, c) * deathKick, ForceMode::Impulse);  // up and away from the player
  PlaySound(screams[Random::Range(0, 7)]);
  HitFeedback::Kill();  // with the scream
  co_await Wait(slamDelay);
  // The slam of 2000 outweighs even the strongest upward kick, 0.5 * 3000 = 1500.
  if (hipsBody) hipsBody->AddForce(Vector3(0, -deathSlam, 0), ForceMode::Impulse);
}

void Enemy::FixedUpdate() {
  if (activateRagdoll) return;
  const float dt = Time::fixedDeltaTime;
  // Starts at 1 because bone 0 is the enemy's own body, which must not be posed as a limb.
  for (size_t i = 1; i < bones.size(); ++i) {
    Rigidbody* bone = bones[i];
    if (!bone) continue;
    // Takes the bones back from physics after a fall; DisableRagdoll itself only clears the flag.
    if (!bone->isKinematic) bone->isKinematic = true;
    // An all-zero stored rotation blends to the bone's own rotation: unchanged.
    const Quaternion stored = i < rotations.size() ? rotations[i] : Quaternion(0, 0, 0, 0);
    // At rotationSpeed 3 and a step of 0.02 s, each step covers 0.06 of the way.
    bone->transform->SetRotation(Quat::Lerp(bone->transform->rotation(), stored, dt * rotationSpeed));
    // Runs once per bone, so ten bones at 0.33 move the hips up to 3.3 units per second.
    if (hips) hips->SetPosition(Vec3::MoveTowards(hips->position(), hipsPosition, dt * movementSpeed));
  }
}

void Enemy::UpdateRagdollBones() {
  const Vector3 own = transform->position();
  // The hips are drawn back over the enemy's own x and z but keep their present height.
  hipsPosition = Vector3(own.x, hips ? hips->position().y : own.y, own.z);
  if (rotations.size() < bones.size()) rotations.resize(bones.size(), Quaternion(0, 0, 0, 0));
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i]) rotations[i] = bones[i]->transform->rotation();
}

void Enemy::EnableRagdoll() {
  // Records the pose before physics moves the bones; FixedUpdate eases toward it once the ragdoll
  // is off again.
  UpdateRagdollBones();
  activateRagdoll = true;
  for (Rigidbody* b : bones)
    if (b && b->isKinematic) b->isKinematic = false;
  if (animator)
    StartCoroutine(ToggleAnimator(false, 0));
  else
    Debug::LogWarning(noAnimator);
}

void Enemy::DisableRagdoll() {
  activateRagdoll = false;
  if (animator)
    StartCoroutine(ToggleAnimator(true, 0));
  else
    Debug::LogWarning(noAnimator);
}

Routine Enemy::ToggleAnimator(bool actv, float time) {
  co_await Wait(time);  // a wait of 0 still ends on a later frame
  if (animator) animator->SetEnabled(actv);
}

// Zones are switched by layer alone; their colliders stay enabled.
void Enemy::OnBox() {
  for (HitEnemy* zone : layerOff)
    if (zone) zone->gameObject->layer = hitLayer;
}

void Enemy::OffBox() {
  for (HitEnemy* zone : layerOff)
    if (zone) zone->gameObject->layer = offLayer;
}

void HitEnemy::Awake() { enemy = GetComponentInParent<Enemy>(); }

void HitEnemy::OnTriggerEnter(Collider& other) {
  if (!enemy || enemy->isDead) return;
  if (GameController::ins && GameController::ins->player && GameController::ins->player->isDead) return;
  if (!other.CompareTag("NamDam")) return;
  PlaySound(hitSounds[Random::Range(0, 3)]);
  // The spark shows where the fist met the zone, and the figure flashes with the sound.
  const Collider* zone = GetComponent<Collider>();
  // Comes before the damage, so on a killing hit this feedback precedes the one IeDead gives.
  HitFeedback::Landed(*enemy, zone ? HitFeedback::ContactPoint(*zone, other) : transform->position());
  StartCoroutine(enemy->TakeDame(2));
}

}  // namespace fl
