// Settings of the local ad network and the app bridge: `ads.json` in the data
// folder, then the programs' `--ads` flag ("fill=0.5,load=2,fail=3,watch=full"),
// so a test or the simulator can drive every path of the ad manager.
//   {"fill": 1, "load": 1, "fail": 0, "watch": "none",
//    "storeHost": "play.google.com", "applicationId": "com.fistline.game"}
// A bad value is skipped with a log line naming it (the first 20 of an input; the
// rest are counted); the others still apply. Blanks around keys and values are not
// part of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace fl {

// What the simulated viewer does with a full-screen ad: nothing (a player is
// there), watch it to the end, close it as soon as it can, or tap it and then
// watch it to the end.
enum class AdWatch { None, Full, CloseEarly, Click };
const char* AdWatchName(AdWatch watch);  // "none", "full", "close-early", "click"

struct AdSettings {
  static constexpr uintmax_t maxFileBytes = 64 * 1024;  // a settings file of a few lines; more is not ours

  float fill = 1;        // 0..1, the share of loads that fill
  float load = 1;        // seconds from a load request to its outcome; a phone's SDK takes about that
  int fail = 0;          // the first N loads of each format fail, whatever the fill
  AdWatch watch = AdWatch::None;
  bool watchSet = false;  // given in the file or the flag (the simulator watches in full otherwise)
  std::string storeHost = "play.google.com";      // host of the store's pages
  std::string applicationId = "com.fistline.game";  // the running application's package identifier

  // Reads `folder`/ads.json; a missing file is the defaults, a damaged one the
  // defaults and a log line (the file is only read, never rewritten).
  static AdSettings Load(const std::filesystem::path& folder);
  // Applies "key=value,key=value" (fill, load, fail, watch, store, app); false when
  // any item was skipped.
  bool Apply(const std::string& text, const std::string& origin = "--ads");
  // Applies the keys of an ads.json object; false when any value was skipped.
  bool ApplyJson(const nlohmann::json& object, const std::string& origin = "ads.json");

  static bool ValidHost(const std::string& host);
  static bool ValidApplicationId(const std::string& id);

 private:
  class Skips;
  // One setting of either source, its value parsed; a bad one goes to `skips`.
  void SetNumber(const std::string& key, double value, const std::string& item, Skips& skips);
  void SetText(const std::string& key, const std::string& value, const std::string& item, Skips& skips);
};

}  // namespace fl
