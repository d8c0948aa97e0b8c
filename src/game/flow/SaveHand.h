// The record in the save file: every hand's unlock flag and progress, one entry a
// hand in hand-table order, as an MS-NRBF class "SaveHand" with the members
// "unlock" (Boolean[]) and "progress" (Single[]).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace fl {

class GameManager;

struct SaveHand {
  std::vector<bool> unlock;
  std::vector<float> progress;

  // The library name written into the file; a file from any library reads.
  static constexpr const char* libraryName = "Fistline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  SaveHand() = default;
  // Entry i of each array is unlock and progress of listHand[i].
  explicit SaveHand(const GameManager& manager);

  static const nrbf::ClassShape& Shape();
  nrbf::ClassMessage ToMessage() const;
  // Nothing when a progress value is not a finite number (damaged, or not ours).
  static std::optional<SaveHand> FromMessage(const nrbf::ClassMessage& message, std::string* why);
};

}  // namespace fl
