// Static batching of a building's parts (see StaticBatch.h).
#include "game/level/StaticBatch.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {
const char* const batchName = "StaticBatch";  // the child that holds the merged renderers
}

// Works in two passes: the first groups drawable parts by material and changes nothing, the second
// builds the merged renderers on one child. That child's name marks the object as done, so a
// repeat call returns 0 at once.
int CombineStaticMeshes(GameObject& root) {
  for (Transform* child : root.transform->children())
    if (child->gameObject->name == batchName) return 0;  // already merged

  // Placing parts relative to the root keeps the building's own world position out of the merged
  // mesh.
  const Matrix4 toRoot = root.transform->worldToLocalMatrix();
  std::map<Material*, std::vector<Mesh::Part>> groups;
  std::map<Material*, std::shared_ptr<Material>> materials;
  std::map<Material*, std::vector<MeshRenderer*>> sources;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->enabled || !r->mesh) continue;
    groups[r->material.get()].push_back({r->mesh, toRoot * r->transform->localToWorldMatrix(), Color{}});
    materials[r->material.get()] = r->material;
    sources[r->material.get()].push_back(r);
  }
  int folded = 0;
  GameObject* holder = nullptr;
  for (auto& [key, parts] : groups) {
    // Three brick parts and one glass part return 3; the glass renderer goes on drawing by itself.
    if (parts.size() < 2) continue;  // one part is already one draw
    if (!holder) holder = root.scene().CreateGameObject(batchName, root.transform);
    holder->AddComponent<MeshRenderer>(Mesh::Merge(parts), materials[key]);
    // Left enabled, the sources would be drawn a second time along with the merged mesh.
    for (MeshRenderer* r : sources[key]) r->enabled = false;
    folded += static_cast<int>(parts.size());
  }
  return folded;
}

}  // namespace fl
