// The local ad network's settings: ads.json and the --ads flag.
#include "platform/sdk/AdSettings.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace {

// Reads ad settings from ads.json and from key=value text into one AdSettings. Load starts from
// the defaults and hands the parsed object to ApplyJson, which checks the JSON type of each value
// and rewrites it as key=value for Apply, so file and flag meet the same range checks. A refused
// item leaves its field as it was and turns the result false, while the loop carries on. A later
// call overwrites what an earlier one set, so the order of calls decides which source wins.
constexpr float maxLoadSeconds = 600;  // a longer load is a typo, not a test

// std::stof stops at the first character it cannot use, so the whole text must be consumed: "0.5x"
// uses 3 of 4 characters and is refused. It also accepts "nan" and "inf", hence the isfinite test,
// and throws on empty or out-of-range text. `out` is written only on success.
bool ParseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    float v = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(text, &used);
    // The range is checked while the value is still a long, so the cast to int below cannot lose
    // anything.
    if (used != text.size() || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseWatch(const std::string& text, AdWatch& out) {
  // Matching against AdWatchName keeps the spellings in one place, but a new AdWatch value must
  // also be added to this list to be accepted.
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
  // std::isprint is undefined for negative values, so a char is cast to unsigned first. Line
  // breaks and other unprintable bytes become '?', which keeps the excerpt on one log line.
  for (char c : text.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return text.size() > 40 ? out + "..." : out;
}

}  // namespace

const char* AdWatchName(AdWatch watch) {
  switch (watch) {
    case AdWatch::None: return "none";
    case AdWatch::Full: return "full";
    case AdWatch::CloseEarly: return "close-early";
    case AdWatch::Click: return "click";
  }
  return "none";
}

// A bare host only: ':' and '/' are not in the accepted set, so "localhost:8080" or a full address
// is refused.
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
    Debug::LogWarning("ads: " + file.string() + " cannot be read (" + problem + "); the ad network keeps its defaults");
    return s;
  }
  // Deep nesting is refused before parsing: the parser recurses once a level.
  nlohmann::json j = JsonNestingWithin(*text) ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // Parsing runs with exceptions off, so a syntax error gives a discarded value. Text nested too
  // deeply became a null value above, and valid JSON such as an array is no object either; each
  // case ends here with the defaults.
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogWarning("ads: " + file.string() + " is not a JSON object; the ad network keeps its defaults");
    return s;
  }
  // The result can be dropped: skipped values are already logged, and the accepted ones stay in
  // `s`.
  s.ApplyJson(j, file.string());
  return s;
}

bool AdSettings::ApplyJson(const nlohmann::json& object, const std::string& origin) {
  bool ok = true;
  auto skip = [&](const std::string& key, const std::string& why) {
    Debug::LogWarning("ads: " + origin + ": \"" + Excerpt(key) + "\" skipped: " + why);
    ok = false;
  };
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "fill" || key == "load") {
      if (!v.is_number()) {
        skip(key, "not a number");
        continue;
      }
      // std::to_string writes six decimals, so 0.5 travels as "fill=0.500000" and a share below
      // 0.0000005 arrives as 0.
      if (!Apply(key + "=" + std::to_string(v.get<double>()), origin)) ok = false;
    } else if (key == "fail") {
      // A number written as 3.0 is a float to the parser and is refused here; a negative whole
      // number passes and is refused by ParseInt.
      if (!v.is_number_integer()) {
        skip(key, "not a whole number");
        continue;
      }
      if (!Apply("fail=" + std::to_string(v.get<long long>()), origin)) ok = false;
    } else if (key == "watch" || key == "storeHost" || key == "applicationId") {
      if (!v.is_string()) {
        skip(key, "not a text");
        continue;
      }
      // The file's storeHost and applicationId are called store and app in the flag, so a log line
      // from Apply shows the short name.
      const char* flagKey = key == "watch" ? "watch" : key == "storeHost" ? "store" : "app";
      if (!Apply(std::string(flagKey) + "=" + v.get<std::string>(), origin)) ok = false;
    } else {
      skip(key, "not a setting of the ad network");
    }
  }
  return ok;
}

bool AdSettings::Apply(const std::string& text, const std::string& origin) {
  bool ok = true;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Doubled commas are harmless: "fill=1,,load=2" sets both values.
    if (item.empty()) continue;
    const size_t eq = item.find('=');
    const std::string key = item.substr(0, eq);
    // Only the first '=' separates, so later ones stay in the value. "load=" gives an empty value,
    // which ParseFloat refuses.
    const std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
    auto skip = [&](const std::string& why) {
      Debug::LogWarning("ads: " + origin + ": \"" + Excerpt(item) + "\" skipped: " + why);
      ok = false;
    };
    float f = 0;
    int n = 0;
    if (eq == std::string::npos) {
      skip("want key=value");
    } else if (key == "fill") {
      if (ParseFloat(value, f) && f >= 0 && f <= 1)
        fill = f;
      else
        skip("fill is a share from 0 to 1");
    } else if (key == "load") {
      if (ParseFloat(value, f) && f >= 0 && f <= maxLoadSeconds)
        load = f;
      else
        skip("load is seconds from 0 to 600");
    } else if (key == "fail") {
      if (ParseInt(value, n))
        fail = n;
      else
        skip("fail is a count of loads, 0 or more");
    } else if (key == "watch") {
      // Left unset on purpose: ParseWatch writes it only when it returns true, and it is read only
      // then.
      AdWatch w;
      if (ParseWatch(value, w)) {
        watch = w;
        // Set for "watch=none" too, which tells an explicit none from the untouched default.
        watchSet = true;
      } else {
        skip("watch is none, full, close-early or click");
      }
    } else if (key == "store") {
      if (ValidHost(value))
        storeHost = value;
      else
        skip("store is a host name (letters, digits, '-' and '.')");
    } else if (key == "app") {
      if (ValidApplicationId(value))
        applicationId = value;
      else
        skip("app is a package identifier (letters, digits, '.', '_' and '-')");
    } else {
      skip("not a setting of the ad network");
    }
  }
  return ok;
}

}  // namespace fl
