// Switching on the own box collider (see OnBox.h).
#include "game/level/OnBox.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace fl {

void OnBox::On() {
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

}  // namespace fl
