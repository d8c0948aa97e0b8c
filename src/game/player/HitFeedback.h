// What a blow feels like beyond its sound: the struck figure flashes and a spark
// shows where the fist met it; a strong hit (a kill, a punched-back shot) jolts
// the view; a kill gives the phone a short buzz; a punch that meets nothing, or
// a tap on a target out of reach, shows a whiff of air where the fist gave out.
#pragma once

#include "platform/core/Math.h"

namespace fl {

class Collider;
class Enemy;

namespace HitFeedback {
inline constexpr float joltGain = 1.6f;     // the view's noise gain for a strong hit (a boss's blow is 5)
inline constexpr float joltTime = 0.18f;    // seconds: a knock, not a quake
inline constexpr int killBuzz = 40;         // milliseconds: felt, not a death's full 300

// Where a fist's box met a hit zone: the middle of where their boxes overlap
// (the zone's centre when they do not).
Vector3 ContactPoint(const Collider& zone, const Collider& fist);
// A punch landed on `target` at `contact`: its flash and the spark.
void Landed(Enemy& target, Vector3 contact);
// A strong hit: the jolt of the view, which leaves a heavier shake running.
void Strong();
// A kill: the jolt and, when vibration is on, the short buzz.
void Kill();
// A punch that met nothing, or fell short of its target, at `where`.
void Whiff(Vector3 where);
}  // namespace HitFeedback

}  // namespace fl
