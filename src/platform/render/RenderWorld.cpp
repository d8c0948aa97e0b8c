// Culling and batching of the scene's mesh renderers.
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <map>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace fl {

void RenderWorld::Add(MeshRenderer* r) {
  r->slot_ = static_cast<int>(renderers.size());
  renderers.push_back(r);
}

void RenderWorld::Remove(MeshRenderer* r) {
  const int slot = r->slot_;
  if (slot < 0 || slot >= static_cast<int>(renderers.size()) || renderers[slot] != r) return;
  renderers[slot] = renderers.back();
  renderers[slot]->slot_ = slot;
  renderers.pop_back();
  r->slot_ = -1;
}

int RenderWorld::CollectBatches(const Camera& camera, std::vector<DrawBatch>& out) const {
  out.clear();
  const Frustum frustum = camera.frustum();
  // Batches by (mesh id, material) in first-seen order.
  std::map<std::pair<uint64_t, const Material*>, size_t> index;
  int culled = 0;
  for (MeshRenderer* r : renderers) {
    if (!r->isVisible()) continue;
    const Matrix4 world = r->transform->localToWorldMatrix();
    if (!frustum.Intersects(r->mesh->bounds().Transformed(world))) {
      ++culled;
      continue;
    }
    auto key = std::make_pair(r->mesh->id(), static_cast<const Material*>(r->material.get()));
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, out.size()).first;
      out.push_back({r->mesh, r->material, {}});
    }
    out[it->second].instances.push_back(world);
  }
  std::stable_partition(out.begin(), out.end(),
                        [](const DrawBatch& b) { return !b.material || b.material->color.a >= 1.0f; });
  return culled;
}

}  // namespace fl
