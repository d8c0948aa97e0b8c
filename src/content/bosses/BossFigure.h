// The jointed figure every skill boss is built on: the enemies' figure (bones with
// rigid bodies and ragdoll joints, a head and a chest hit zone) made two and a half
// times larger and heavier, with its own proportions, and an animator whose states
// pose it: "idle", "move", "attack", "rage", "rage1", "rage2", "hit1", "hit2".
#pragma once

#include "content/enemies/EnemyFigure.h"

namespace fl {

class Boss;

namespace BossFigureBuilder {
// Object units per figure unit: 2.5 times an enemy's, so a boss scaled 30..40
// stands 10..13 tall over the 4..5-unit minions it calls.
inline constexpr float modelScale = 0.2125f;

// How one kind stands and moves.
struct Build {
  Vector3 spineScale{1, 1, 1};  // a broad chest, a slim one
  Vector3 armScale{1, 1, 1};    // long or heavy arms
  Vector3 headScale{1, 1, 1};
  Vector3 legScale{1, 1, 1};
  float hunch = 0;              // degrees the back leans forward at rest
  float armsOut = 14;           // degrees the arms hang out from the sides at rest
  Transform* sway = nullptr;    // a tail or a cloud that sways about y while alive
  float swayDegrees = 12;
  Transform* spin = nullptr;    // something that turns about y all the time (a swirling cloud)
};

// The figure under `root`, its bones scaled as `b` says.
EnemyFigure Body(GameObject& root, const EnemyLook& look, const Build& b);
// The body collider, the root's rigid body, the animator with every state, four
// muzzles (both hands, the chest, the mouth) and four minion points fanned out in
// front; then the boss gathers its parts. `anim` is the same animator.
void Finish(GameObject& root, Boss& boss, const EnemyFigure& figure, const Build& b);
}  // namespace BossFigureBuilder

}  // namespace fl
