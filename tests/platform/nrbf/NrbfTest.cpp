// The MS-NRBF codec: a reference message written by .NET read and written byte for
// byte, the other layouts the format allows, and damaged input of every kind giving
// "no message" without a crash or a large allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/nrbf/Nrbf.h"

namespace fl::nrbf {
namespace {

std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// A .NET program serializing a record of unlock = {true, false, true} and
// progress = {0.5, 1.0000001, 0} in a library called "SaveHand" writes these.
const std::string referenceHex =
    "0001000000ffffffff01000000000000000c020000003f5361766548616e642c2056657273696f6e3d302e302e302e302c2043756c"
    "747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c0501000000085361766548616e64020000000675"
    "6e6c6f636b0870726f67726573730707010b02000000090300000009040000000f0300000003000000010100010f04000000030000"
    "000b0000003f0100803f000000000b";
const std::string referenceLibrary = "SaveHand, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

const ClassShape shape{"SaveHand", {{"unlock", PrimitiveType::Boolean}, {"progress", PrimitiveType::Single}}};

float Bits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

ClassMessage ReferenceMessage() {
  ClassMessage m;
  m.libraryName = referenceLibrary;
  m.className = "SaveHand";
  ArrayMember unlock{"unlock", PrimitiveType::Boolean, {1, 0, 1}, {}, {}};
  ArrayMember progress{"progress", PrimitiveType::Single, {}, {}, {0.5f, Bits(0x3f800001), 0.0f}};
  m.members = {unlock, progress};
  return m;
}

TEST(Nrbf, ReadsTheReferenceMessage) {
  const std::string bytes = FromHex(referenceHex);
  ASSERT_EQ(bytes.size(), 174u);
  std::string why;
  auto m = Read(bytes, shape, &why);
  ASSERT_TRUE(m) << why;
  EXPECT_EQ(m->libraryName, referenceLibrary);
  EXPECT_EQ(m->className, "SaveHand");
  ASSERT_EQ(m->members.size(), 2u);
  EXPECT_EQ(m->members[0].name, "unlock");
  EXPECT_EQ(m->members[0].booleans, (std::vector<uint8_t>{1, 0, 1}));
  EXPECT_EQ(m->members[1].name, "progress");
  ASSERT_EQ(m->members[1].singles.size(), 3u);
  EXPECT_EQ(m->members[1].singles[0], 0.5f);
  EXPECT_EQ(m->members[1].singles[1], 1.0000001f);
  EXPECT_EQ(m->members[1].singles[1], Bits(0x3f800001));
  EXPECT_EQ(m->members[1].singles[2], 0.0f);
}

TEST(Nrbf, WritesTheReferenceMessageByteForByte) {
  EXPECT_EQ(Write(ReferenceMessage()), FromHex(referenceHex));
}

TEST(Nrbf, WritesLongNamesAndLargeArraysThatReadBack) {
  ClassMessage m = ReferenceMessage();
  m.libraryName = std::string(300, 'L');  // a two-group length prefix
  m.members[0].booleans.assign(1000, 1);
  m.members[1].singles.assign(1000, 0.25f);
  auto back = Read(Write(m), shape);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->libraryName, m.libraryName);
  EXPECT_EQ(back->members[0].booleans, m.members[0].booleans);
  EXPECT_EQ(back->members[1].singles, m.members[1].singles);
}

// Other layouts the format allows: members declared the other way round, arrays
// written in the other order with other ids, an array inline as a member value,
// a second library record before a member value.
TEST(Nrbf, ReadsTheOtherLayoutsTheFormatAllows) {
  const std::string header = FromHex("0001000000ffffffff0100000000000000");
  const std::string library = FromHex("0c07000000034c6962");  // library 7, "Lib"
  const std::string unlockArray = FromHex("0f2a00000002000000010001");           // id 42: {false, true}
  const std::string progressArray = FromHex("0f0900000001000000" "0b" "0000803f");  // id 9: {1.0}
  // progress first, then unlock, members by reference; arrays in reverse order of reference.
  std::string swapped = header + library + FromHex("0501000000085361766548616e640200000008") + "progress" +
                        FromHex("06") + "unlock" + FromHex("07070b0107000000") + FromHex("0909000000092a000000") +
                        unlockArray + progressArray + FromHex("0b");
  std::string why;
  auto m = Read(swapped, shape, &why);
  ASSERT_TRUE(m) << why;
  EXPECT_EQ(m->libraryName, "Lib");
  EXPECT_EQ(m->members[0].name, "unlock");
  EXPECT_EQ(m->members[0].booleans, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(m->members[1].singles, (std::vector<float>{1.0f}));

  std::string inlined = header + library + FromHex("0501000000085361766548616e640200000006") + "unlock" +
                        FromHex("08") + "progress" + FromHex("0707010b07000000") + unlockArray +
                        FromHex("0c08000000014d") + FromHex("0909000000") + progressArray + FromHex("0b");
  m = Read(inlined, shape, &why);
  ASSERT_TRUE(m) << why;
  EXPECT_EQ(m->members[0].booleans, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(m->members[1].singles, (std::vector<float>{1.0f}));
}

TEST(Nrbf, EveryTruncationOfTheReferenceIsNoMessage) {
  const std::string bytes = FromHex(referenceHex);
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(Read(std::string_view(bytes).substr(0, n), shape)) << n;
}

struct Damage {
  const char* name;
  size_t at;          // byte offset into the reference
  std::string bytes;  // written over the reference from there
};

class NrbfDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(NrbfDamage, IsNoMessage) {
  std::string bytes = FromHex(referenceHex);
  const Damage& d = GetParam();
  bytes.replace(d.at, d.bytes.size(), d.bytes);
  std::string why;
  EXPECT_FALSE(Read(bytes, shape, &why));
  EXPECT_FALSE(why.empty());
}

// Offsets in the reference: 17 the library record (22 its name's length), 86 the
// class record (92 its name, 105 the first member name, 120 the member types, 122
// the first array type, 124 the library id), 128 and 133 the references, 138 the
// first array (143 its length, 148 its values), 151 the second (160 its type),
// 173 the message end.
INSTANTIATE_TEST_SUITE_P(
    Reference, NrbfDamage,
    ::testing::Values(Damage{"NoHeader", 0, std::string(1, '\x05')},
                      Damage{"OtherVersion", 9, std::string("\x02", 1)},
                      Damage{"LibraryNameLongerThanTheFile", 22, std::string("\xff\xff\xff\xff\x07", 5)},
                      Damage{"BadLengthPrefix", 22, std::string("\xff\xff\xff\xff\xff", 5)},
                      Damage{"UnknownRecordType", 86, std::string(1, '\x63')},
                      Damage{"SystemClassRecord", 86, std::string(1, '\x04')},
                      Damage{"WrongClassName", 93, "X"},
                      Damage{"WrongMemberName", 105, "U"},
                      Damage{"MemberNotAPrimitiveArray", 120, std::string(1, '\x00')},
                      Damage{"MemberOfAnotherType", 122, std::string(1, '\x08')},
                      Damage{"UnknownLibrary", 124, std::string(1, '\x05')},
                      Damage{"NullMember", 128, std::string(1, '\x0a')},
                      Damage{"DanglingReference", 129, std::string(1, '\x05')},
                      Damage{"BothMembersOneArray", 134, std::string(1, '\x03')},
                      Damage{"ArrayLengthPastTheEnd", 143, std::string("\xff\xff\xff\x7f", 4)},
                      Damage{"NegativeArrayLength", 143, std::string("\xff\xff\xff\xff", 4)},
                      Damage{"BooleanNeitherZeroNorOne", 148, std::string(1, '\x02')},
                      Damage{"ArrayOfAnotherType", 160, std::string(1, '\x01')},
                      Damage{"NoMessageEnd", 173, std::string(1, '\x0f')}),
    [](const ::testing::TestParamInfo<Damage>& testCase) { return std::string(testCase.param.name); });

TEST(Nrbf, RefusesTrailingBytesExtraArraysAndOversizedInput) {
  const std::string bytes = FromHex(referenceHex);
  EXPECT_FALSE(Read(bytes + "x", shape));
  // A third array nothing refers to, before the end.
  std::string extra = bytes.substr(0, 173) + FromHex("0f0500000000000000010b");
  EXPECT_FALSE(Read(extra, shape));
  std::string huge(maxMessageBytes + 1, '\0');
  huge.replace(0, bytes.size(), bytes);
  EXPECT_FALSE(Read(huge, shape));
}

// Counts whose size in bytes wraps where size_t has 32 bits (the browser build):
// 4 * (2^30 + 1) is 4 there. Each array holds the wrapped number of bytes (at most
// 64), so a length check by multiplication would pass and the reader would then ask
// for gigabytes; the tests run there too (tests/web).
TEST(Nrbf, ACountWhoseSizeWrapsIn32BitsIsNoMessage) {
  const std::string bytes = FromHex(referenceHex);
  for (uint32_t count : {1u << 30, (1u << 30) + 1, (1u << 30) + 5, 0x7fffffffu})
    for (char type : {'\x0b', '\x08'}) {  // Single, Int32
      std::string file = bytes.substr(0, 156);  // up to the progress array's length
      for (int b = 0; b < 4; ++b) file.push_back(static_cast<char>(count >> (8 * b)));
      file += type;
      file += std::string(std::min(uint32_t(count * 4u), 64u), '\0') + "\x0b";
      std::string why;
      EXPECT_FALSE(Read(file, shape, &why)) << count;
      EXPECT_NE(why.find("past the end"), std::string::npos) << count << ": " << why;
    }
}

TEST(Nrbf, AShapeOfOtherMembersRefusesTheReference) {
  const ClassShape other{"SaveHand", {{"unlock", PrimitiveType::Boolean}}};
  EXPECT_FALSE(Read(FromHex(referenceHex), other));
}

}  // namespace
}  // namespace fl::nrbf
