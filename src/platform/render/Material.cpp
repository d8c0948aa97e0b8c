// Shared materials and the sky presets.
#include "platform/render/Material.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/Log.h"

namespace fl {

std::shared_ptr<Material> Material::Make(Color color, bool flatShading) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->flatShading = flatShading;
  return m;
}

// Every caller with an equal key gets the same object, so editing the result recolours all its
// users, and the cache goes on returning the edited material under its original key. Use Make for
// one that will be changed.
std::shared_ptr<Material> Material::Shared(Color color, bool flatShading, Color emissive) {
  using Key = std::tuple<float, float, float, float, float, float, float, bool>;
  // The cache holds its own reference, so a shared material lives until the program ends even when
  // no renderer uses it.
  static std::map<Key, std::shared_ptr<Material>> cache;
  Key key{color.r, color.g, color.b, color.a, emissive.r, emissive.g, emissive.b, flatShading};
  // A new key inserts a null pointer here, which the next lines fill in through the reference.
  auto& slot = cache[key];
  if (!slot) {
    slot = Make(color, flatShading);
    slot->emissive = emissive;
  }
  return slot;
}

namespace {
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
SkyMaterial Sky(const char* name, unsigned top, unsigned horizon, unsigned ground, float exponent) {
  SkyMaterial s;
  s.name = name;
  s.top = Color::Hex(top);
  s.horizon = Color::Hex(horizon);
  s.ground = Color::Hex(ground);
  s.exponent = exponent;
  return s;
}
}  // namespace

Color SkyMaterial::Evaluate(float elevation) const {
  // Beyond 1 the blend factor would pass 1 and overshoot the end colours.
  const float e = Mathf::Clamp(elevation, -1.0f, 1.0f);
  if (e >= 0) return Mix(horizon, top, std::pow(e, exponent));
  // The sign is flipped because a negative base with a fractional exponent gives NaN. With
  // exponent 0.5, an elevation of -0.25 is blended halfway from horizon to ground.
  return Mix(horizon, ground, std::pow(-e, exponent));
}

SkyMaterial SkyMaterial::Dawn() { return Sky("dawn", 0xd9658f, 0xffb067, 0xffcf9e, 0.55f); }
SkyMaterial SkyMaterial::Noon() { return Sky("noon", 0x2a6fdb, 0x9ee7ff, 0x9ee7ff, 0.8f); }
SkyMaterial SkyMaterial::Dusk() { return Sky("dusk", 0x1b2356, 0xa673d6, 0xc48ad8, 0.5f); }
SkyMaterial SkyMaterial::Night() { return Sky("night", 0x060a1c, 0x24586b, 0x1a3a48, 0.55f); }
SkyMaterial SkyMaterial::Candy() { return Sky("candy", 0xff8cc6, 0xbfffe4, 0xbfffe4, 0.7f); }

const std::vector<SkyMaterial>& SkyMaterial::Presets() {
  static const std::vector<SkyMaterial> all = {Dawn(), Noon(), Dusk(), Night(), Candy()};
  return all;
}

// Matches the exact, case-sensitive name and returns a copy, so changing the result leaves the
// presets alone.
SkyMaterial SkyMaterial::Named(const std::string& name) {
  for (const SkyMaterial& s : Presets())
    if (s.name == name) return s;
  Debug::LogWarning("unknown sky \"" + name + "\": using noon");
  return Noon();
}

}  // namespace fl
