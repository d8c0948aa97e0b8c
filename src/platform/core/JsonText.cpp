// Safe JSON output, the nesting bound, and quoting input for the log.
#include "platform/core/JsonText.h"

#include <cstdio>

namespace fl {

// These helpers keep unruly text from breaking output, the parser's stack or a log line. The
// nesting check and the quoting each make one pass over the bytes, and both stop early once their
// limit is reached.
std::string JsonText(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText(const nlohmann::ordered_json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside strings don't count, and an escaped quote doesn't end the string.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, "[[" fails at its second bracket.
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;  // unbalanced text is the parser's to reject
    }
  }
  return true;
}

std::string QuoteForLog(std::string_view text, size_t maxChars) {
  std::string out = "\"";
  size_t shown = 0;
  for (unsigned char c : text) {
    // The limit counts input bytes, not output: a newline counts once but is written as four
    // characters.
    if (shown == maxChars) {
      out += "...";
      break;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += char(c);
    }
    ++shown;
  }
  return out + "\"";
}

}  // namespace fl
