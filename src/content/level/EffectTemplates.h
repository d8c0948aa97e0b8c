// The one-shot effects the pool manager shows: explosion, punch impact, smoke,
// breaking stone, fireworks, key.
#pragma once

#include "platform/scene/Scene.h"

namespace fl {

struct EffectTemplates {
  const Template* boom = nullptr;
  const Template* hit = nullptr;
  const Template* smoke = nullptr;
  const Template* stone = nullptr;
  const Template* fireworks = nullptr;
  const Template* key = nullptr;
};

EffectTemplates RegisterEffects(Scene& scene);

}  // namespace fl
