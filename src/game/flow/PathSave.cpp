// The progress files' paths.
#include "game/flow/PathSave.h"

#include "platform/storage/DataFolder.h"

namespace fl {

std::filesystem::path PathSave::DataHand() { return DataFolder::Current() / "DataHand.fun"; }

}  // namespace fl
