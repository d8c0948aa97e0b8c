// Keeps a figure from being cut open by the camera's near plane: while any mesh
// of its subtree comes nearer to the main camera than the near plane and a
// margin, the whole figure is hidden, and it shows again once it is clear.
// (A camera that runs into a figure would otherwise show its insides for a
// frame or two.)
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace fl {

class BlobShadow;
class MeshRenderer;

class NearCameraCull : public Behaviour {
 public:
  float margin = 0.6f;        // units beyond the near plane where the figure already goes
  // Units: a figure whose root lies farther ahead is left alone. A ragdoll flies
  // on from its root, away from the view, so its parts are at least as far.
  float checkWithin = 12.0f;
  float leftBehind = 5.0f;    // units: a figure wholly this far behind the view stays hidden unchecked

  void Start() override;
  void OnEnable() override { passed_ = false; }
  void LateUpdate() override;
  void OnDisable() override;

  bool hidden() const { return hidden_; }

 private:
  void Gather();
  void SetHidden(bool value);
  std::vector<MeshRenderer*> renderers_;
  std::vector<BlobShadow*> shadows_;
  std::vector<bool> hidOwn_, hidShadow_;  // which of them this hid (and shows again)
  bool gathered_ = false;
  bool hidden_ = false;
  bool passed_ = false;  // the camera has left it behind: a runner's view never turns back
};

}  // namespace fl
