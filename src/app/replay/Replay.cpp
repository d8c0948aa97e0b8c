// Recording and reading replays (see Replay.h).
#include "app/replay/Replay.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

// Spells each byte as two lowercase digits, high half first, because a JSON string must be valid
// UTF-8 and a data file's raw bytes need not be. The loop variable is unsigned so that a byte of
// 0x80 or above cannot become a negative index into digits.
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

// The exact inverse of Hex: an odd length, an uppercase digit or any other character gives
// nullopt. Empty text gives an empty string, not a failure, so a recorded file of zero bytes stays
// distinct from one that did not exist.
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
    // For "a7", hi is 10 and lo is 7, so the byte is 10 * 16 + 7 = 167.
    out += static_cast<char>(hi << 4 | lo);
  }
  return out;
}

bool Known(const std::string& name) {
  for (const char* f : Replay::dataFiles)
    if (name == f) return true;
  return false;
}

}  // namespace

// Fills in only what is known at the start; frames, autoWatch and input keep their defaults here.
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
    // A name left out of files means the run started without that file, and Restore will delete
    // it. The error_code overload reports a failed lookup as "not regular" instead of throwing.
    if (!fs::is_regular_file(dataFolder / name, ec)) continue;
    if (auto bytes = AtomicFile::Read(dataFolder / name, maxDataFileBytes)) r.files[name] = *bytes;
  }
  return r;
}

std::string Replay::Write() const {
  nlohmann::json header = {{"program", program},
                           {"seed", seed},
                           {"date", {date.year, date.month, date.day}},
                           {"reachable", reachable},
                           {"frames", frames},
                           {"events", input.events().size()}};
  // level is always written, as null when none was given, while ads and autoWatch appear only when
  // set; Parse leaves its defaults for whatever is absent.
  header["level"] = level ? nlohmann::json(*level) : nlohmann::json(nullptr);
  if (!ads.empty()) header["ads"] = ads;
  if (autoWatch) header["autoWatch"] = true;
  nlohmann::json hexFiles = nlohmann::json::object();
  for (const auto& [name, bytes] : files) hexFiles[name] = Hex(bytes);
  header["files"] = hexFiles;
  // The header must stay on one line, since Parse takes the second newline as its end and
  // everything after it as input events.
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

// Each rejection goes through fail, whose reasons are phrased to follow a file name. A null
// problem is allowed, and on success it is left untouched.
std::optional<Replay> Replay::Parse(const std::string& text, std::string* problem) {
  auto fail = [problem](const std::string& why) -> std::optional<Replay> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  const size_t first = text.find('\n');
  // Compares the whole first line, so trailing characters, even a carriage return, are rejected.
  if (first == std::string::npos || text.compare(0, first, firstLine) != 0) return fail("is not a fistline replay");
  const size_t second = text.find('\n', first + 1);
  if (second == std::string::npos || text.compare(first + 1, 2, "# ") != 0) return fail("has no header");
  // The 3 skips the newline and "# ": the first line has 19 characters, so the JSON starts at
  // offset 22. The "# " check above guarantees that second is not before that point. With
  // exceptions off, bad JSON yields a discarded value, which is_object refuses.
  nlohmann::json h = nlohmann::json::parse(text.begin() + static_cast<long>(first) + 3,
                                           text.begin() + static_cast<long>(second), nullptr, false);
  if (!h.is_object()) return fail("has a header that is not JSON");
  Replay r;
  // at() throws on a missing field and get() on a wrong type, so one handler covers both for the
  // entire header.
  try {
    r.program = h.at("program").get<std::string>();
    r.seed = h.at("seed").get<uint32_t>();
    const auto& d = h.at("date");
    r.date = {d.at(0).get<int>(), d.at(1).get<int>(), d.at(2).get<int>()};
    r.reachable = h.at("reachable").get<bool>();
    r.frames = h.at("frames").get<long>();
    if (h.contains("level") && !h["level"].is_null()) r.level = h["level"].get<int>();
    if (h.contains("ads")) r.ads = h["ads"].get<std::string>();
    if (h.contains("autoWatch")) r.autoWatch = h["autoWatch"].get<bool>();
    for (auto it = h.at("files").begin(); it != h.at("files").end(); ++it) {
      if (!Known(it.key())) return fail("names a file that is not one of the game's: " + QuoteForLog(it.key(), 40));
      auto bytes = Unhex(it.value().get<std::string>());
      if (!bytes || bytes->size() > maxDataFileBytes) return fail("has a damaged file " + it.key());
      r.files[it.key()] = *bytes;
    }
  } catch (const nlohmann::json::exception&) {
    return fail("has a header without its fields");
  }
  if (r.frames < 0 || r.frames > InputScript::maxFrame) return fail("lasts an impossible number of frames");
  if (r.date.month < 1 || r.date.month > 12 || r.date.day < 1 || r.date.day > 31) return fail("has no valid date");
  r.input = InputScript::Parse(text.substr(second + 1), "replay");
  // One skipped line rejects the whole replay, because a run with an event missing could end in a
  // different state.
  if (r.input.skipped > 0) return fail("has lines that are not input events");
  return r;
}

// The files come first, and the date and network are pinned only once all of them are in place. A
// failed write returns early with neither override set, though files handled before it stay
// changed.
bool Replay::Restore(const fs::path& dataFolder) const {
  for (const char* name : dataFiles) {
    auto it = files.find(name);
    std::error_code ec;
    if (it == files.end()) {
      // Removing a file that is already absent is not an error.
      fs::remove(dataFolder / name, ec);
    } else if (!AtomicFile::Write(dataFolder / name, it->second)) {
      Log::Write(LogLevel::Error, std::string("replay: cannot restore ") + name);
      return false;
    }
  }
  Device::SetDateOverride(date);
  // The recording holds only up or down, so whichever kind of connection Begin saw is replayed as
  // a local network.
  Device::SetReachabilityOverride(reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
  return true;
}

}  // namespace fl
