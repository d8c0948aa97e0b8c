// The track segment template.
#pragma once

#include "platform/scene/Scene.h"

namespace fl {

const Template* RegisterSegment(Scene& scene);

}  // namespace fl
