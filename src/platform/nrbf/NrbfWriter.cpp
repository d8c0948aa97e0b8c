// The writer: the records in the order .NET's BinaryFormatter lays them out.
#include <cstring>

#include "platform/nrbf/Nrbf.h"
#include "platform/nrbf/NrbfRecords.h"

namespace fl::nrbf {

namespace {

using namespace records;

// Appends a whole message to one string in a single pass. The ids are fixed in advance, so the
// class record can refer to arrays that are written after it. Integers and length prefixes go out
// low part first, which is how the reader's Cursor takes them in. Length and PutValues both pick
// the vector by the member's type, so the count written matches the values that follow.
constexpr int32_t rootId = 1;
constexpr int32_t libraryId = 2;
constexpr int32_t firstArrayId = 3;

void PutInt32(std::string& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xff));
}

// A length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first.
void PutString(std::string& out, const std::string& text) {
  auto n = static_cast<uint32_t>(text.size());
  // The body runs at least once, so an empty string still gets its one zero length byte. A length
  // of 200 becomes 0xC8 0x01.
  do {
    uint8_t group = n & 0x7f;
    n >>= 7;
    if (n) group |= 0x80;
    out.push_back(static_cast<char>(group));
  } while (n);
  out += text;
}

int32_t Length(const ArrayMember& m) {
  switch (m.type) {
    case PrimitiveType::Boolean: return static_cast<int32_t>(m.booleans.size());
    case PrimitiveType::Int32: return static_cast<int32_t>(m.int32s.size());
    case PrimitiveType::Single: return static_cast<int32_t>(m.singles.size());
  }
  return 0;
}

void PutValues(std::string& out, const ArrayMember& m) {
  switch (m.type) {
    case PrimitiveType::Boolean:
      // Any nonzero entry is written as 1, because the reader refuses other values.
      for (uint8_t b : m.booleans) out.push_back(b ? 1 : 0);
      break;
    case PrimitiveType::Int32:
      for (int32_t v : m.int32s) PutInt32(out, v);
      break;
    case PrimitiveType::Single:
      for (float v : m.singles) {
        int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);  // the IEEE 754 bits (std::bit_cast is not in every libc++)
        PutInt32(out, bits);
      }
      break;
  }
}

}  // namespace

std::string Write(const ClassMessage& message) {
  std::string out;
  out.push_back(serializedStreamHeader);
  PutInt32(out, rootId);
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // format version 1.0
  PutInt32(out, 0);

  out.push_back(binaryLibrary);
  PutInt32(out, libraryId);
  PutString(out, message.libraryName);

  out.push_back(classWithMembersAndTypes);
  PutInt32(out, rootId);
  PutString(out, message.className);
  PutInt32(out, static_cast<int32_t>(message.members.size()));
  for (const ArrayMember& m : message.members) PutString(out, m.name);
  // All the binary types come first, then all the primitive types; they are not interleaved by
  // member.
  for (size_t i = 0; i < message.members.size(); ++i) out.push_back(binaryTypePrimitiveArray);
  for (const ArrayMember& m : message.members) out.push_back(static_cast<char>(m.type));
  PutInt32(out, libraryId);
  for (size_t i = 0; i < message.members.size(); ++i) {
    out.push_back(memberReference);
    // Member i refers to id 3 + i, and the array loop below must number the same way: three
    // members use 3, 4 and 5.
    PutInt32(out, firstArrayId + static_cast<int32_t>(i));
  }

  for (size_t i = 0; i < message.members.size(); ++i) {
    const ArrayMember& m = message.members[i];
    out.push_back(arraySinglePrimitive);
    PutInt32(out, firstArrayId + static_cast<int32_t>(i));
    PutInt32(out, Length(m));
    out.push_back(static_cast<char>(m.type));
    PutValues(out, m);
  }
  out.push_back(messageEnd);
  return out;
}

}  // namespace fl::nrbf
