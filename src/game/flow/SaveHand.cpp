// The save record: made from the hand table, and to and from its MS-NRBF form.
#include "game/flow/SaveHand.h"

#include <cmath>

#include "game/flow/GameManager.h"
#include "game/player/Hand.h"

namespace fl {

SaveHand::SaveHand(const GameManager& manager) {
  for (const Hand* h : manager.listHand) {
    unlock.push_back(h && h->unlock);
    progress.push_back(h ? h->progress : 0.0f);
  }
}

const nrbf::ClassShape& SaveHand::Shape() {
  static const nrbf::ClassShape shape{
      "SaveHand", {{"unlock", nrbf::PrimitiveType::Boolean}, {"progress", nrbf::PrimitiveType::Single}}};
  return shape;
}

nrbf::ClassMessage SaveHand::ToMessage() const {
  nrbf::ClassMessage m;
  m.libraryName = libraryName;
  m.className = "SaveHand";
  nrbf::ArrayMember u{"unlock", nrbf::PrimitiveType::Boolean, {}, {}, {}};
  for (bool b : unlock) u.booleans.push_back(b ? 1 : 0);
  nrbf::ArrayMember p{"progress", nrbf::PrimitiveType::Single, {}, {}, progress};
  m.members = {std::move(u), std::move(p)};
  return m;
}

std::optional<SaveHand> SaveHand::FromMessage(const nrbf::ClassMessage& message, std::string* why) {
  SaveHand out;
  for (const nrbf::ArrayMember& m : message.members) {
    if (m.name == "unlock")
      for (uint8_t b : m.booleans) out.unlock.push_back(b != 0);
    else if (m.name == "progress")
      out.progress = m.singles;
  }
  // A gauge fed NaN or infinity would draw nonsense and never complete.
  for (float p : out.progress)
    if (!std::isfinite(p)) {
      if (why) *why = "a progress value is not a finite number";
      return std::nullopt;
    }
  return out;
}

}  // namespace fl
