// MS-NRBF, the .NET binary serialisation format, for one shape of message only: a
// single class object whose members are all single-dimension primitive arrays
// (Boolean, Int32 or Single). That is what a save file of this kind holds, and it
// keeps the reader small enough to check by eye: it never builds arbitrary types,
// never recurses, and checks every length against the bytes left before it
// allocates anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl::nrbf {

// The format's PrimitiveTypeEnum values this codec knows.
enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

// A member's array: only the vector of its type is filled.
struct ArrayMember {
  std::string name;
  PrimitiveType type = PrimitiveType::Boolean;
  std::vector<uint8_t> booleans;  // 0 or 1, one a Boolean entry
  std::vector<int32_t> int32s;
  std::vector<float> singles;
};

struct ClassMessage {
  std::string libraryName;  // the assembly that holds the class, e.g. "Game, Version=1.0.0.0, ..."
  std::string className;
  std::vector<ArrayMember> members;  // in declaration order
};

// What a reader accepts: the class name and each member's name and array type.
// Members may come in any order in the file; they are given back in this order.
struct ClassShape {
  std::string className;
  struct Member {
    std::string name;
    PrimitiveType type;
  };
  std::vector<Member> members;
};

// The largest message a reader looks at; longer input is refused unread.
inline constexpr size_t maxMessageBytes = 1 << 20;

// The bytes .NET's BinaryFormatter writes for `message`: header (root object 1),
// binary library 2, the class record (object 1) with one member reference per
// member, the arrays (objects 3, 4, ...) in member order, message end.
std::string Write(const ClassMessage& message);

// The message in `bytes` when it is exactly one object of `shape` (its members'
// arrays inline or referenced, libraries anywhere before use, any object ids),
// else nothing, with the reason in `why` (for a log line; it never quotes input).
std::optional<ClassMessage> Read(std::string_view bytes, const ClassShape& shape, std::string* why = nullptr);

}  // namespace fl::nrbf
