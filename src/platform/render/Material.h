// How a mesh is coloured: a base colour lit by the sun and the sky's ambient light,
// an emissive colour added unlit, and flat shading (one normal per face, the
// low-poly look) or smooth. Materials are shared (std::shared_ptr) so that
// renderers with the same mesh and material batch into one draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fl {

class Material {
 public:
  Color color{1, 1, 1, 1};        // base colour (alpha < 1 draws blended, after the opaque pass)
  Color emissive{0, 0, 0, 1};     // added after lighting; glows, eyes, neon edges
  bool flatShading = true;        // per-face normals; false uses the mesh's normals
  bool unlit = false;             // colour as it is, no light (effects, markers)
  bool fog = true;                // fades to the horizon colour with distance
  // Opaque batches draw in rising queue, each queue near to far (the see-through
  // ones after them). A wide ground that lies under and behind what stands on it
  // draws late, so the depth test spares its hidden pixels their shading.
  int renderQueue = geometryQueue;
  static constexpr int geometryQueue = 2000;

  // The one shared material for a colour and look, so that separately built
  // objects of one colour still batch together.
  static std::shared_ptr<Material> Shared(Color color, bool flatShading = true, Color emissive = {0, 0, 0, 1});
  static std::shared_ptr<Material> Make(Color color, bool flatShading = true);
};

// The sky: a vertical gradient over the view's elevation, from `ground` (looking
// straight down) through `horizon` to `top` (the zenith). Two-stop skies set
// ground equal to horizon. Fog takes the horizon colour.
struct SkyMaterial {
  std::string name = "noon";
  Color top = Color::Hex(0x2a6fdb);
  Color horizon = Color::Hex(0x9ee7ff);
  Color ground = Color::Hex(0x9ee7ff);
  float exponent = 0.8f;          // shapes the blend away from the horizon: below 1 narrows the horizon band

  // The gradient's colour for a view direction with this elevation (sine of the
  // angle above the horizon, -1..1): the same formula the sky shader uses.
  Color Evaluate(float elevation) const;
  // Below the horizon the sky is its horizon colour throughout (alpha plays no part).
  bool GroundIsHorizon() const { return ground.r == horizon.r && ground.g == horizon.g && ground.b == horizon.b; }

  static SkyMaterial Dawn();      // orange to rose
  static SkyMaterial Noon();      // cyan to deep blue
  static SkyMaterial Dusk();      // violet to navy
  static SkyMaterial Night();     // deep teal to near-black
  static SkyMaterial Candy();     // mint to pink
  static const std::vector<SkyMaterial>& Presets();
  // A preset by name; noon with a log line when the name is unknown.
  static SkyMaterial Named(const std::string& name);
};

}  // namespace fl
