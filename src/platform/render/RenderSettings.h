// Scene-wide look: the sky, fog and ambient light. The game picks a sky per level
// (RenderSettings::skybox = SkyMaterial::Dusk()); the renderer reads these each frame.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace fl {

struct RenderSettings {
  static inline SkyMaterial skybox{};                       // the default is the noon sky
  static inline bool fog = true;
  static inline bool fogColorFromSky = true;              // fog takes the sky's horizon colour
  static inline Color fogColor = Color::Hex(0x9ee7ff);    // used when fogColorFromSky is false
  static inline float fogStartDistance = 60.0f;           // units from the camera where fog begins
  static inline float fogEndDistance = 260.0f;            // units where objects are fully fogged
  static inline float ambientIntensity = 0.55f;           // hemisphere light: sky colour above, ground colour below
  static inline Color ambientGroundColor = Color::Hex(0x6b5a4a);
  // Sun used when the scene has no enabled Light: direction the light travels.
  static inline Vector3 sunDirection = Vector3(-0.35f, -0.8f, 0.45f);
  static inline Color sunColor = Color::Hex(0xfff3df);
  static inline float sunIntensity = 0.75f;

  // The fog colour in effect.
  static Color EffectiveFogColor() { return fogColorFromSky ? skybox.horizon : fogColor; }
  static void Reset();
};

}  // namespace fl
