// Safe JSON output, the nesting bound, huge numbers capped, and quoting input for the log.
#include "platform/core/JsonText.h"

#include <algorithm>
#include <charconv>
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

namespace {

bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether the literal `s` lies beyond a double's range (not merely below its
// smallest step, which reads as zero or a tiny number).
bool Overflows(std::string_view s) {
  double value;
  if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc::result_out_of_range) return false;
  // Out of range one way or the other: the power of ten of the first significant
  // digit, plus the exponent, says which.
  size_t i = s[0] == '-' ? 1 : 0;
  long beforePoint = 0, zerosAfterPoint = 0;
  bool point = false, significant = false;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') point = true;
    else if (!significant && s[i] == '0') zerosAfterPoint += point;
    else {
      significant = true;
      beforePoint += !point;
    }
  }
  long exponent = 0;
  if (i < s.size()) {
    const bool negative = i + 1 < s.size() && s[i + 1] == '-';
    for (size_t j = i + 1; j < s.size(); ++j)
      if (s[j] >= '0' && s[j] <= '9') exponent = std::min(exponent * 10 + (s[j] - '0'), 1000000L);
    if (negative) exponent = -exponent;
  }
  const long power = beforePoint > 0 ? beforePoint - 1 : -(zerosAfterPoint + 1);
  return power + exponent > 0;
}

}  // namespace

std::optional<std::string> JsonWithHugeNumbersCapped(std::string_view text) {
  std::optional<std::string> out;
  size_t copied = 0;  // text before this is in `out` already
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    size_t end = i;
    while (end < text.size() && NumberChar(text[end])) ++end;
    const std::string_view literal = text.substr(i, end - i);
    if (Overflows(literal)) {
      if (!out) out.emplace();
      out->append(text.substr(copied, i - copied));
      out->append(c == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308");
      copied = end;
    }
    i = end - 1;
  }
  if (out) out->append(text.substr(copied));
  return out;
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
