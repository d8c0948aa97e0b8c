// The one-shot effects the pool manager shows: explosion, punch impact, a punch's
// whiff, smoke, breaking stone, fireworks, key.
#pragma once

#include "platform/scene/Scene.h"

namespace fl {

struct EffectTemplates {
  const Template* boom = nullptr;
  const Template* hit = nullptr;
  const Template* whiff = nullptr;
  const Template* smoke = nullptr;
  const Template* stone = nullptr;
  const Template* fireworks = nullptr;
  const Template* key = nullptr;
};

EffectTemplates RegisterEffects(Scene& scene);

}  // namespace fl
