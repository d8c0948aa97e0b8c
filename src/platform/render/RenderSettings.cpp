// Scene-wide look, back to its defaults.
#include "platform/render/RenderSettings.h"

namespace fl {

// Assigns the shared statics one by one, repeating the literals of the header's initialisers, so a
// default has to change in both places.
void RenderSettings::Reset() {
  skybox = SkyMaterial::Noon();
  fog = true;
  fogColorFromSky = true;
  fogColor = Color::Hex(0x9ee7ff);
  fogStartDistance = 60.0f;
  fogEndDistance = 260.0f;
  ambientIntensity = 0.55f;
  ambientGroundColor = Color::Hex(0x6b5a4a);
  sunDirection = Vector3(-0.35f, -0.8f, 0.45f);
  sunColor = Color::Hex(0xfff3df);
  sunIntensity = 0.75f;
}

}  // namespace fl
