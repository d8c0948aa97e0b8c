// The physical side of the level's templates: trigger and solid boxes, tagged and
// layered by what they are.
#pragma once

#include "content/level/LevelShapes.h"

namespace fl {

class BoxCollider;

// A trigger box on `object` tagged `tag` ("Trap", "Respawn", ...), in its local units.
BoxCollider* AddTriggerBox(GameObject& object, const char* tag, Vector3 center, Vector3 size);
// A solid box on `object` tagged `tag` ("Ground").
BoxCollider* AddSolidBox(GameObject& object, const char* tag, Vector3 center, Vector3 size);

}  // namespace fl
