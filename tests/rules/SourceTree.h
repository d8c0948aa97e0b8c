// Reading the source tree for the rules' tests: every .cpp and .h below src/, by
// its path relative to src/, and its lines without their // comments.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fl::rules {

inline void ForEachSource(const std::filesystem::path& srcRoot,
                          const std::function<void(const std::string& path, const std::string& text)>& visit) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(srcRoot)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    visit(std::filesystem::relative(entry.path(), srcRoot).generic_string(), text.str());
  }
}

// A line of code without a trailing // comment (a "//" inside a string literal
// ends it too: good enough for the patterns the rules look for).
inline std::string CodeOf(const std::string& line) {
  const size_t comment = line.find("//");
  return comment == std::string::npos ? line : line.substr(0, comment);
}

}  // namespace fl::rules
