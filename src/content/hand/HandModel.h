// The 3D model of a hand: a pair of arms built as every hand is at run time (child
// 0 the left arm, child 1 the right, each with an animator holding "attack2" and a
// "NamDam" trigger box on the fists' layer at the punch point), each glove in its
// look's colours with its trim on the side the play camera sees.
#pragma once

#include <memory>
#include <string>

#include "content/hand/HandLooks.h"
#include "platform/core/Math.h"

namespace fl {

struct Template;

// Where the arms rest in the player's space; filled when the play camera is known,
// read when a copy of a hand is built (which is after that).
struct HandRest {
  Vector3 trai{-3, -4, 2};
  Vector3 phai{3, -4, 2};
};

// A template named `name` that builds the two arms of `look` at `rest`.
Template MakeHandTemplate(const std::string& name, const HandLook& look, std::shared_ptr<const HandRest> rest);

}  // namespace fl
