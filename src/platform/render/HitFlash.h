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
  void OnDisable() override;

  // Gathers the figure's meshes and makes their flash copies; a figure's builder
  // calls it once built, so a flash in a fight finds its materials ready.
  void Prepare();

  // Starts the flash, or holds a running one for its whole duration again.
  void Flash();
  bool flashing() const { return on_; }

 private:
  struct Part {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Material> own;    // its material while flashing
    std::shared_ptr<Material> flash;  // the flash copy of `own`
  };
  void Restore();
  static std::shared_ptr<Material> FlashOf(const std::shared_ptr<Material>& own, float whiten, float glow);
  std::vector<Part> parts_;
  bool prepared_ = false;
  bool on_ = false;  // the flash copies are on
};

}  // namespace fl
