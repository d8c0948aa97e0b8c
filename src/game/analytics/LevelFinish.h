// The "level_finish" event: a level won or lost.
#pragma once

#include "game/analytics/LevelStart.h"

namespace fl {

using LevelFinishParameters = LevelParameters;

// The four fields of its own follow the eight shared ones, so the typed setter takes them last,
// and a fresh record holds "init", -1, -1 and -1 in them.
inline constexpr char levelFinishName[] = "level_finish";
using LevelFinish = EventOf<levelFinishName, LevelFields, EventField<std::string, LevelParameters::result, eventInit>,
                            EventField<int32_t, LevelParameters::time, -1>,
                            EventField<int32_t, LevelParameters::progress, -1>,
                            EventField<int32_t, LevelParameters::continueAds, -1>>::type;

}  // namespace fl
