// Text resources compiled into the program: content code registers each text under
// its name at start-up, and game code looks them up by name.
#pragma once

#include <optional>
#include <string>

namespace fl {

class TextResources {
 public:
  // Registers (or replaces) the text under `name`.
  static void Add(const std::string& name, std::string text);
  // The text under `name`; nothing and a log line when none is registered.
  static std::optional<std::string> Find(const std::string& name);
  static void Remove(const std::string& name);
};

}  // namespace fl
