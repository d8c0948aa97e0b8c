// Numbers from outside: the checked conversion every reader shares, and literals
// too large for the JSON parser capped so that they cost only their own key.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/CheckedNumber.h"
#include "platform/core/JsonText.h"

namespace fl {
namespace {

// Each row gives one double and what three target types should make of it. The integer types take
// only whole values inside their range, so 1.5 is refused by both, while float may round:
// 2147483647.0 comes back as 2147483648.0f.
TEST(CheckedNumber, TakesWhatFitsTheTypeAndRefusesTheRest) {
  const double nan = std::nan(""), inf = INFINITY;
  struct Case {
    double value;
    // An empty optional means the conversion must refuse the value.
    std::optional<int32_t> asInt32;
    std::optional<int64_t> asInt64;
    std::optional<float> asFloat;
  } cases[] = {
      {7, 7, 7, 7.0f},
      {-2147483648.0, -2147483647 - 1, -2147483648LL, -2147483648.0f},
      {2147483647.0, 2147483647, 2147483647, 2147483648.0f},
      {2147483648.0, std::nullopt, 2147483648LL, 2147483648.0f},
      {1.5, std::nullopt, std::nullopt, 1.5f},
      {9223372036854775808.0, std::nullopt, std::nullopt, 9223372036854775808.0f},  // 2^63
      {-9223372036854775808.0, std::nullopt, std::numeric_limits<int64_t>::lowest(), -9223372036854775808.0f},
      {3.4e38, std::nullopt, std::nullopt, 3.4e38f},
      {3.5e38, std::nullopt, std::nullopt, std::nullopt},
      {1e300, std::nullopt, std::nullopt, std::nullopt},
      {-1e300, std::nullopt, std::nullopt, std::nullopt},
      {nan, std::nullopt, std::nullopt, std::nullopt},
      {inf, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CheckedNumber<int32_t>(c.value), c.asInt32);
    // The largest int64_t, 2^63 - 1, has no exact double; the nearest is 2^63, which must be
    // refused, while -2^63 is exact and fits.
    EXPECT_EQ(CheckedNumber<int64_t>(c.value), c.asInt64);
    EXPECT_EQ(CheckedNumber<float>(c.value), c.asFloat);
  }
  // JSON's integers keep their exact value; an unsigned one past the type is refused.
  EXPECT_EQ(CheckedNumber<int64_t>(nlohmann::json(9223372036854775807LL)), 9223372036854775807LL);
  // This is 2^64 - 1, which a plain cast to int64_t would turn into -1.
  EXPECT_EQ(CheckedNumber<int64_t>(nlohmann::json(18446744073709551615ULL)), std::nullopt);
  EXPECT_EQ(CheckedNumber<uint32_t>(nlohmann::json(-1)), std::nullopt);
  // 1e300 is a finite double, so the parser accepts it and the refusal has to come from the
  // conversion.
  EXPECT_EQ(CheckedNumber<int32_t>(nlohmann::json::parse("[1e300]")[0]), std::nullopt);
  // A string is refused even when its text is a number.
  EXPECT_EQ(CheckedNumber<int32_t>(nlohmann::json("7")), std::nullopt);
}

TEST(JsonWithHugeNumbersCapped, CapsOnlyLiteralsPastADoublesRangeOutsideStrings) {
  // 10^400 written out in digits, so its size shows without any exponent.
  const std::string huge = "1" + std::string(400, '0');
  struct Case {
    std::string text;
    // Empty when no literal needs capping, as with 1e-999, which is merely tiny.
    std::optional<std::string> capped;
  } cases[] = {
      {R"({"a": 1e308, "b": -1.7976931348623157e308, "c": 1e-999, "d": 0.000001e-400})", std::nullopt},
      {R"({"a": 1e999})", R"({"a": 1.7976931348623157e308})"},
      {R"({"a": [-1E+999, 2]})", R"({"a": [-1.7976931348623157e308, 2]})"},
      {R"({"a": 0.00001e400, "b": 1.8e308})", R"({"a": 1.7976931348623157e308, "b": 1.7976931348623157e308})"},
      {"[" + huge + "]", "[1.7976931348623157e308]"},
      {R"({"1e999": "1e999 \"1e999"})", std::nullopt},
      {"1e999 not JSON", "1.7976931348623157e308 not JSON"},  // still the parser's to refuse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    EXPECT_EQ(JsonWithHugeNumbersCapped(c.text), c.capped);
    // The row that is not JSON stays unparsable after capping, so it skips the parse check.
    if (c.capped && c.capped->find("JSON") == std::string::npos) {
      // With exceptions off, a failed parse returns a discarded value instead of throwing.
      EXPECT_FALSE(nlohmann::json::parse(*c.capped, nullptr, false).is_discarded());
    }
  }
}

}  // namespace
}  // namespace fl
