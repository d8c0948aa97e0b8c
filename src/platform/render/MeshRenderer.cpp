// Mesh renderers and blob shadows: a renderer is listed in the scene's RenderWorld
// while its object is active in the hierarchy; a shadow from its attachment until
// its object is freed.
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"

namespace fl {

MeshRenderer::~MeshRenderer() = default;

bool MeshRenderer::isVisible() const {
  return enabled && gameObject && gameObject->activeInHierarchy() && mesh && !mesh->indices.empty();
}

Aabb MeshRenderer::worldBounds() const {
  if (!mesh) return {transform->position(), transform->position()};
  return mesh->bounds().Transformed(transform->localToWorldMatrix());
}

void MeshRenderer::OnHierarchyActive(bool active) {
  RenderWorld& world = gameObject->scene().System<RenderWorld>();
  active ? world.Add(this) : world.Remove(this);
}
void MeshRenderer::OnBeforeDestroy() { gameObject->scene().System<RenderWorld>().Remove(this); }

BlobShadow::~BlobShadow() = default;

void BlobShadow::OnAttached() { gameObject->scene().System<RenderWorld>().shadows.push_back(this); }
void BlobShadow::OnBeforeDestroy() {
  auto& v = gameObject->scene().System<RenderWorld>().shadows;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace fl
