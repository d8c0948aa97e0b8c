// The scene's directional light (the sun): it shines along its object's forward.
// The first enabled Light on an active object lights the scene; without one the
// renderer uses RenderSettings::sunDirection.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class Light : public Component {
 public:
  ~Light() override;
  Color color = Color::Hex(0xfff3df);  // warm white
  float intensity = 0.75f;             // multiplies color
  bool enabled = true;

  Vector3 direction() const;           // world direction the light travels
  // The light in effect for the current scene (null: the RenderSettings sun).
  static Light* Active();

 protected:
  void OnAttached() override;
  void OnBeforeDestroy() override;
};

}  // namespace fl
