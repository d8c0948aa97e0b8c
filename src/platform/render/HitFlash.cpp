// The struck figure's flash (see HitFlash.h).
#include "platform/render/HitFlash.h"

#include <string>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
const std::string restoreCall = "HitFlashRestore";
}  // namespace

void HitFlash::Start() {
  if (!prepared_) Prepare();
}

void HitFlash::Prepare() {
  // A figure's meshes are built with it and stay: gathered once, with their flash
  // copies, so a flash in a fight allocates nothing.
  prepared_ = true;
  std::vector<MeshRenderer*> renderers = gameObject->GetComponentsInChildren<MeshRenderer>(true);
  parts_.clear();
  parts_.reserve(renderers.size());
  for (MeshRenderer* r : renderers) parts_.push_back({r, r->material, FlashOf(r->material, whiten, glow)});
}

std::shared_ptr<Material> HitFlash::FlashOf(const std::shared_ptr<Material>& own, float whiten, float glow) {
  const Material base = own ? *own : Material{};
  const auto toWhite = [whiten](float v) { return Mathf::Lerp(v, 1.0f, whiten); };
  const Color c{toWhite(base.color.r), toWhite(base.color.g), toWhite(base.color.b), base.color.a};
  return Material::Shared(c, base.flatShading, Color{glow, glow, glow, 1});
}

void HitFlash::Flash() {
  if (!prepared_) Prepare();
  if (!on_) {
    on_ = true;
    for (Part& p : parts_) {
      if (!p.renderer) continue;
      // A part given another look since: its flash copy follows.
      if (p.own != p.renderer->material) {
        p.own = p.renderer->material;
        p.flash = FlashOf(p.own, whiten, glow);
      }
      p.renderer->material = p.flash;
    }
  }
  // A delayed call, not a step every frame: a crowd of figures costs nothing
  // while none is struck. A new blow starts the flash's time again.
  CancelInvoke(restoreCall);
  Invoke(restoreCall, duration, [this] { Restore(); });
}

void HitFlash::OnDisable() {
  // A figure taken back by its pool mid-flash comes out again in its own colours.
  CancelInvoke(restoreCall);
  if (on_) Restore();
}

void HitFlash::Restore() {
  on_ = false;
  for (Part& p : parts_)
    if (p.renderer && p.renderer->material == p.flash) p.renderer->material = p.own;
}

}  // namespace fl
