// The near-plane cull of a figure (see NearCameraCull.h).
#include "platform/render/NearCameraCull.h"

#include <cmath>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace fl {

void NearCameraCull::Start() { Gather(); }

void NearCameraCull::Gather() {
  renderers_ = gameObject->GetComponentsInChildren<MeshRenderer>(true);
  shadows_ = gameObject->GetComponentsInChildren<BlobShadow>(true);
  hidOwn_.assign(renderers_.size(), false);
  hidShadow_.assign(shadows_.size(), false);
  gathered_ = true;
}

void NearCameraCull::LateUpdate() {
  if (passed_) return;
  if (!gathered_) Gather();
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 eye = camera->transform->position();
  const Vector3 forward = camera->transform->forward();
  // Most figures stand well ahead: one product each.
  const float rootDepth = glm::dot(transform->position() - eye, forward);
  if (rootDepth > checkWithin) {
    if (hidden_) SetHidden(false);
    return;
  }
  // The nearest depth of each part's box along the view: its centre's less the
  // box's reach along the view direction. The root is not a part: a ragdoll lies
  // far from where its root stayed, which the camera may have passed.
  float nearest = std::numeric_limits<float>::infinity(), farthest = -nearest;
  for (const MeshRenderer* r : renderers_) {
    if (!r || !r->mesh || !r->gameObject->activeInHierarchy()) continue;
    const Aabb box = r->worldBounds();
    const Vector3 e = box.extents();
    const float reach = std::fabs(forward.x) * e.x + std::fabs(forward.y) * e.y + std::fabs(forward.z) * e.z;
    const float depth = glm::dot(box.center() - eye, forward);
    nearest = std::min(nearest, depth - reach);
    farthest = std::max(farthest, depth + reach);
  }
  const bool cut = nearest < camera->nearClipPlane + margin;
  if (cut != hidden_) SetHidden(cut);
  // Wholly behind the view by a margin: a body lying where the run has passed
  // costs nothing more until its pool hands it out again.
  if (farthest < -leftBehind) passed_ = true;
}

void NearCameraCull::OnDisable() {
  if (hidden_) SetHidden(false);
}

void NearCameraCull::SetHidden(bool value) {
  hidden_ = value;
  // Only what this hid shows again: a part its figure keeps hidden stays so.
  if (value) {
    for (size_t i = 0; i < renderers_.size(); ++i) {
      hidOwn_[i] = renderers_[i] && renderers_[i]->enabled;
      if (hidOwn_[i]) renderers_[i]->enabled = false;
    }
    for (size_t i = 0; i < shadows_.size(); ++i) {
      hidShadow_[i] = shadows_[i] && shadows_[i]->enabled;
      if (hidShadow_[i]) shadows_[i]->enabled = false;
    }
    return;
  }
  for (size_t i = 0; i < renderers_.size(); ++i)
    if (hidOwn_[i]) renderers_[i]->enabled = true;
  for (size_t i = 0; i < shadows_.size(); ++i)
    if (hidShadow_[i]) shadows_[i]->enabled = true;
}

}  // namespace fl
