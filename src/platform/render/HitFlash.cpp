// The struck figure's flash (see HitFlash.h).
#include "platform/render/HitFlash.h"

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace fl {

void HitFlash::Start() { Gather(); }

void HitFlash::Gather() {
  // A figure's meshes are built with it and stay: gathered once, so a flash in a
  // fight allocates nothing.
  std::vector<MeshRenderer*> renderers = gameObject->GetComponentsInChildren<MeshRenderer>(true);
  parts_.clear();
  parts_.reserve(renderers.size());
  for (MeshRenderer* r : renderers) parts_.push_back({r, nullptr, nullptr});
}

void HitFlash::Flash() {
  if (parts_.empty()) Gather();
  if (left_ <= 0) {
    for (Part& p : parts_) {
      if (!p.renderer) continue;
      if (p.own != p.renderer->material || !p.flash) {
        p.own = p.renderer->material;
        const Material base = p.own ? *p.own : Material{};
        const auto toWhite = [this](float v) { return Mathf::Lerp(v, 1.0f, whiten); };
        const Color c{toWhite(base.color.r), toWhite(base.color.g), toWhite(base.color.b), base.color.a};
        p.flash = Material::Shared(c, base.flatShading, Color{glow, glow, glow, 1});
      }
      p.renderer->material = p.flash;
    }
  }
  left_ = duration;
}

void HitFlash::Update() {
  if (left_ <= 0) return;
  left_ -= Time::deltaTime;
  if (left_ <= 0) Restore();
}

void HitFlash::OnDisable() {
  // A figure taken back by its pool mid-flash comes out again in its own colours.
  if (left_ > 0) Restore();
}

void HitFlash::Restore() {
  left_ = 0;
  for (Part& p : parts_)
    if (p.renderer && p.renderer->material == p.flash) p.renderer->material = p.own;
}

}  // namespace fl
