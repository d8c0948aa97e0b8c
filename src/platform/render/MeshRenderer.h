// Draws a mesh with a material at its object's world placement. Hidden while
// disabled or while its object is inactive in the hierarchy. BlobShadow puts a
// soft dark disc on the ground under a figure.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace fl {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}
  ~MeshRenderer() override;

  std::shared_ptr<const Mesh> mesh;       // null draws nothing
  std::shared_ptr<Material> material;     // null draws in plain white
  bool enabled = true;

  // Drawn this frame: enabled, with a mesh, on an active object.
  bool isVisible() const;
  // The mesh's bounds placed in the world (for culling).
  Aabb worldBounds() const;

 protected:
  // The scene's RenderWorld lists a renderer while its object is in the active
  // hierarchy, so a frame walks the few live renderers, not every pooled one.
  void OnHierarchyActive(bool active) override;
  void OnBeforeDestroy() override;

 private:
  friend class RenderWorld;
  int slot_ = -1;  // index in RenderWorld::renderers
};

class BlobShadow : public Component {
 public:
  ~BlobShadow() override;
  float radius = 0.6f;         // units, at ground level
  float opacity = 0.35f;       // 0..1 darkness at the centre
  float groundHeight = 0.0f;   // world y the disc lies on
  float fadeHeight = 4.0f;     // units above the ground where the shadow has faded out
  bool enabled = true;

 protected:
  void OnAttached() override;
  void OnBeforeDestroy() override;
};

}  // namespace fl
