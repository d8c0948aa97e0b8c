// Mesh renderers and blob shadows: they enter the scene's RenderWorld when attached
// and leave it when their object is freed.
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"

namespace fl {

MeshRenderer::~MeshRenderer() = default;

bool MeshRenderer::isVisible() const {
  return enabled && mesh && !mesh->indices.empty() && gameObject && gameObject->activeInHierarchy();
}

Aabb MeshRenderer::worldBounds() const {
  if (!mesh) return {transform->position(), transform->position()};
  return mesh->bounds().Transformed(transform->localToWorldMatrix());
}

void MeshRenderer::OnAttached() { gameObject->scene().System<RenderWorld>().Add(this); }
void MeshRenderer::OnBeforeDestroy() { gameObject->scene().System<RenderWorld>().Remove(this); }

BlobShadow::~BlobShadow() = default;

void BlobShadow::OnAttached() { gameObject->scene().System<RenderWorld>().shadows.push_back(this); }
void BlobShadow::OnBeforeDestroy() {
  auto& v = gameObject->scene().System<RenderWorld>().shadows;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace fl
