// The per-frame step the five shooting kinds share, and the two ways they let a
// projectile go: shot from the muzzle, or thrown from the hand.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/Template.h"
#include "platform/seq/Sequence.h"

namespace fl {

class Bullet;
class Enemy;
class Transform;

struct ShooterStep {
  // Counts the cooldown down, turns the enemy toward the player and starts `ban`
  // once the player is less than `rangeAtk` behind it along z and the cooldown is
  // negative. A dead enemy only cancels its running attack (`running`) and drops
  // what that attack held in its hand.
  static void Update(Enemy& enemy, SequenceHandle& running, const std::function<Routine()>& ban);

  // Takes `bullet` from the bullet pool at the muzzle with no rotation, starts it,
  // aims it at the player and pushes it by the aim clamped to 1, times `push`.
  static Bullet* Shoot(Enemy& enemy, const Template* bullet, float push);
  // The same from any `muzzle` (a boss's), the shot turned to `turn` once started
  // when one is given.
  static Bullet* ShootFrom(Enemy& enemy, const Template& bullet, Vector3 muzzle, const Quaternion* turn, float push);

  // Takes a barrel from the bullet pool into the hand (`posBullet`) and starts it.
  static Bullet* TakeIntoHand(Enemy& enemy, const Template* bullet);
  // Lets the barrel go: under the bullet pool's group, pushed by (aim + up x lift) x k,
  // with k = rangeAtk / 5 clamped to [min, max]. False when the barrel was taken
  // back while in the hand (nothing to throw).
  static bool Throw(Enemy& enemy, Bullet* barrel, float lift, float min, float max);
  // A thrower knocked out with barrels in its hand lets them fall where they are:
  // under the bullet pool's group, their colliders on, harmless, without a push;
  // the ground takes them back as it takes every barrel.
  static void Drop(Enemy& enemy);

  // A "shot" trace record: who let which projectile go, and where.
  static void TraceShot(const Enemy& enemy, const Bullet& shot);

  // The player's position, or the enemy's own when it has no player.
  static Vector3 PlayerPosition(const Enemy& enemy);
};

}  // namespace fl
