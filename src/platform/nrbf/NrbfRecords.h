// The format's record-type and binary-type values the reader and writer share.
#pragma once

#include <cstdint>

namespace fl::nrbf::records {

inline constexpr uint8_t serializedStreamHeader = 0;
inline constexpr uint8_t classWithMembersAndTypes = 5;
inline constexpr uint8_t memberReference = 9;
inline constexpr uint8_t messageEnd = 11;
inline constexpr uint8_t binaryLibrary = 12;
inline constexpr uint8_t arraySinglePrimitive = 15;
inline constexpr uint8_t binaryTypePrimitiveArray = 7;  // a member's BinaryTypeEnum

}  // namespace fl::nrbf::records
