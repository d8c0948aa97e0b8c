// The base of the six boss kinds: an enemy that closes in on the player over a
// fixed time and, if still alive within reach, slides onto the player and kills it.
// Punches and punched-back shots wear it down; its kinds' skills call in minions and
// fire projectiles; at zero health it collapses and the level is won 2 s later.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"  // PlaySound
#include "game/enemies/Enemy.h"
#include "platform/scene/Template.h"

namespace fl {

class Boss : public Enemy {
 public:
  enum class LevelBoss : int32_t { I = 0, II = 1, III = 2 };
  enum class StageBoss : int32_t { Move = 0, Atk = 1, Closeness = 2 };

  const Template* bullet = nullptr;        // projectile template; scene data
  float fireRate = 1;                      // scene data, read by no step (docs/architecture.md)
  LevelBoss level = LevelBoss::I;          // tier, set by the builder
  StageBoss st = StageBoss::Move;          // what the boss is doing; its skills set it
  std::vector<Transform*> listBullet;      // muzzle points, at least four; scene data
  std::vector<Transform*> listPosEnemy;    // free minion spawn points; each minion uses one up
  std::vector<Transform*> listPosEnemy2;   // at least four points; every minion call frees its first four; scene data
  float timeAct = 0;                       // seconds of taunt cooldown; 5 after a taunt; first value scene data
  class Animator* anim = nullptr;          // animator of the boss model; scene data
  float duration = 20;                     // seconds of the approach tween; set by the builder, 8 by Revive
  bool endAtk = false;                     // the strike has landed
  bool takeDame = false;                   // the guarded damage step is in its 0.5 s lock
  bool isMove = false;                     // the approach tween has started

  static constexpr float approachAhead = 15;  // units in front of the player the approach ends
  static constexpr float strikeRange = 18;    // units along z within which the boss strikes
  static constexpr float slideSeconds = 0.5f; // the sideways slide onto the player
  static constexpr float hitLock = 0.5f;      // seconds a guarded hit locks out the next
  static constexpr float tauntCooldown = 5;   // seconds between taunts
  static constexpr float sidestepLimit = 4;   // |x| past which a sidestep turns back
  static constexpr float reviveFar = 25;      // a revive farther than this resumes the approach
  static constexpr float reviveAhead = 70;    // a revive nearer restarts the approach from here
  static constexpr float reviveDuration = 8;  // seconds of that restarted approach

  // Enemy's start, then the boss's own: no approach yet, upright, its own scale.
  void OnStart() override;
  // Starts the strike check and, once, the approach tween.
  virtual void MoveToPlayer();
  // Within reach and not yet landed: the slide onto the player, then its death.
  virtual Routine AttackPlayer();
  // A plain boss's damage: health only, no lock and no skill (every kind replaces it).
  Routine TakeDame(int value) override;
  // Waits one frame; each kind has its own.
  virtual Routine Skill();
  // Calls `qlt` minions onto free spawn points.
  virtual void Spawn(int qlt);
  // One projectile from a random muzzle at the player.
  virtual void SpawnBullet();
  // The collapse: stage Wait, "BossOveride", ragdoll thrown, and the win 2 s later.
  Routine IeDead() override;

  // After the player's revive: a far boss resumes its approach, a near one starts
  // again 70 ahead with an 8 s approach.
  void Revive();

 protected:
  // What a kind's guarded damage step does beyond the common steps.
  struct HitRules {
    const char* skillSound = nullptr;     // played when a skill fires; none when null
    std::function<Routine()> skill;       // the skill sequence; empty: the kind's Skill()
    std::function<void()> afterTake;      // right after the health is taken (the blink count)
    std::function<void()> taunt;          // the taunt's animation and sound; none when empty
    std::function<void()> afterHealth;    // after the health check (the centipede's turn)
  };
  // The guarded damage step every kind shares: a lost hit during the 0.5 s lock, a
  // skill when `hpTake` reaches `threshold`, a taunt at most every 5 s, the death at 0.
  template <class Counter>
  Routine GuardedDamage(int value, Counter& hpTake, Counter threshold, HitRules rules);

  // The approach and strike with the kind's distances; `landed` plays the strike pose.
  void Approach(float ahead);
  Routine Strike(float range, std::function<void()> landed);
  // The per-frame step of the kinds that count their taunt cooldown down: the
  // approach, the cooldown, x kept on the road, and their (empty) Move.
  void TauntingStep();
  // The start of the kinds with a whole-number scale: Boss's start, then a scale
  // drawn from [lo, hi), alive, `pose` on the own animator (none when null), and
  // the player and own body taken again.
  void StartWholeScale(int lo, int hi, const char* pose);
  // The kinds' per-frame steps: x kept within [-5, 5], and the sidestep toward ±6.
  void ClampX();
  void Sidestep(bool& moveLeft);
  // `Spawn(n)` then `k` shots, n and k by tier (I 2/1, II 3/2, III 4/3).
  void LevelVolley();
  // The same minions, with the shots of tiers II and III spaced 0.3 s apart.
  Routine SpacedVolley();
  // The shot with the kind's push and turn (the base: ×40, Euler (0, 90, −90)).
  void Shoot(float push, Vector3 euler);
  // A trace record about this boss (skills, minion calls, volleys, blinks, ...). The
  // fields are numbers, which a json value holds without the heap; the record itself
  // is built only when tracing.
  void TraceBoss(const char* kind, std::initializer_list<std::pair<const char*, nlohmann::json>> fields = {}) const;
  static void Shake(float amp, float time);
  void StartPlayerDeath();
  void TakeHealth(int value);  // the accepted hit: health and its trace

 private:
  void StartWinAfterFall();
};

template <class Counter>
Routine Boss::GuardedDamage(int value, Counter& hpTake, Counter threshold, HitRules rules) {
  if (isDead || takeDame) co_return;  // the hit is lost and costs nothing
  takeDame = true;
  TakeHealth(value);
  hpTake += static_cast<Counter>(value);
  if (rules.afterTake) rules.afterTake();
  if (hpTake >= threshold) {
    if (rules.skillSound) PlaySound(rules.skillSound);
    StartCoroutine(rules.skill ? rules.skill() : Skill());
    hpTake = 0;
  }
  if (rules.taunt && timeAct <= 0 && Healt > 0) {
    rules.taunt();
    timeAct = tauntCooldown;
  }
  if (Healt <= 0) {
    Healt = 0;
    StartCoroutine(IeDead());
  }
  if (rules.afterHealth) rules.afterHealth();
  co_await Wait(hitLock);
  takeDame = false;
}

}  // namespace fl
