// What the screen manager's ShowPopup shows: one of the four overlay screens, or
// none of them (Home, Close).
#pragma once

#include <cstdint>

namespace fl {

enum class MenuPopup : int32_t { Revive = 0, Chest = 1, Shop = 2, EndGame = 3, Home = 4, Close = 5 };

}  // namespace fl
