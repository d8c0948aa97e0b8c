// The directional light.
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"

namespace fl {

Light::~Light() = default;

Vector3 Light::direction() const { return transform->forward(); }

Light* Light::Active() {
  Scene* scene = Scene::Current();
  RenderWorld* world = scene ? scene->FindSystem<RenderWorld>() : nullptr;
  if (!world) return nullptr;
  // Lights are kept in attach order: of two usable lights the earlier one wins, and the other
  // takes over once the first is disabled or its object deactivated.
  for (Light* l : world->lights)
    if (l->enabled && l->gameObject->activeInHierarchy()) return l;
  return nullptr;
}

void Light::OnAttached() { gameObject->scene().System<RenderWorld>().lights.push_back(this); }
// Takes the raw pointer out before the light is freed, because Active() dereferences every entry
// it visits.
void Light::OnBeforeDestroy() {
  auto& v = gameObject->scene().System<RenderWorld>().lights;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace fl
