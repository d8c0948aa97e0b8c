// The boss's part of the simulator's state dump: what every boss shows, and the
// counters of its kind.
#pragma once

#include <nlohmann/json.hpp>

namespace fl {

class Boss;

nlohmann::json BossStateJson(const Boss& boss);

}  // namespace fl
