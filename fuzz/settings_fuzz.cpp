// Fuzz target: the settings file reader. Any bytes must parse without a crash, and
// what it keeps must survive being written in the file's form and read again.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/JsonText.h"
#include "platform/storage/SettingsStore.h"

namespace {

// The file's form of what was kept, as the store writes it.
std::string FileForm(const fl::SettingsStore::Parsed& parsed) {
  nlohmann::json doc = parsed.unknownSections;
  for (const auto& [key, value] : parsed.values) {
    if (const auto* i = std::get_if<int32_t>(&value)) doc["int"][key] = *i;
    else if (const auto* f = std::get_if<float>(&value)) doc["float"][key] = *f;
    else doc["string"][key] = std::get<std::string>(value);
  }
  return fl::JsonText(doc, 2);
}

// The deepest nesting in `value`, found without recursion.
int Depth(const nlohmann::json& value) {
  int deepest = 0;
  std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 1}};
  while (!todo.empty()) {
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    deepest = std::max(deepest, depth);
    for (const auto& child : *v) todo.push_back({&child, depth + 1});
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fl::SettingsStore::Parsed parsed = fl::SettingsStore::Parse(text);
  if (parsed.unusable) {
    if (!parsed.values.empty() || !parsed.problems.empty()) std::abort();  // refused whole means nothing kept
    return 0;
  }
  // Nothing deeper than the bound is kept: every later step over it may recurse.
  if (Depth(parsed.unknownSections) + 1 > fl::maxJsonNesting) std::abort();
  for (const auto& [key, value] : parsed.values)
    if (const auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) std::abort();

  // A round trip keeps every key, kind and number. Keys with bytes that are not
  // UTF-8 are written replaced (two may then meet), so those files are not compared.
  for (const auto& [key, value] : parsed.values) {
    nlohmann::json name = key;
    if (fl::JsonText(name) != name.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore)) return 0;
  }
  fl::SettingsStore::Parsed again = fl::SettingsStore::Parse(FileForm(parsed));
  if (again.unusable || !again.problems.empty() || again.values.size() != parsed.values.size()) std::abort();
  for (const auto& [key, value] : parsed.values) {
    auto it = again.values.find(key);
    if (it == again.values.end() || it->second.index() != value.index()) std::abort();
    if (!std::holds_alternative<std::string>(value) && it->second != value) std::abort();
  }
  return 0;
}
