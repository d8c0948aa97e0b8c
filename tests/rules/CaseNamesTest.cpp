// Every parameterised suite names its cases: without a name generator GoogleTest
// calls them /0, /1, ... and prints the parameter as raw bytes (pointers included,
// which change between builds), which tells a reader nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/SourceTree.h"

namespace fl::rules {
namespace {

// "file:line" of each INSTANTIATE_TEST_SUITE_P in `text` given fewer than four
// arguments (prefix, suite, generator, name generator).
std::vector<std::string> UnnamedSuites(const std::string& path, const std::string& text) {
  static const std::string macro = "INSTANTIATE_TEST_SUITE_P(";
  std::vector<std::string> found;
  for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + 1)) {
    int depth = 1, arguments = 1;
    for (size_t i = at + macro.size(); i < text.size() && depth > 0; ++i) {
      const char c = text[i];
      if (text.compare(i, 2, "//") == 0) {  // a comment: may hold an apostrophe
        i = text.find('\n', i);
        if (i == std::string::npos) break;
      } else if (c == '"' || c == '\'') {  // skip a literal: its commas and brackets are text
        for (++i; i < text.size() && text[i] != c; ++i)
          if (text[i] == '\\') ++i;
      } else if (c == '(' || c == '{' || c == '[') {
        ++depth;
      } else if (c == ')' || c == '}' || c == ']') {
        --depth;
      } else if (c == ',' && depth == 1) {
        ++arguments;
      }
    }
    if (arguments < 4) {
      const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
      found.push_back(path + ":" + std::to_string(line));
    }
  }
  return found;
}

TEST(CaseNames, EveryParameterisedSuiteNamesItsCases) {
  std::vector<std::string> found;
  ForEachSource(std::filesystem::path(FISTLINE_SOURCE_DIR) / "tests",
                [&found](const std::string& path, const std::string& text) {
                  if (path.rfind("rules/", 0) == 0) return;  // this check's own examples
                  for (std::string& f : UnnamedSuites(path, text)) found.push_back("tests/" + f);
                });
  std::string report;
  for (const std::string& f : found) report += "\n  " + f + ": give INSTANTIATE_TEST_SUITE_P a name generator";
  EXPECT_TRUE(found.empty()) << report;
}

TEST(CaseNames, ASuiteWithoutANameGeneratorIsFoundAtItsLine) {
  const std::string text =
      "// cases\n"
      "INSTANTIATE_TEST_SUITE_P(Edges, RangeTest, ::testing::Values(Case{1, {2, 3}}, Case{4, {5, 6}}));\n"
      "INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::Values(Kind{\"a,b\"}),\n"
      "                         // the last one's own name\n"
      "                         [](const auto& info) { return std::string(info.param.name); });\n"
      "INSTANTIATE_TEST_SUITE_P(Seeds, SeedTest, ::testing::Values(1u, 2u));\n";
  EXPECT_EQ(UnnamedSuites("game/x/XTest.cpp", text),
            (std::vector<std::string>{"game/x/XTest.cpp:2", "game/x/XTest.cpp:6"}));
}

}  // namespace
}  // namespace fl::rules
