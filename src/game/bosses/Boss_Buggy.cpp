// The buggy boss (see Boss_Buggy.h).
#include "game/bosses/Boss_Buggy.h"

#include "game/flow/GameController.h"
#include "game/player/HitFeedback.h"
#include "game/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float splitSeconds = 1;       // the pieces hang apart before the volley
constexpr float rejoinSeconds = 0.33f;  // the pieces fly back together
constexpr float fallSeconds = 0.5f;     // the tip-over
constexpr float fallSpin = 60;          // degrees per unit of the drawn spin
constexpr float winDelay = 2;

void Show(GameObject* form, bool shown) {
  if (form) form->SetActive(shown);
}
void PlayOn(Animator* a, const char* state) {
  if (a) a->Play(state);
}
}  // namespace

// Undoes what IeDead left behind, since a pooled buggy comes back with its rigidbody loose, its
// animators off and isDead set.
void Boss_Buggy::OnStart() {
  DisableRagdoll();
  takeDame = false;
  isMove = false;
  rb = GetComponent<Rigidbody>();
  if (rb) {
    rb->isKinematic = true;  // the fall of its last fight let it fly free
    rb->velocity = Vec3::zero;
    rb->angularVelocity = Vec3::zero;
  }
  transform->SetRotation(Quat::Euler(0, 180, 0));
  // The fall tipped the bodies over; a pooled buggy stands up again.
  if (body) body->localRotation = Quat::identity;
  if (body2) body2->localRotation = Quat::identity;
  isDead = false;
  Healt = baseHealt;
  stEnemy = StageEnemy::Idle;
  const float s = static_cast<float>(Random::Range(30, 40));
  transform->localScale = Vector3(s, s, s);
  player = GameController::ins ? GameController::ins->player : nullptr;
  if (b1) b1->SetEnabled(true);
  if (b2) b2->SetEnabled(true);
  Show(buggy1, true);
  Show(buggy2, false);
}

// The clamp follows the approach, so x is back within [-5, 5] before the weave decides its next
// sidestep.
void Boss_Buggy::Update() {
  if (isDead) return;
  MoveToPlayer();
  ClampX();
  Movement();
  Move();
}

void Boss_Buggy::MoveToPlayer() { Approach(buggyAhead); }

// Both animators get the pose because the strike may land while either form is showing.
Routine Boss_Buggy::AttackPlayer() {
  return Strike(buggyStrike, [this] {
    PlayOn(b1, "attack");
    PlayOn(b2, "attack");
  });
}

void Boss_Buggy::Movement() {
  const GameController* gc = GameController::ins;
  if (!gc || gc->gs == GameStage::Wait || isDead) return;
  Sidestep(moveLeft);
}

// Hits of 2 bring hpTake to 2, 4, 6, 8, then 10, which starts Tach and resets the count to 0.
// GuardedDamage starts the split before its death check, so a killing hit can also begin one.
Routine Boss_Buggy::TakeDame(int value) {
  HitRules rules;
  rules.skillSound = "rex_roar";
  rules.skill = [this] { return Tach(); };
  rules.taunt = [this] {
    PlayOn(b1, "regroup2");
    PlaySound("laugh");
  };
  return GuardedDamage<int32_t>(value, hpTake, splitAt, std::move(rules));
}

Routine Boss_Buggy::Tach() {
  if (isDead) co_return;
  st = StageBoss::Atk;
  Show(buggy1, false);
  Show(buggy2, true);
  PlaySound("hold");
  Shake(5, 1);
  PlayOn(b2, "segment");
  TraceBoss("split");
  co_await Wait(splitSeconds);
  // The buggy keeps its own table instead of LevelVolley: tier III calls 3 minions with 2 shots,
  // where the shared volley has 4 and 3.
  switch (level) {
    case LevelBoss::I:
      Spawn(1);
      SpawnBullet();
      break;
    case LevelBoss::II:
      Spawn(2);
      SpawnBullet();
      SpawnBullet();
      break;
    case LevelBoss::III:
      Spawn(3);
      SpawnBullet();
      SpawnBullet();
      break;
  }
  StartCoroutine(Hop());
  takeDame = false;
  st = StageBoss::Move;
}

Routine Boss_Buggy::Hop() {
  // A boss that died during the split's 1 s wait stops here, so it isn't healed after its death.
  if (isDead) co_return;
  // There is no cap at baseHealt. A full cycle of five hits of 2 costs the boss 10 and returns 2,
  // a net loss of 8.
  Healt += heal;
  PlayOn(b2, "regroup1");
  PlaySound("laugh");
  TraceBoss("heal", {{"amount", heal}});
  co_await Wait(rejoinSeconds);
  Show(buggy1, true);
  Show(buggy2, false);
  takeDame = false;
}

Routine Boss_Buggy::IeDead() {
  GameController* gc = GameController::ins;
  if (gc) gc->gs = GameStage::Wait;
  Debug::Log("BossOveride");
  // From here GuardedDamage drops further hits and Update returns early, so no new approach or
  // weave step disturbs the fall.
  isDead = true;
  TraceBoss("bossDeath");
  if (b1) b1->SetEnabled(false);
  if (b2) b2->SetEnabled(false);
  PlaySound("ugh1");
  HitFeedback::Kill();
  // The approach and the weave stop where it falls, so the throw is not undone.
  DOKill(transform);
  // Read once, before the tweens start: a buggy facing (0, 180, 0) tips its bodies to (90, 180,
  // 0).
  const Vector3 tipped = transform->eulerAngles() + Vector3(90, 0, 0);
  if (body) DORotate(body, tipped, fallSeconds);
  if (body2) DORotate(body2, tipped, fallSeconds);
  // Must come after the DOKill on this transform, which would otherwise end this spin too.
  DORotate(transform, Random::insideUnitSphere() * fallSpin, fallSeconds);
  const int push = Random::Range(90, 150);
  if (rb) {
    rb->isKinematic = false;  // a kinematic body ignores the throw
    rb->AddForce(Vector3(0, 0, 1) * static_cast<float>(push), ForceMode::Impulse);
  }
  if (gc && gc->player) DOKill(gc->player->transform);
  co_await Wait(winDelay);
  // The controller is looked up again because it may have gone during the 2 s wait.
  if (GameController::ins) GameController::ins->Win();
}

}  // namespace fl
