// Fuzz target: the analytics sink's reader of an existing events file. Any bytes
// must be judged without a crash, and the judgement must hold: what it keeps is
// whole lines of JSON, and only a last line without its newline is cut as torn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdk/AnalyticsSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fl::AnalyticsSink::Existing e = fl::AnalyticsSink::CheckText(text);
  if (!e.problem.empty()) {
    if (e.goodBytes != 0 || e.tornLast) std::abort();
    return 0;
  }
  if (e.goodBytes > text.size()) std::abort();
  std::string_view kept = text.substr(0, e.goodBytes), rest = text.substr(e.goodBytes);
  if (e.tornLast != !rest.empty()) std::abort();
  if (rest.find('\n') != std::string_view::npos) std::abort();  // a torn line is the last one only
  if (e.needsNewline == (kept.empty() || kept.back() == '\n')) std::abort();
  // Every kept line is JSON on its own.
  size_t start = 0;
  while (start < kept.size()) {
    size_t end = kept.find('\n', start);
    if (end == std::string_view::npos) end = kept.size();
    if (!nlohmann::json::accept(kept.substr(start, end - start))) std::abort();
    start = end + 1;
  }
  return 0;
}
