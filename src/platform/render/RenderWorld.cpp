// Culling and batching of the scene's mesh renderers.
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
// From a point to the nearest point of a box (0 inside it).
float DistanceSquared(Vector3 p, const Aabb& box) {
  const Vector3 d = glm::max(glm::max(box.min - p, p - box.max), Vector3(0.0f));
  return glm::dot(d, d);
}

// From a point to the farthest corner of a box.
float FarthestSquared(Vector3 p, const Aabb& box) {
  const Vector3 d = glm::max(glm::abs(box.min - p), glm::abs(p - box.max));
  return glm::dot(d, d);
}
}  // namespace

void RenderWorld::Add(MeshRenderer* r) {
  if (r->slot_ >= 0) return;  // listed already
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

DrawBatch& RenderWorld::BatchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                                 std::vector<DrawBatch>& out) const {
  // Open addressing over (mesh id, material); slots of an older generation are free.
  const uint64_t id = mesh->id();
  const Material* key = material.get();
  size_t h = (id * 0x9e3779b97f4a7c15ull ^ reinterpret_cast<uintptr_t>(key)) & (slots_.size() - 1);
  for (;; h = (h + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[h];
    if (slot.generation != generation_) {
      slot = {generation_, id, key, out.size()};
      if (spare_.empty()) {
        out.emplace_back();
      } else {
        out.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      out.back().mesh = mesh;
      out.back().material = material;
      return out.back();
    }
    if (slot.mesh == id && slot.material == key) return out[slot.batch];
  }
}

int RenderWorld::CollectBatches(const Camera& camera, std::vector<DrawBatch>& out) const {
  // Last frame's batches keep their lists' room for this one.
  for (DrawBatch& b : out) {
    b.mesh.reset();
    b.material.reset();
    b.instances.clear();
    b.distances.clear();
    b.faces.clear();
    b.clear.clear();
    b.clearOfFog = 0;
    spare_.push_back(std::move(b));
  }
  out.clear();
  ++generation_;
  // At least twice as many slots as renderers: a frame's look-ups stay short and
  // allocate nothing once the table has grown.
  const size_t wanted = std::max<size_t>(64, 2 * std::bit_ceil(renderers.size() + 1));
  if (slots_.size() < wanted) slots_.assign(wanted, {});
  const Frustum frustum = camera.frustum();
  int culled = 0;
  const Vector3 eye = camera.transform->position();
  const float fogStart = RenderSettings::fogStartDistance, fogEnd = RenderSettings::fogEndDistance;
  // Pixels a unit spans one unit in front of the camera.
  const float pixelsPerUnit =
      static_cast<float>(camera.pixelHeight()) / (2.0f * std::tan(0.5f * camera.fieldOfView * Mathf::Deg2Rad));
  // Below the horizon, where the sky's ground is its horizon colour and fog takes
  // that colour, a thing wholly beyond the fog's end is drawn in the very colour
  // behind it: what lies farther is as fogged, and the sky there is that colour.
  // Such a thing is left out, unless something that fog does not touch could be
  // behind it.
  const SkyMaterial& sky = RenderSettings::skybox;
  const bool lostInFog =
      RenderSettings::fog && RenderSettings::fogColorFromSky && sky.GroundIsHorizon() &&
      std::none_of(renderers.begin(), renderers.end(), [](const MeshRenderer* r) { return r->material && !r->material->fog; });
  const uint32_t layers = camera.cullingMask;
  for (MeshRenderer* r : renderers) {
    if (!r->isVisible() || !(layers >> (r->gameObject->layer & 31) & 1u)) continue;
    const Matrix4 world = r->transform->localToWorldMatrix();
    const Aabb box = r->mesh->bounds().Transformed(world);
    if (!frustum.Intersects(box)) {
      ++culled;
      continue;
    }
    const float distance = DistanceSquared(eye, box);
    const bool fogs = RenderSettings::fog && (!r->material || r->material->fog);
    const bool fogged = fogs && distance >= fogEnd * fogEnd;
    // Every line of sight to a box wholly under the eye's height looks below the horizon.
    if (fogged && lostInFog && box.max.y < eye.y) {
      ++culled;
      continue;
    }
    const std::shared_ptr<const Mesh>* mesh = fogged && r->mesh->distant ? &r->mesh->distant : &r->mesh;
    if ((*mesh)->smaller) {
      // The box's largest extent as seen from its centre's distance.
      const Vector3 e = box.extents();
      const float size = 2.0f * std::max({e.x, e.y, e.z}) * pixelsPerUnit /
                         std::max(glm::length(box.center() - eye), camera.nearClipPlane);
      while ((*mesh)->smaller && size < (*mesh)->smallerBelow) mesh = &(*mesh)->smaller;
    }
    DrawBatch& b = BatchFor(*mesh, r->material, out);
    b.instances.push_back(world);
    b.distances.push_back(distance);
    // A fragment lies inside the box, so nearer than its farthest corner.
    b.clear.push_back(!fogs || FarthestSquared(eye, box) < fogStart * fogStart);
    if (!(*mesh)->facing.empty()) {
      // Faces are turned to the eye as seen in the mesh's own space; a mirroring
      // placement turns them inside out, so it is drawn whole.
      const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
      const Vector3 local = Vector3(glm::inverse(world) * Vector4(eye, 1.0f));
      for (const Mesh::FacingGroup& g : (*mesh)->facing)
        b.faces.push_back({g.firstTriangle, mirrored ? static_cast<uint32_t>(g.offsets.size()) : Mesh::FacingCount(g, local)});
    }
  }
  const auto opaqueEnd = std::stable_partition(
      out.begin(), out.end(), [](const DrawBatch& b) { return !b.material || b.material->color.a >= 1.0f; });
  // Opaque things near to far, within each batch and batch by batch: what is drawn
  // first hides what lies behind it, and the depth test then spares the hidden
  // pixels their shading (most of a frame's cost on a software rasteriser).
  std::vector<uint32_t>& order = sort_.order;
  std::vector<Matrix4>& instances = sort_.instances;
  std::vector<float>& distances = sort_.distances;
  std::vector<TriangleRange>& faces = sort_.faces;
  std::vector<uint8_t>& clear = sort_.clear;
  for (auto b = out.begin(); b != opaqueEnd; ++b) {
    order.resize(b->instances.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Ties keep their first-seen order, as a stable sort would, without its buffer.
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
      if (b->clear[x] != b->clear[y]) return b->clear[x] > b->clear[y];
      return b->distances[x] != b->distances[y] ? b->distances[x] < b->distances[y] : x < y;
    });
    instances.clear();
    distances.clear();
    faces.clear();
    clear.clear();
    const size_t groups = b->mesh->facing.size();
    for (uint32_t i : order) {
      instances.push_back(b->instances[i]);
      distances.push_back(b->distances[i]);
      clear.push_back(b->clear[i]);
      if (!b->faces.empty()) faces.insert(faces.end(), b->faces.begin() + i * groups, b->faces.begin() + (i + 1) * groups);
    }
    b->instances.swap(instances);
    b->distances.swap(distances);
    b->faces.swap(faces);
    b->clear.swap(clear);
    b->clearOfFog = static_cast<size_t>(std::count(b->clear.begin(), b->clear.end(), uint8_t{1}));
  }
  // Batch by batch in queue order, and within a queue by their nearest instance.
  auto queue = [](const DrawBatch& b) { return b.material ? b.material->renderQueue : Material::geometryQueue; };
  std::stable_sort(out.begin(), opaqueEnd, [&](const DrawBatch& x, const DrawBatch& y) {
    if (queue(x) != queue(y)) return queue(x) < queue(y);
    return *std::min_element(x.distances.begin(), x.distances.end()) <
           *std::min_element(y.distances.begin(), y.distances.end());
  });
  return culled;
}

}  // namespace fl
