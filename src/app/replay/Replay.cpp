// Recording and reading replays (see Replay.h).
#include "app/replay/Replay.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/options/ProgramOptions.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

// Turns a run's start and its input events into replay text and back, and puts a recorded start
// into a data folder. Begin captures the seed, date, network and data files; the caller fills in
// the frames, events and ad viewer before Write or Save. Load reads a bounded file and hands it to
// Parse, which measures the header with HeaderBounds before building it, then checks each field it
// keeps. Replaces should be asked before Restore, because Restore overwrites or removes files
// without asking.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Accepts just what Hex writes: an even count of digits with lower-case letters. "2f" gives 2 << 4
// | 15, the byte 47; "2F", "2" and "2g" give nothing, while an empty text gives an empty string,
// so an empty file survives the round trip.
std::optional<std::string> Unhex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = value(text[i]), lo = value(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi << 4 | lo);
  }
  return out;
}

// A header is an object two deep (its date and its files) of about twenty values.
// Both bounds are checked before anything is built, so a hostile header (a 16 MiB
// run of "[", millions of empty arrays under a key of its own) costs no more memory
// than its bytes.
constexpr int maxHeaderNesting = 4;
// The fullest header Write makes counts 17: the object itself, nine plain fields, the date with
// its three numbers and the files with their three texts.
constexpr long maxHeaderValues = 64;

// Walks a header without building it and stops at the first bound it passes.
class HeaderBounds : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string problem;  // empty while within the bounds

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  // JSON text has no binary values, but the base class declares this pure virtual, so it must be
  // here.
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(); }
  // Keys are not counted; the value that follows each one is.
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  // The parser reports malformed text here, so problem is filled in whichever way the walk stops,
  // and Parse can use it as the reason.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    problem = "has a header that is not JSON";
    return false;
  }

 private:
  bool Value() {
    if (++values_ <= maxHeaderValues) return true;
    problem = "has a header of more than " + std::to_string(maxHeaderValues) + " values";
    return false;
  }
  // A container counts as a value as well as a level, so a long row of empty arrays runs into the
  // value bound although its depth never grows. With a limit of 4, the fifth "[" of "[[[[[" stops
  // the walk.
  bool Open() {
    if (++depth_ > maxHeaderNesting) {
      problem = "has a header nested deeper than " + std::to_string(maxHeaderNesting) + " levels";
      return false;
    }
    return Value();
  }
  bool Close() {
    --depth_;
    return true;
  }
  long values_ = 0;
  int depth_ = 0;
};

// A whole number of the header from `min` to `max`. A fraction, a float (1e300 has
// no integer to convert to) or a number out of range is not one.
std::optional<long long> Whole(const nlohmann::json& value, long long min, long long max) {
  if (!value.is_number_integer()) return std::nullopt;
  long long n = 0;
  // The parser stores non-negative integers as unsigned. They are compared before the cast because
  // one above the signed range would turn negative; this needs a `max` of 0 or more.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return std::nullopt;
    n = static_cast<long long>(u);
  } else {
    n = value.get<int64_t>();
  }
  if (n < min || n > max) return std::nullopt;
  return n;
}

// Restore looks up no names but these, so any other name in a header would be dropped without a
// word if Parse let it through.
bool Known(const std::string& name) {
  for (const char* f : Replay::dataFiles)
    if (name == f) return true;
  return false;
}

}  // namespace

Replay Replay::Begin(const std::string& program, uint32_t seed, std::optional<int> level, const std::string& ads,
                     const fs::path& dataFolder) {
  Replay r;
  r.program = program;
  r.seed = seed;
  r.level = level;
  r.ads = ads;
  r.date = Device::Today();
  r.reachable = Device::internetReachability() != NetworkReachability::NotReachable;
  for (const char* name : dataFiles) {
    std::error_code ec;
    // A file that is not there gets no entry in `files`, and a missing entry is what tells Restore
    // to remove that file.
    if (!fs::is_regular_file(dataFolder / name, ec)) continue;
    if (auto bytes = AtomicFile::Read(dataFolder / name, maxDataFileBytes)) r.files[name] = *bytes;
  }
  return r;
}

std::string Replay::Write() const {
  // The library makes an object of a list whose items are all pairs starting with a string; the
  // date's three numbers do not fit that, so they become an array, which Parse reads by position.
  nlohmann::json header = {{"program", program},
                           {"seed", seed},
                           {"date", {date.year, date.month, date.day}},
                           {"reachable", reachable},
                           {"frames", frames},
                           {"events", input.events().size()}};
  header["level"] = level ? nlohmann::json(*level) : nlohmann::json(nullptr);
  if (!ads.empty()) header["ads"] = ads;
  if (autoWatch) header["autoWatch"] = true;
  // Made an object explicitly, so that a run without data files writes {} and not null.
  nlohmann::json hexFiles = nlohmann::json::object();
  for (const auto& [name, bytes] : files) hexFiles[name] = Hex(bytes);
  header["files"] = hexFiles;
  // The header has to stay on one line: Parse ends it at the second newline and reads everything
  // after that as input events.
  return std::string(firstLine) + "\n# " + JsonText(header) + "\n" + input.Write();
}

bool Replay::Save(const fs::path& path) const {
  if (AtomicFile::Write(path, Write())) return true;
  Log::Write(LogLevel::Error, "replay: cannot write " + path.string());
  return false;
}

std::optional<Replay> Replay::Load(const fs::path& path, std::string* problem) {
  std::string why;
  std::optional<std::string> text = AtomicFile::Read(path, InputScript::maxFileBytes, &why);
  if (!text) {
    if (problem) *problem = why;
    return std::nullopt;
  }
  return Parse(*text, problem);
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string* problem) {
  auto fail = [problem](const std::string& why) -> std::optional<Replay> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  const size_t first = text.find('\n');
  if (first == std::string::npos || text.compare(0, first, firstLine) != 0) return fail("is not a fistline replay");
  const size_t second = text.find('\n', first + 1);
  if (second == std::string::npos || text.compare(first + 1, 2, "# ") != 0) return fail("has no header");
  // The begin skips the newline and "# ", three characters. The check above found both of those
  // characters before the second newline, so the range can be empty but never reversed.
  const auto headerBegin = text.begin() + static_cast<long>(first) + 3, headerEnd = text.begin() + static_cast<long>(second);
  HeaderBounds bounds;
  if (!nlohmann::json::sax_parse(headerBegin, headerEnd, &bounds)) return fail(bounds.problem);
  // With exceptions turned off a failed parse yields a discarded value, which the object test
  // below turns away along with valid JSON such as a bare number or an array.
  nlohmann::json h = nlohmann::json::parse(headerBegin, headerEnd, nullptr, false);
  if (!h.is_object()) return fail("has a header that is not JSON");
  Replay r;
  std::optional<long long> seed, year, month, day, frames, level;
  // at() and get() throw on a missing key, a short date or a wrong type, and the catch gives all
  // of these one reason. Numbers of the wrong kind or range do not throw: they leave their
  // optional empty and are reported after the block.
  try {
    r.program = h.at("program").get<std::string>();
    seed = Whole(h.at("seed"), 0, UINT32_MAX);
    const auto& d = h.at("date");
    year = Whole(d.at(0), 1, 9999);
    month = Whole(d.at(1), 1, 12);
    day = Whole(d.at(2), 1, 31);
    r.reachable = h.at("reachable").get<bool>();
    frames = Whole(h.at("frames"), 0, maxRunFrames);
    // An absent or null level leaves `level` empty and is accepted; one that is present but out of
    // range, such as 0, fails.
    if (h.contains("level") && !h["level"].is_null() && !(level = Whole(h["level"], 1, maxLevel)))
      return fail("stores a level that is not one from 1 to " + std::to_string(maxLevel));
    if (h.contains("ads")) r.ads = h["ads"].get<std::string>();
    if (h.contains("autoWatch")) r.autoWatch = h["autoWatch"].get<bool>();
    // If "files" is an array with items, key() throws on the first one and the catch below reports
    // it.
    for (auto it = h.at("files").begin(); it != h.at("files").end(); ++it) {
      if (!Known(it.key())) return fail("names a file that is not one of the game's: " + QuoteForLog(it.key(), 40));
      auto bytes = Unhex(it.value().get<std::string>());
      if (!bytes || bytes->size() > maxDataFileBytes) return fail("has a damaged file " + it.key());
      r.files[it.key()] = *bytes;
    }
  } catch (const nlohmann::json::exception&) {
    return fail("has a header without its fields");
  }
  // Another seed would play another run; more frames than a run may last is no recording.
  if (!seed) return fail("has a seed that is not one from 0 to " + std::to_string(UINT32_MAX));
  if (!frames) return fail("lasts an impossible number of frames (at most " + std::to_string(maxRunFrames) + ")");
  if (!year || !month || !day) return fail("has no valid date");
  // The casts lose nothing, since Whole has already held each number to a range its target type
  // can store.
  r.seed = static_cast<uint32_t>(*seed);
  r.frames = static_cast<long>(*frames);
  r.date = {static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
  if (level) r.level = static_cast<int>(*level);
  r.input = InputScript::Parse(text.substr(second + 1), "replay");
  // The script parser skips a bad line and counts it. For a replay a single lost event would lead
  // to a different run, so any skipped line rejects the whole text.
  if (r.input.skipped > 0) return fail("has lines that are not input events");
  return r;
}

std::vector<std::string> Replay::Replaces(const fs::path& dataFolder) const {
  std::vector<std::string> replaced;
  for (const char* name : dataFiles) {
    std::error_code ec;
    const fs::path path = dataFolder / name;
    // The link itself is examined, not its target, so a dangling link still counts as something
    // Restore would replace.
    if (!fs::exists(fs::symlink_status(path, ec))) continue;
    // Only a regular file with exactly the recorded bytes is left as it would be.
    auto it = files.find(name);
    std::optional<std::string> bytes;
    if (it != files.end() && fs::is_regular_file(fs::symlink_status(path, ec)))
      bytes = AtomicFile::Read(path, maxDataFileBytes);
    // `bytes` is set only when `it` points at a recorded file, so testing it first keeps the end
    // iterator from being read. A file the run did not have, a link or a folder leaves it empty
    // and is reported.
    if (!bytes || *bytes != it->second) replaced.push_back(name);
  }
  return replaced;
}

// Stops at the first file that cannot be written: those handled before it stay changed, and the
// date and network are left unpinned. They are pinned last, once the files are in place.
bool Replay::Restore(const fs::path& dataFolder) const {
  for (const char* name : dataFiles) {
    auto it = files.find(name);
    std::error_code ec;
    if (it == files.end()) {
      fs::remove(dataFolder / name, ec);
    } else if (!AtomicFile::Write(dataFolder / name, it->second)) {
      Log::Write(LogLevel::Error, std::string("replay: cannot restore ") + name);
      return false;
    }
  }
  Device::SetDateOverride(date);
  // Only up or down was recorded, so any kind of connection comes back as a local network.
  Device::SetReachabilityOverride(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
  return true;
}

}  // namespace fl
