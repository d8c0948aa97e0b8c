// The local ad network's settings: ads.json and the --ads flag.
#include "platform/sdk/AdSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/core/CheckedNumber.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace {

// Settings arrive as a JSON object or as comma-separated key=value text, and both routes end in
// the same two setters, SetNumber and SetText, which check a value before storing it. A refused
// item leaves its field as it was and is noted in a Skips object that lives for one input, so one
// bad item does not stop the items after it. Load starts from the defaults and lays the file's
// items over them; ApplyJson and Apply change the object they are called on and return true only
// when nothing was skipped.
constexpr float maxLoadSeconds = 600;  // a longer load is a typo, not a test
constexpr long maxFails = 1000000;

// Blanks around a key or a value are not part of it ("fill= 0.5 " is fill=0.5).
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  // The early return guarantees a non-blank character, so the last search cannot fail. For " a "
  // both searches give 1 and the length is 1 - 1 + 1 = 1.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Decimal text only, whole (no "0x", no locale, no trailing bytes).
std::optional<double> ParseNumber(const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "0x10" parses as 0 with the end at
  // 'x' and is refused by the end check. It also accepts "inf" and "nan", which isfinite turns
  // away; an empty text fails through ec.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Compares with AdWatchName's spellings, case included, so reading and naming share one table. A
// new enumerator must also join this list to be accepted. On false, out is left untouched.
bool ParseWatch(const std::string& text, AdWatch& out) {
  for (AdWatch w : {AdWatch::None, AdWatch::Full, AdWatch::CloseEarly, AdWatch::Click})
    if (text == AdWatchName(w)) {
      out = w;
      return true;
    }
  return false;
}

// Only a short printable excerpt of a bad value goes into the log.
std::string Excerpt(const std::string& text) {
  std::string out;
  // Control characters become '?', so a line break in a value cannot split the log line. The cast
  // is needed because isprint is undefined for negative char values.
  for (char c : text.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return text.size() > 40 ? out + "..." : out;
}

}  // namespace

// The skipped items of one input: the first few named, the rest counted in one line.
class AdSettings::Skips {
 public:
  explicit Skips(const std::string& origin) : origin_(origin) {}
  // Runs when the applying method returns, since the total is known only then.
  ~Skips() {
    if (count_ > maxNamedBadItems)
      Debug::LogWarning("ads: " + origin_ + ": " + std::to_string(count_ - maxNamedBadItems) + " more items skipped");
  }
  void Add(const std::string& item, const std::string& why) {
    if (++count_ <= maxNamedBadItems) Debug::LogWarning("ads: " + origin_ + ": \"" + Excerpt(item) + "\" skipped: " + why);
  }
  bool none() const { return count_ == 0; }

 private:
  std::string origin_;
  int count_ = 0;
};

const char* AdWatchName(AdWatch watch) {
  switch (watch) {
    case AdWatch::None: return "none";
    case AdWatch::Full: return "full";
    case AdWatch::CloseEarly: return "close-early";
    case AdWatch::Click: return "click";
  }
  return "none";
}

bool AdSettings::ValidHost(const std::string& host) {
  if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  return true;
}

bool AdSettings::ValidApplicationId(const std::string& id) {
  if (id.empty() || id.size() > 150 || id.front() == '.' || id.front() == '-') return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

AdSettings AdSettings::Load(const std::filesystem::path& folder) {
  AdSettings s;
  std::filesystem::path file = folder / "ads.json";
  if (AtomicFile::Check(file) == AtomicFile::Presence::Missing) return s;
  std::string problem;
  std::optional<std::string> text = AtomicFile::Read(file, maxFileBytes, &problem);
  if (!text) {
    // A missing file returned silently above; one that is there but fails to read is worth a
    // warning.
    Debug::LogWarning("ads: " + file.string() + " cannot be read (" + problem + "); the ad network keeps its defaults");
    return s;
  }
  // Deep nesting is refused before parsing: the parser recurses once a level.
  nlohmann::json j = JsonNestingWithin(*text) ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // Text nested too deeply was replaced by a null value, which is not an object, so it ends here
  // together with malformed text, which parse reports as discarded instead of throwing.
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogWarning("ads: " + file.string() + " is not a JSON object; the ad network keeps its defaults");
    return s;
  }
  s.ApplyJson(j, file.string());
  return s;
}

bool AdSettings::ApplyJson(const nlohmann::json& object, const std::string& origin) {
  Skips skips(origin);
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "fill" || key == "load") {
      // The number itself, not a text of it: 1e-7 is no 0.000000.
      if (!v.is_number()) skips.Add(key, "not a number");
      else SetNumber(key, v.get<double>(), key, skips);
    } else if (key == "fail") {
      const std::optional<long> n = CheckedNumber<long>(v);
      if (!v.is_number_integer()) skips.Add(key, "not a whole number");
      else SetNumber(key, n ? static_cast<double>(*n) : -1.0, key, skips);
    } else if (key == "watch" || key == "storeHost" || key == "applicationId") {
      if (!v.is_string()) skips.Add(key, "not a text");
      else SetText(key == "watch" ? "watch" : key == "storeHost" ? "store" : "app", v.get<std::string>(), key, skips);
    } else {
      skips.Add(key, "not a setting of the ad network");
    }
  }
  return skips.none();
}

bool AdSettings::Apply(const std::string& text, const std::string& origin) {
  Skips skips(origin);
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Empty items are passed over without counting as skipped, so "fill=0.5,,load=2," still
    // returns true.
    if (Trimmed(item).empty()) continue;
    // Only the first '=' splits, so "store=a=b" has the value "a=b", which ValidHost then refuses.
    const size_t eq = item.find('=');
    if (eq == std::string::npos) {
      skips.Add(item, "want key=value");
      continue;
    }
    const std::string key = Trimmed(item.substr(0, eq)), value = Trimmed(item.substr(eq + 1));
    if (key == "fill" || key == "load" || key == "fail") {
      const std::optional<double> number = ParseNumber(value);
      if (number) SetNumber(key, *number, item, skips);
      else skips.Add(item, key == "fail" ? "fail is a count of loads, 0 or more" : key + " is a number");
    } else {
      SetText(key, value, item, skips);
    }
  }
  return skips.none();
}

// Any key other than fill and load is taken as fail, so callers must pass only those three.
void AdSettings::SetNumber(const std::string& key, double value, const std::string& item, Skips& skips) {
  if (key == "fill") {
    if (value >= 0 && value <= 1) fill = static_cast<float>(value);
    else skips.Add(item, "fill is a share from 0 to 1");
  } else if (key == "load") {
    if (value >= 0 && value <= maxLoadSeconds) load = static_cast<float>(value);
    else skips.Add(item, "load is seconds from 0 to 600");
  } else {
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 2.5 is refused since trunc gives 2.
    if (value >= 0 && value <= maxFails && std::trunc(value) == value) fail = static_cast<int>(value);
    else skips.Add(item, "fail is a count of loads, 0 or more");
  }
}

void AdSettings::SetText(const std::string& key, const std::string& value, const std::string& item, Skips& skips) {
  if (key == "watch") {
    // Left uninitialised, so it may be read only after ParseWatch returns true.
    AdWatch w;
    if (ParseWatch(value, w)) {
      watch = w;
      watchSet = true;
    } else {
      skips.Add(item, "watch is none, full, close-early or click");
    }
  } else if (key == "store") {
    if (ValidHost(value)) storeHost = value;
    else skips.Add(item, "store is a host name (letters, digits, '-' and '.')");
  } else if (key == "app") {
    if (ValidApplicationId(value)) applicationId = value;
    else skips.Add(item, "app is a package identifier (letters, digits, '.', '_' and '-')");
  } else {
    skips.Add(item, "not a setting of the ad network");
  }
}

}  // namespace fl
