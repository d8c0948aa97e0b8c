// The reader. Input is hostile: it is walked once, front to back, by a loop over
// records (no recursion), every count and length is checked against the bytes that
// remain before anything is allocated (by division: a count times an element size
// wraps where size_t has 32 bits, in the browser), and any record outside the one
// accepted shape ends the read with "no message". Nothing thrown inside leaves it.
#include <algorithm>
#include <cstring>
#include <exception>
#include <map>

#include "platform/nrbf/Nrbf.h"
#include "platform/nrbf/NrbfRecords.h"

namespace fl::nrbf {

namespace {

using namespace records;
// Turns a byte string into one ClassMessage, or refuses it with a reason. ReadMessage drives a
// single Cursor through the header and then record by record, gathering libraries and arrays into
// maps keyed by id. Members meet their arrays only after the message end, because a reference may
// come before the array it names. The arrays are then moved into the result in the shape's order,
// whatever order the file had. Helpers report bad input by throwing Bad, which Read catches.
constexpr size_t maxLibraries = 64;  // a real message names one or two

// Thrown inside the reader only; Read turns it into "no message".
struct Bad {
  std::string why;
};

// A forward-only reader over bytes it does not own. pos_ advances only after Need has passed, so
// it never goes beyond the size and the subtraction in left() cannot wrap.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  size_t left() const { return bytes_.size() - pos_; }
  size_t pos() const { return pos_; }

  // Compares n with what is left instead of adding it to pos_, so a huge n cannot overflow its way
  // past the check.
  void Need(size_t n, const char* what) const {
    if (n > left()) throw Bad{std::string(what) + " runs past the end at byte " + std::to_string(pos_)};
  }
  uint8_t Byte(const char* what) {
    Need(1, what);
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  int32_t Int32(const char* what) {
    Need(4, what);
    uint32_t u = 0;
    // Low byte first, built by shifts, so the host's byte order does not matter. The inner cast to
    // uint8_t keeps a negative char from spreading sign bits over the higher bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
    return static_cast<int32_t>(u);
  }
  // A length-prefixed string: at most five 7-bit groups, the count within what is left.
  std::string String(const char* what) {
    uint32_t n = 0;
    for (int group = 0;; ++group) {
      uint8_t b = Byte(what);
      // The fifth group starts at bit 28, so only its low three bits may be set: the length stays
      // below 2^31, and a continuation bit here is refused, which ends the loop. For a shorter
      // case, bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
      if (group == 4 && (b & 0xf8)) throw Bad{std::string(what) + ": bad length prefix"};
      n |= static_cast<uint32_t>(b & 0x7f) << (7 * group);
      if (!(b & 0x80)) break;
    }
    Need(n, what);
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // Returns a view into the caller's bytes, not a copy, so it must not outlive them.
  std::string_view Take(size_t n, const char* what) {
    Need(n, what);
    std::string_view s = bytes_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

size_t ElementSize(PrimitiveType t) { return t == PrimitiveType::Boolean ? 1 : 4; }

// Throws on any other value, so the switch in ReadArray and the two sizes in ElementSize need to
// cover these three types only.
PrimitiveType KnownPrimitive(uint8_t value) {
  switch (value) {
    case 1: return PrimitiveType::Boolean;
    case 8: return PrimitiveType::Int32;
    case 11: return PrimitiveType::Single;
    default: throw Bad{"primitive type " + std::to_string(value) + " is not one this file holds"};
  }
}

struct Array {
  ArrayMember values;
  bool used = false;
};

// An ArraySinglePrimitive record after its type byte.
std::pair<int32_t, ArrayMember> ReadArray(Cursor& in) {
  const int32_t id = in.Int32("array id");
  const int32_t length = in.Int32("array length");
  if (length < 0) throw Bad{"negative array length"};
  ArrayMember m;
  m.type = KnownPrimitive(in.Byte("array type"));
  const auto n = static_cast<size_t>(length);
  // Checked before any allocation, and so that n * size cannot wrap.
  if (n > in.left() / ElementSize(m.type))
    throw Bad{"array of " + std::to_string(n) + " entries runs past the end at byte " + std::to_string(in.pos())};
  std::string_view raw = in.Take(n * ElementSize(m.type), "array values");
  switch (m.type) {
    case PrimitiveType::Boolean:
      m.booleans.reserve(n);
      for (char c : raw) {
        if (c != 0 && c != 1) throw Bad{"a Boolean that is neither 0 nor 1"};
        m.booleans.push_back(static_cast<uint8_t>(c));
      }
      break;
    case PrimitiveType::Int32:
    case PrimitiveType::Single:
      m.int32s.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(static_cast<uint8_t>(raw[i * 4 + b])) << (8 * b);
        m.int32s.push_back(static_cast<int32_t>(u));
      }
      if (m.type == PrimitiveType::Single) {
        m.singles.reserve(n);
        for (int32_t v : m.int32s) {
          float f;
          std::memcpy(&f, &v, sizeof f);  // the IEEE 754 bits as they stand (std::bit_cast is not in every libc++)
          m.singles.push_back(f);
        }
        m.int32s.clear();
        m.int32s.shrink_to_fit();
      }
      break;
  }
  return {id, std::move(m)};
}

ClassMessage ReadMessage(std::string_view bytes, const ClassShape& shape) {
  if (bytes.size() > maxMessageBytes) throw Bad{"larger than " + std::to_string(maxMessageBytes) + " bytes"};
  Cursor in(bytes);
  if (in.Byte("header") != serializedStreamHeader) throw Bad{"no serialization header"};
  const int32_t rootId = in.Int32("root id");
  in.Int32("header id");
  const int32_t major = in.Int32("major version");
  const int32_t minor = in.Int32("minor version");
  if (major != 1 || minor != 0) throw Bad{"format version is not 1.0"};

  std::map<int32_t, std::string> libraries;
  std::map<int32_t, Array> arrays;
  // Library ids and array ids are kept in separate maps, so the same number may serve as one of
  // each; a repeat within either map is refused.
  auto addLibrary = [&] {
    const int32_t id = in.Int32("library id");
    std::string name = in.String("library name");
    if (libraries.size() >= maxLibraries) throw Bad{"too many libraries"};
    if (!libraries.emplace(id, std::move(name)).second) throw Bad{"a library id given twice"};
  };
  auto addArray = [&]() -> int32_t {
    auto [id, values] = ReadArray(in);
    // The root id belongs to the class object, which is not in the arrays map, so the duplicate
    // check below would not notice this clash.
    if (id == rootId) throw Bad{"an array takes the class object's id"};
    // One array a member: a message of many small arrays is refused as it comes.
    if (arrays.size() == shape.members.size()) throw Bad{"more arrays than members"};
    if (!arrays.emplace(id, Array{std::move(values)}).second) throw Bad{"an object id given twice"};
    return id;
  };

  bool haveClass = false;
  ClassMessage out;
  std::vector<int32_t> memberArray;  // per shape member: the id of its array
  for (;;) {
    // Each pass consumes at least this byte, so the loop ends at the message end or with a throw
    // when the input runs out.
    const uint8_t type = in.Byte("record type");
    if (type == messageEnd) break;
    switch (type) {
      case binaryLibrary: addLibrary(); break;
      case arraySinglePrimitive: addArray(); break;
      case classWithMembersAndTypes: {
        if (haveClass) throw Bad{"a second class record"};
        haveClass = true;
        if (in.Int32("object id") != rootId) throw Bad{"the class record is not the root object"};
        out.className = in.String("class name");
        if (out.className != shape.className) throw Bad{"the class is not " + shape.className};
        const int32_t count = in.Int32("member count");
        // From here count equals the shape's size, so a negative or oversized count from the file
        // never reaches the loops below.
        if (count != static_cast<int32_t>(shape.members.size())) throw Bad{"the class has another member count"};
        // Member i of the file is member slot[i] of the shape.
        std::vector<size_t> slot;
        for (int32_t i = 0; i < count; ++i) {
          std::string name = in.String("member name");
          auto it = std::find_if(shape.members.begin(), shape.members.end(),
                                 [&](const ClassShape::Member& m) { return m.name == name; });
          // Each name must be in the shape and not yet taken, so slot ends up holding every shape
          // index once. With a shape of A, B and a file listing B, A, slot is {1, 0} and the
          // file's first value goes to memberArray[1].
          size_t s = static_cast<size_t>(it - shape.members.begin());
          if (it == shape.members.end() || std::find(slot.begin(), slot.end(), s) != slot.end())
            throw Bad{"an unexpected or repeated member name"};
          slot.push_back(s);
        }
        for (int32_t i = 0; i < count; ++i)
          if (in.Byte("member binary type") != binaryTypePrimitiveArray) throw Bad{"a member is not a primitive array"};
        for (int32_t i = 0; i < count; ++i)
          if (KnownPrimitive(in.Byte("member primitive type")) != shape.members[slot[i]].type)
            throw Bad{"a member array of another type"};
        // The library record must already have been read at this point; one placed among the
        // member values comes too late for this lookup.
        auto library = libraries.find(in.Int32("library id"));
        if (library == libraries.end()) throw Bad{"the class names an unknown library"};
        out.libraryName = library->second;
        // The member values: each a reference to an array, or the array itself,
        // with library records allowed before any of them.
        memberArray.assign(shape.members.size(), 0);
        for (int32_t i = 0; i < count; ++i) {
          uint8_t valueType = in.Byte("member value");
          while (valueType == binaryLibrary) {
            addLibrary();
            valueType = in.Byte("member value");
          }
          // The id is only stored, since its array may follow later, as it does in what Write
          // produces. An inline array is reduced to its id as well, so both forms are resolved by
          // the same loop at the end.
          if (valueType == memberReference)
            memberArray[slot[i]] = in.Int32("reference id");
          else if (valueType == arraySinglePrimitive)
            memberArray[slot[i]] = addArray();
          else
            throw Bad{"member value record type " + std::to_string(valueType) + " is not accepted"};
        }
        break;
      }
      default: throw Bad{"record type " + std::to_string(type) + " is not accepted"};
    }
  }
  if (in.left() != 0) throw Bad{"bytes after the message end"};
  if (!haveClass) throw Bad{"no class record"};

  for (size_t s = 0; s < shape.members.size(); ++s) {
    auto it = arrays.find(memberArray[s]);
    if (it == arrays.end()) throw Bad{"a member refers to no array"};
    // The values are moved out below, so a second member naming the same array would receive an
    // emptied one.
    if (it->second.used) throw Bad{"two members share one array"};
    // The class record's declared type was checked earlier; this checks the type the array record
    // itself carries, which could differ.
    if (it->second.values.type != shape.members[s].type) throw Bad{"a member's array has another type"};
    it->second.used = true;
    // Array records carry no name, so it comes from the shape.
    it->second.values.name = shape.members[s].name;
    out.members.push_back(std::move(it->second.values));
  }
  if (arrays.size() != shape.members.size()) throw Bad{"an array no member refers to"};
  return out;
}

}  // namespace

std::optional<ClassMessage> Read(std::string_view bytes, const ClassShape& shape, std::string* why) {
  try {
    return ReadMessage(bytes, shape);
  } catch (const Bad& bad) {
    if (why) *why = bad.why;
  } catch (const std::exception& e) {
    // Anything else that gives way (memory, a length the library refuses) is still
    // a damaged file to set aside, never the end of the program.
    if (why) *why = std::string("the reader stopped: ") + e.what();
  } catch (...) {
    if (why) *why = "the reader stopped on an unknown error";
  }
  return std::nullopt;
}

}  // namespace fl::nrbf
