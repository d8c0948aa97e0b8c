// No step override calls a base class's FixedUpdate, Update or LateUpdate: the
// engine's empty steps mark their behaviour as having none, so a call reaching one
// from an override would stop that behaviour's step for good. Shared work goes into
// a named function instead.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/SourceTree.h"

namespace fl::rules {
namespace {

// "file:line" of each qualified call of a step in `text`.
std::vector<std::string> BaseStepCalls(const std::string& path, const std::string& text) {
  static const std::regex call(R"(\b\w+\s*::\s*(FixedUpdate|Update|LateUpdate)\s*\(\s*\)\s*;)");
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number)
    if (line.find("Update") != std::string::npos && std::regex_search(CodeOf(line), call)) found.push_back(path + ":" + std::to_string(number));
  return found;
}

TEST(StepCalls, NoOverrideCallsABaseStep) {
  std::vector<std::string> found;
  for (const char* root : {"src", "tests"})
    ForEachSource(std::filesystem::path(FISTLINE_SOURCE_DIR) / root,
                  [&found, root](const std::string& path, const std::string& text) {
                    if (path.rfind("rules/", 0) == 0) return;  // this check's own examples
                    for (std::string& f : BaseStepCalls(path, text)) found.push_back(std::string(root) + "/" + f);
                  });
  std::string report;
  for (const std::string& f : found) report += "\n  " + f + ": move the shared work into a named function";
  EXPECT_TRUE(found.empty()) << report;
}

TEST(StepCalls, ABaseStepCallIsFoundAtItsLineAndADefinitionIsNot) {
  const std::string text =
      "void Boss::Update() {\n"
      "  Enemy::Update();  // the walk\n"
      "  // Enemy::LateUpdate(); in a comment is fine\n"
      "  if (ready) Behaviour :: FixedUpdate ( );\n"
      "}\n"
      "void Boss::LateUpdate() override;\n";
  EXPECT_EQ(BaseStepCalls("Boss.cpp", text), (std::vector<std::string>{"Boss.cpp:2", "Boss.cpp:4"}));
}

}  // namespace
}  // namespace fl::rules
