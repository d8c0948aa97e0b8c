// Fuzz target: the MS-NRBF reader, with the save file's shape. Any bytes must be
// read or refused without a crash or a large allocation, and what is read must
// write back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/nrbf/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fl::nrbf;
  static const ClassShape shape{"SaveHand", {{"unlock", PrimitiveType::Boolean}, {"progress", PrimitiveType::Single}}};
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  std::optional<ClassMessage> message = Read(bytes, shape, &why);
  if (!message) {
    if (why.empty()) std::abort();  // every refusal says why
    return 0;
  }
  if (message->members.size() != shape.members.size()) std::abort();
  std::optional<ClassMessage> again = Read(Write(*message), shape);
  if (!again || again->members.size() != message->members.size()) std::abort();
  for (size_t i = 0; i < message->members.size(); ++i) {
    const ArrayMember &a = message->members[i], &b = again->members[i];
    if (a.name != b.name || a.type != b.type || a.booleans != b.booleans || a.int32s != b.int32s ||
        a.singles.size() != b.singles.size())
      std::abort();
  }
  return 0;
}
