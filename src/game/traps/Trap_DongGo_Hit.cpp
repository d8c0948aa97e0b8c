// The log pile's hit zone (see Trap_DongGo_Hit.h).
#include "game/traps/Trap_DongGo_Hit.h"

#include "game/traps/Trap_DongGo.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace fl {

void Trap_DongGo_Hit::OnTriggerEnter(Collider& other) {
  if (!Trap::IsPunch(other)) return;
  if (auto* pile = GetComponentInParent<Trap_DongGo>()) pile->Hit();
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
}

}  // namespace fl
