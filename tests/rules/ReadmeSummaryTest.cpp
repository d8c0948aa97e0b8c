// The README documents the simulator's summary line key by key; scripts and people
// read the line by those keys. The documented keys and the printed ones must be the
// same, in the same order, so the README cannot drift from the program again.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fl::rules {
namespace {

// The keys of a summary line: every `word=` after the program's name.
std::vector<std::string> KeysOf(const std::string& line) {
  std::vector<std::string> keys;
  std::istringstream words(line.substr(line.find(':') + 1));
  std::string word;
  while (words >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos && eq > 0) keys.push_back(word.substr(0, eq));
  }
  return keys;
}

std::string DocumentedLine() {
  std::ifstream in(std::filesystem::path(FISTLINE_SOURCE_DIR) / "README.md");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("`fistline-sim: frames=", 0) == 0) return line.substr(1, line.rfind('`') - 1);
  return {};
}

std::string PrintedLine(const std::string& args) {
  const std::string command = std::string(FISTLINE_BIN_DIR) + "/fistline-sim " + args + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  const size_t at = out.rfind("fistline-sim: frames=");
  return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

TEST(Readme, DocumentsTheSimulatorsSummaryKeysAsItPrintsThem) {
  const std::string documented = DocumentedLine();
  ASSERT_FALSE(documented.empty()) << "README.md has no `fistline-sim: frames=...` line";
  const std::string trace = (std::filesystem::temp_directory_path() /
                            ("fistline-readme-" + std::to_string(getpid()) + ".jsonl")).string();
  // Every optional key printed: the bot's taps and the trace's records.
  const std::string printed = PrintedLine("--seed 2 --play --autoplay --frames 240 --trace " + trace);
  std::filesystem::remove(trace);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(KeysOf(documented), KeysOf(printed)) << "README: " << documented << "\nprinted: " << printed;
}

}  // namespace
}  // namespace fl::rules
