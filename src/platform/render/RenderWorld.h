// The scene's drawable things, kept as they are attached and freed, and the
// GL-free half of drawing: frustum culling and grouping by mesh and material
// into instanced batches. The GL renderer (platform/gl/Renderer.h) draws the batches.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace fl {

class MeshRenderer;
class Camera;
class Light;
class BlobShadow;
class Mesh;
class Material;

// A run of a mesh's triangles (in its index order).
struct TriangleRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

struct DrawBatch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;     // null: plain white
  std::vector<Matrix4> instances;         // local-to-world matrices
  std::vector<float> distances;           // per instance: squared distance from the camera to its bounds (units^2)
  // For a mesh with facing groups: per instance, one range a group (the faces
  // that look towards the camera), mesh->facing.size() of them in instance order.
  // Empty: every instance is drawn whole.
  std::vector<TriangleRange> faces;
  // Per instance: 1 where the fog adds nothing to any of its pixels (it lies wholly
  // nearer than the fog's start, or fog is off for it). Opaque batches list those
  // instances first (near to far, then the rest near to far), clearOfFog of them.
  std::vector<uint8_t> clear;
  size_t clearOfFog = 0;
};

class RenderWorld : public SceneSystem {
 public:
  explicit RenderWorld(Scene& scene) : scene_(scene) {}

  std::vector<MeshRenderer*> renderers;   // those on objects in the active hierarchy, any order (swap-removed)
  std::vector<Camera*> cameras;           // attach order
  std::vector<Light*> lights;             // attach order
  std::vector<BlobShadow*> shadows;       // attach order

  // Visible renderers inside `camera`'s frustum, grouped by mesh and material;
  // opaque batches first, by their material's queue and in a queue near to far (by
  // their nearest instance, and each one's instances near to far, those clear of
  // fog first), then blended ones (material alpha < 1) as first seen.
  // A mesh with a distant stand-in is drawn as the stand-in where fog covers it
  // whole, one with a smaller copy as the copy where it is that small on screen,
  // and of a mesh with facing groups only the faces turned to the camera. Returns
  // how many renderers were culled: outside the frustum, or wholly fogged below the
  // horizon, where fog and sky have the one colour they would be drawn in.
  int CollectBatches(const Camera& camera, std::vector<DrawBatch>& out) const;

  Scene& scene() const { return scene_; }

 private:
  friend class MeshRenderer;
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  // The frame's batch of a mesh and material, made (from a spare one) when new.
  DrawBatch& BatchFor(const std::shared_ptr<const Mesh>& mesh, const std::shared_ptr<Material>& material,
                      std::vector<DrawBatch>& out) const;
  Scene& scene_;

  // Room kept from frame to frame, so that collecting allocates nothing once warm.
  struct Slot {
    uint64_t generation = 0;  // the frame's generation: an older one is free
    uint64_t mesh = 0;
    const Material* material = nullptr;
    size_t batch = 0;
  };
  mutable std::vector<Slot> slots_;
  mutable uint64_t generation_ = 0;
  mutable std::vector<DrawBatch> spare_;
  struct SortRoom {
    std::vector<uint32_t> order;
    std::vector<Matrix4> instances;
    std::vector<float> distances;
    std::vector<TriangleRange> faces;
    std::vector<uint8_t> clear;
  };
  mutable SortRoom sort_;
};

}  // namespace fl
