// Colliders of the level's templates (see LevelBodies.h).
#include "content/level/LevelBodies.h"

#include "content/Layers.h"
#include "platform/physics/Collider.h"

namespace fl {

BoxCollider* AddTriggerBox(GameObject& object, const char* tag, Vector3 center, Vector3 size) {
  BoxCollider* box = AddSolidBox(object, tag, center, size);
  box->isTrigger = true;
  return box;
}

BoxCollider* AddSolidBox(GameObject& object, const char* tag, Vector3 center, Vector3 size) {
  object.tag = tag;
  object.layer = Layers::ForTag(tag);  // the collision matrix decides what it meets
  auto* box = object.AddComponent<BoxCollider>();
  box->center = center;
  box->size = size;
  return box;
}

}  // namespace fl
