// JSON text that untrusted bytes cannot break: output that stays valid whatever the
// strings hold, a nesting bound checked before a document is built, numbers too
// large for the parser capped, and short descriptions of input for log lines (a
// type name, a clipped quote), never a dump.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fl {

// The deepest nesting a stored or scripted document may have. Ours are three deep;
// the bound keeps every recursive step (comparison, copy, dump) far from the stack's end.
inline constexpr int maxJsonNesting = 64;

// Serialises `value`; bytes that are not valid UTF-8 become U+FFFD instead of
// throwing, so a bad folder name or script line cannot abort a writer.
std::string JsonText(const nlohmann::json& value, int indent = -1);
std::string JsonText(const nlohmann::ordered_json& value, int indent = -1);

// True when no array or object in `text` is nested deeper than `maxDepth`. Reads the
// text once, without building anything, so it is safe on any input.
bool JsonNestingWithin(std::string_view text, int maxDepth = maxJsonNesting);

// A number too large for a double (1e999, an integer of 400 digits) makes the parser
// refuse the whole text. This gives a copy of `text` with each such literal written
// as the largest double of its sign, which every reader then refuses as out of its
// range, so that one such value costs only its own key; nothing when there is none.
std::optional<std::string> JsonWithHugeNumbersCapped(std::string_view text);

// For log lines: `text` in double quotes, control and non-ASCII bytes escaped, cut
// to `maxChars` with "..." so a huge or binary value cannot flood the log.
std::string QuoteForLog(std::string_view text, size_t maxChars = 60);

}  // namespace fl
