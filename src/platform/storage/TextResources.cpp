// The registry of compiled-in text resources.
#include "platform/storage/TextResources.h"

#include <map>

#include "platform/core/Log.h"

namespace fl {

namespace {
// Keeps named texts in one map for the whole process, built on first use so that Add also works
// from static initialisers in any order.
std::map<std::string, std::string>& Texts() {
  static std::map<std::string, std::string> texts;
  return texts;
}
}  // namespace

void TextResources::Add(const std::string& name, std::string text) { Texts()[name] = std::move(text); }

std::optional<std::string> TextResources::Find(const std::string& name) {
  auto& texts = Texts();
  auto it = texts.find(name);
  if (it == texts.end()) {
    Debug::LogWarning("text resource \"" + name + "\" not found");
    return std::nullopt;
  }
  // Returns a copy, which outlives a later Add or Remove of the name.
  return it->second;
}

void TextResources::Remove(const std::string& name) { Texts().erase(name); }

}  // namespace fl
