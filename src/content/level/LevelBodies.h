// The physical side of the level's templates: body colliders with their tags,
// rigid bodies and the figures' animators.
#pragma once

#include "content/level/FigureParts.h"

namespace fl {

class Enemy;
class BoxCollider;

// Body collider tagged "Enemy" around the figure (the enemy's `mainCol`), a kinematic
// rigid body (figures stand still until a ragdoll takes over), an animator with
// "idle" and "attack", then the enemy gathers its parts.
void AddFigureBody(GameObject& root, Enemy& enemy, const Figure& figure, float modelScale);
// A trigger box on `object` tagged `tag` ("Trap", "Respawn", ...), in its local units.
BoxCollider* AddTriggerBox(GameObject& object, const char* tag, Vector3 center, Vector3 size);
// A solid box on `object` tagged `tag` ("Ground").
BoxCollider* AddSolidBox(GameObject& object, const char* tag, Vector3 center, Vector3 size);

}  // namespace fl
