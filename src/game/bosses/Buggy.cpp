// The display buggy (see Buggy.h).
#include "game/bosses/Buggy.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
// Two timed routines swap one object for the other, each keeping the split form active while its
// animation plays.
constexpr float rejoinSeconds = 0.33f;
constexpr float splitSeconds = 0.333f;
}  // namespace

Routine Buggy::Hop() {
  if (b2) b2->Play("regroup1");
  co_await Wait(rejoinSeconds);
  if (b1) b1->Play("move");
  // The swap waits until the 0.33 s rejoin has played on buggy2.
  if (buggy1) buggy1->SetActive(true);
  if (buggy2) buggy2->SetActive(false);
}

Routine Buggy::Tach() {
  if (buggy1) buggy1->SetActive(false);
  if (buggy2) buggy2->SetActive(true);
  if (b2) b2->Play("segment");
  co_await Wait(splitSeconds);
}

}  // namespace fl
