// Where the progress files live: in the persistent data folder. Worked out at each
// use rather than once, so a program or test that changes the data folder writes
// to the new one.
#pragma once

#include <filesystem>

namespace fl {

struct PathSave {
  static std::filesystem::path DataHand();  // <data folder>/DataHand.fun
};

}  // namespace fl
