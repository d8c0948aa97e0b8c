// Numbers from outside (a stored file, a replay's header, a flag) turned into the
// program's types without undefined behaviour: a value that is not finite, lies
// outside the target type's range or, for an integer type, is not whole is
// refused, never converted ("Money": 3.4e38 into a long long, "level": 1e300).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace fl {

template <class T>
std::optional<T> CheckedNumber(double value) {
  static_assert(std::is_arithmetic_v<T>);
  if (!std::isfinite(value)) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    const double largest = static_cast<double>(std::numeric_limits<T>::max());
    if (value < -largest || value > largest) return std::nullopt;
    return static_cast<T>(value);
  } else {
    // The range's ends as doubles, exactly: the lowest is 0 or -2^digits, and the
    // value must stay under 2^digits (the highest + 1, a power of two).
    const double below = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    if (std::trunc(value) != value || value < lowest || value >= below) return std::nullopt;
    return static_cast<T>(value);
  }
}

// A JSON number as T under the same rule; anything that is not a number is refused.
template <class T>
std::optional<T> CheckedNumber(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if constexpr (std::is_integral_v<T>) {
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    } else {
      return CheckedNumber<T>(static_cast<double>(u));
    }
  }
  if (value.is_number_integer()) {
    const int64_t i = value.get<int64_t>();
    if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      } else {
        if (i < static_cast<int64_t>(std::numeric_limits<T>::lowest()) ||
            i > static_cast<int64_t>(std::numeric_limits<T>::max()))
          return std::nullopt;
      }
      return static_cast<T>(i);
    } else {
      return CheckedNumber<T>(static_cast<double>(i));
    }
  }
  if (value.is_number_float()) return CheckedNumber<T>(value.get<double>());
  return std::nullopt;
}

}  // namespace fl
