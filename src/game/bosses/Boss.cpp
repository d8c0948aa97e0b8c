// The boss base (see Boss.h): start, approach and strike, the damage of a plain
// boss, minions, shots, the collapse, the revive, and the steps the kinds share.
#include "game/bosses/Boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/ShooterStep.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitFeedback.h"
#include "game/player/Player.h"
#include "game/player/ShakeCamera.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float minScale = 30, maxScale = 40;
constexpr float fallKick = 3000;      // newton seconds per unit of the drawn kick direction
constexpr float winDelay = 2;         // seconds from the collapse to the win
constexpr float shotPush = 40;        // a plain boss shot flies at 40 units a second (mass 1)
constexpr float spacedShotGap = 0.3f; // seconds between the spaced shots of a skill
constexpr float minionReach = 999;    // a called minion attacks from any distance
constexpr int minionKinds = 5;        // minions are drawn from the first five enemy templates
constexpr int freedPerCall = 4;       // minion points every call frees
constexpr float xLimit = 5;           // the boss stays on the road
constexpr float sidestepTarget = 6;   // a sidestep heads past the limit, so it turns at ±4
constexpr float sidestepRate = 0.5f;  // lerp factor per second of the sidestep

bool StageIsWait() {
  const GameController* gc = GameController::ins;
  return !gc || gc->gs == GameStage::Wait;
}

// Minions and shots of a tier's volley.
struct Volley {
  int minions, shots;
};
Volley VolleyFor(Boss::LevelBoss tier) {
  switch (tier) {
    case Boss::LevelBoss::I: return {2, 1};
    case Boss::LevelBoss::II: return {3, 2};
    case Boss::LevelBoss::III: return {4, 3};
  }
  return {2, 1};
}
}  // namespace

void Boss::OnStart() {
  Enemy::OnStart();
  isMove = false;
  rb = GetComponent<Rigidbody>();
  if (rb) {
    rb->velocity = Vec3::zero;
    rb->angularVelocity = Vec3::zero;
  }
  transform->SetRotation(Quat::Euler(0, 180, 0));
  takeDame = false;
  const float s = Random::Range(minScale, maxScale);
  transform->localScale = Vector3(s, s, s);
  endAtk = false;
  isDead = false;
  if (anim) anim->Play("idle");
  stEnemy = StageEnemy::Idle;
  player = GameController::ins ? GameController::ins->player : nullptr;
}

// ---- approach and strike ----

void Boss::MoveToPlayer() { Approach(approachAhead); }

Routine Boss::AttackPlayer() {
  return Strike(strikeRange, [this] {
    if (anim) anim->Play("attack");
  });
}

void Boss::Approach(float ahead) {
  if (isDead || StageIsWait()) return;
  StartCoroutine(AttackPlayer());  // every call: the check runs each frame
  if (isMove || !player) return;
  isMove = true;
  DOMoveZ(transform, player->transform->position().z + ahead, duration).SetEase(Ease::Linear);
}

Routine Boss::Strike(float range, std::function<void()> landed) {
  if (!player || endAtk) co_return;
  if (std::fabs(transform->position().z - player->transform->position().z) >= range) co_return;
  DOMoveX(transform, player->transform->position().x, slideSeconds).OnComplete([this, landed] {
    endAtk = true;
    landed();
  });
  co_await Wait(slideSeconds);
  // Every frame of the slide starts a check like this one; only the first death
  // counts (a second would open the revive screen again), and a boss that fell
  // during its slide kills nobody.
  if (isDead || !player || player->isDead) co_return;
  StartPlayerDeath();
}

void Boss::StartPlayerDeath() {
  if (Log::Tracing()) {
    const Vector3 p = player->transform->position();
    Log::Trace("playerDeath", {{"cause", "strike"}, {"by", ClassName(*this)}, {"position", {p.x, p.y, p.z}}});
  }
  player->isDead = true;
  StartCoroutine(player->IeDead());  // owned by the boss
}

// ---- damage and the collapse ----

void Boss::TakeHealth(int value) {
  Healt -= static_cast<float>(value);
  if (Log::Tracing()) {
    const Vector3 p = transform->position();
    Log::Trace("hit", {{"class", ClassName(*this)}, {"damage", value}, {"Healt", std::max(0.0f, Healt)},
                       {"position", {p.x, p.y, p.z}}});
  }
}

Routine Boss::TakeDame(int value) {
  if (!isDead) {
    TakeHealth(value);
    if (Healt <= 0) {
      Healt = 0;
      StartCoroutine(IeDead());
    }
  }
  co_await NextFrame();
}

Routine Boss::IeDead() {
  if (GameController::ins) GameController::ins->gs = GameStage::Wait;
  Debug::Log("BossOveride");
  isDead = true;
  TraceBoss("bossDeath");
  if (auto* own = GetComponent<Animator>()) own->SetEnabled(false);
  EnableRagdoll();
  const float rx = Random::Range(-0.3f, 0.3f);
  const float ry = Random::Range(-0.3f, 0.3f);
  const float rz = Random::Range(0.1f, 0.3f);
  if (Rigidbody* hipsBody = hips ? hips->GetComponent<Rigidbody>() : nullptr)
    hipsBody->AddForce(Vector3(rx, ry, rz) * fallKick, ForceMode::Impulse);
  PlaySound("nhanvat_NamChet");
  HitFeedback::Kill();
  co_await Wait(winDelay);
  StartWinAfterFall();
}

void Boss::StartWinAfterFall() {
  GameController* gc = GameController::ins;
  if (!gc) return;
  if (gc->player) DOKill(gc->player->transform);
  gc->Win();
}

Routine Boss::Skill() { co_await NextFrame(); }

// ---- minions and shots ----

void Boss::Spawn(int qlt) {
  if (isDead) return;
  if (listPosEnemy2.size() < static_cast<size_t>(freedPerCall)) {
    Debug::LogWarning(gameObject->name + ": a minion call needs four points in listPosEnemy2");
    return;
  }
  listPosEnemy.insert(listPosEnemy.end(), listPosEnemy2.begin(), listPosEnemy2.begin() + freedPerCall);
  PlaySound("TrainerBattleMan");
  CreateaMaps* maps = CreateaMaps::ins;
  Pool* pool = ManagerPool::ins ? ManagerPool::ins->enemyPool : nullptr;
  if (!maps || !pool || maps->listPrefabsEnemy.size() < static_cast<size_t>(minionKinds)) {
    Debug::LogWarning(gameObject->name + ": no enemy pool or fewer than five enemy templates; no minions");
    return;
  }
  TraceBoss("minions", {{"count", qlt}});
  for (int n = 0; n < qlt; ++n) {
    if (listPosEnemy.empty()) {
      Debug::LogWarning(gameObject->name + ": no free minion point left");
      return;
    }
    const int i = Random::Range(0, static_cast<int>(listPosEnemy.size()));
    const int t = Random::Range(0, minionKinds);
    Transform* at = listPosEnemy[i];
    Transform* m = pool->Spawn(*maps->listPrefabsEnemy[t], at ? at->position() : transform->position(), Quat::identity);
    listPosEnemy.erase(listPosEnemy.begin() + i);
    auto* e = m->GetComponent<Enemy>();
    if (!e) {
      Debug::LogWarning(maps->listPrefabsEnemy[t]->name + " carries no Enemy");
      continue;
    }
    e->player = player;
    e->OnStart();
    e->rangeAtk = minionReach;
    maps->listEnemy.push_back(e);
  }
}

void Boss::SpawnBullet() { Shoot(shotPush, {0, 90, -90}); }

void Boss::Shoot(float push, Vector3 euler) {
  if (isDead) return;
  Pool* pool = ManagerPool::ins ? ManagerPool::ins->bulletPool : nullptr;
  if (!pool || !bullet || listBullet.size() < 4 || !player) {
    Debug::LogWarning(gameObject->name + ": no projectile, four muzzles, bullet pool or player to shoot with");
    return;
  }
  const int a = Random::Range(0, 4);
  PlaySound("canon_explode");
  const Vector3 muzzle = listBullet[a] ? listBullet[a]->position() : transform->position();
  const Quaternion turn = Quat::Euler(euler);
  // A boss's shot carries the boss that fired it (Bullet::enemy).
  if (Bullet* b = ShooterStep::ShootFrom(*this, *bullet, muzzle, &turn, push)) b->enemy = this;
}

void Boss::LevelVolley() {
  if (isDead) return;  // a dead boss calls no one and shoots nothing
  const Volley v = VolleyFor(level);
  TraceBoss("volley", {{"minions", v.minions}, {"shots", v.shots}});
  Spawn(v.minions);
  for (int i = 0; i < v.shots; ++i) SpawnBullet();
}

Routine Boss::SpacedVolley() {
  if (isDead) co_return;
  const Volley v = VolleyFor(level);
  TraceBoss("volley", {{"minions", v.minions}, {"shots", v.shots}});
  Spawn(v.minions);
  SpawnBullet();
  if (level == LevelBoss::I) co_return;
  co_await Wait(spacedShotGap);
  SpawnBullet();
  if (level == LevelBoss::III) SpawnBullet();
}

// ---- the revive ----

void Boss::Revive() {
  if (!player) player = GameController::ins ? GameController::ins->player : nullptr;
  if (!player) return;
  const Vector3 p = player->transform->position();
  if (transform->position().z - p.z > reviveFar) {
    endAtk = false;
    isMove = false;
    // The paused approach goes on; the next approach call adds a fresh one beside it.
    CreateaMaps* maps = CreateaMaps::ins;
    Enemy* listed = maps && !maps->listBoss.empty() ? maps->listBoss[0] : this;
    DOPlay(listed ? listed->transform : transform);
  } else {
    DOKill(transform);
    transform->SetPosition(Vector3(p.x, p.y, p.z + reviveAhead));
    endAtk = false;
    isMove = false;
    duration = reviveDuration;
    MoveToPlayer();
  }
  TraceBoss("bossRevive");
}

// ---- steps the kinds share ----

void Boss::TauntingStep() {
  if (isDead) return;
  MoveToPlayer();
  timeAct -= Time::deltaTime;
  ClampX();
  Move();
}

void Boss::StartWholeScale(int lo, int hi, const char* pose) {
  Boss::OnStart();
  const float s = static_cast<float>(Random::Range(lo, hi));  // replaces the real-valued scale
  transform->localScale = Vector3(s, s, s);
  isDead = false;
  if (pose && animator) animator->Play(pose);
  stEnemy = StageEnemy::Idle;
  player = GameController::ins ? GameController::ins->player : nullptr;
  rb = GetComponent<Rigidbody>();
}

void Boss::ClampX() {
  Vector3 at = transform->position();
  at.x = Mathf::Clamp(at.x, -xLimit, xLimit);
  transform->SetPosition(at);
}

void Boss::Sidestep(bool& moveLeft) {
  Vector3 at = transform->position();
  at.x = Mathf::Lerp(at.x, moveLeft ? -sidestepTarget : sidestepTarget, Time::deltaTime * sidestepRate);
  transform->SetPosition(at);
  if (at.x < -sidestepLimit || at.x > sidestepLimit) moveLeft = !moveLeft;
}

void Boss::TraceBoss(const char* kind, std::initializer_list<std::pair<const char*, nlohmann::json>> extra) const {
  if (!Log::Tracing()) return;
  nlohmann::json fields = nlohmann::json::object();
  for (const auto& [key, value] : extra) fields[key] = value;
  const Vector3 p = transform->position();
  fields["class"] = ClassName(*this);
  fields["Healt"] = Healt;
  fields["position"] = {p.x, p.y, p.z};
  Log::Trace(kind, fields);
}

void Boss::Shake(float amp, float time) {
  if (ShakeCamera::ins) ShakeCamera::ins->Shake(amp, time);
}

}  // namespace fl
