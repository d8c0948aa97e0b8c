// The sand storm's funnel (see SandStom.h).
#include "game/traps/SandStom.h"

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace fl {

void SandStom::Update() { transform->Rotate(Vector3(0, 0, spin * Time::deltaTime)); }

}  // namespace fl
