// The stored state of one hand as loaded from the save file; its authored values
// are the state of a fresh installation.
#pragma once

namespace fl {

struct DataHand {
  bool unlock = false;
  float progress = 0;  // 0 to 1
};

}  // namespace fl
