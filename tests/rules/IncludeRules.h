// The layers' include rules, read from the source text: which folder may include
// which, and where a back end's system headers may appear. The platform layer knows
// nothing of the game; the game knows nothing of its scene data; only the window
// program sees the window and the sound device; SDL, GL, Bullet and OpenAL stay in
// their back-end files.
#pragma once

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/SourceTree.h"

namespace fl::rules {

struct Violation {
  std::string file;  // relative to src/
  int line = 0;      // 1-based
  std::string include;
  std::string why;
  std::string Describe() const { return "src/" + file + ":" + std::to_string(line) + ": #include " + include + ": " + why; }
};

// System headers of a back end and the only folders (prefixes of paths below src/)
// that may include them.
struct BackendHeaders {
  std::regex header;
  std::vector<std::string> allowedIn;
  std::string what;
};

inline const std::vector<BackendHeaders>& BackendRules() {
  static const std::vector<BackendHeaders> rules = {
      {std::regex("^SDL"), {"platform/window/"}, "SDL2 belongs to the window back end"},
      {std::regex("^(epoxy/|GL/|GLES[23]/|EGL/)"), {"platform/gl/"}, "GL belongs to the renderer"},
      {std::regex("^(bt[A-Z]|bullet/|LinearMath/|BulletCollision/|BulletDynamics/)"), {"platform/physics/"},
       "Bullet belongs to the physics adapter"},
      {std::regex("^AL/"), {"platform/openal/"}, "OpenAL belongs to the sound device's back end"},
  };
  return rules;
}

inline bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The folders of the window side (a back end that draws, and the renderer); only
// they and the programs may include their headers.
inline bool OnWindowSide(const std::string& path) {
  for (const char* folder : {"platform/window/", "platform/gl/"})
    if (StartsWith(path, folder)) return true;
  return false;
}

// The layer a path below src/ belongs to: "platform", "game", "content", "app" or "".
inline std::string LayerOf(const std::string& path) {
  for (const char* layer : {"platform", "game", "content", "app"})
    if (StartsWith(path, std::string(layer) + "/")) return layer;
  return "";
}

// Why `from` (a file below src/) must not include `target` (a path below src/), or
// empty when the edge is allowed.
inline std::string WrongWay(const std::string& from, const std::string& target) {
  const std::string a = LayerOf(from), b = LayerOf(target);
  if (a == "platform" && (b == "game" || b == "content" || b == "app")) return "the platform layer knows nothing of the game";
  if (a == "game" && (b == "content" || b == "app")) return "the game does not reach into scene data or the programs";
  if (a == "content" && b == "app") return "scene data does not reach into the programs";
  if (OnWindowSide(target) && !OnWindowSide(from) && a != "app") return "only the window program sees the window and the GL renderer";
  if (StartsWith(target, "platform/openal/") && !StartsWith(from, "platform/openal/") && a != "app")
    return "only the window program opens the sound device (the engine is handed it)";
  if (target == "platform/physics/BulletWorld.h" && !StartsWith(from, "platform/physics/"))
    return "Bullet's types stay inside the physics adapter";
  return "";
}

// Every wrong-way include of one file, `path` relative to src/.
inline std::vector<Violation> CheckFile(const std::string& path, const std::string& text) {
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Violation> found;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, includeLine)) continue;
    const std::string header = m[2];
    const std::string shown = m[1] == "<" ? "<" + header + ">" : "\"" + header + "\"";
    for (const BackendHeaders& rule : BackendRules()) {
      if (!std::regex_search(header, rule.header)) continue;
      bool allowed = false;
      for (const std::string& folder : rule.allowedIn) allowed = allowed || StartsWith(path, folder);
      if (!allowed) found.push_back({path, number, shown, rule.what});
    }
    if (m[1] != "\"") continue;
    // A quoted include is relative to src/ when it names a layer, else to the file's folder.
    std::string target = header;
    if (LayerOf(header).empty())
      target = (std::filesystem::path(path).parent_path() / header).lexically_normal().generic_string();
    const std::string why = WrongWay(path, target);
    if (!why.empty()) found.push_back({path, number, shown, why});
  }
  return found;
}

// Every wrong-way include below `srcRoot`.
inline std::vector<Violation> CheckTree(const std::filesystem::path& srcRoot) {
  std::vector<Violation> found;
  ForEachSource(srcRoot, [&found](const std::string& path, const std::string& text) {
    for (Violation& v : CheckFile(path, text)) found.push_back(std::move(v));
  });
  return found;
}

}  // namespace fl::rules
