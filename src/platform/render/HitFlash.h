// A struck figure's flash: for a moment every mesh of its subtree draws in a
// whitened, glowing copy of its own material, then its own again. The copies
// are shared materials, so a flashing crowd still batches.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace fl {

class Material;
class MeshRenderer;

class HitFlash : public Behaviour {
 public:
  float duration = 0.09f;  // seconds the flash lasts: five or six frames, a blink
  float whiten = 0.65f;    // 0..1, how far each colour goes toward white
  float glow = 0.35f;      // emissive added, so the flash shows in shade too

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Starts the flash, or holds a running one for its whole duration again.
  void Flash();
  bool flashing() const { return left_ > 0; }

 private:
  struct Part {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> own;    // its material while flashing
    std::shared_ptr<Material> flash;  // the flash copy of `own`
  };
  void Gather();
  void Restore();
  std::vector<Part> parts_;
  float left_ = 0;  // seconds of flash left
};

}  // namespace fl
