// The analytics SDK as the game sees it: report a named event with a dictionary of
// typed parameters, and send the buffered events now. A parameter keeps its kind
// (32-bit int, 32-bit float, string, bool) all the way to what is stored.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

// One parameter value. The constructors take exactly the four kinds, so a double
// or a long must be converted on purpose and a string literal never turns into bool.
class AnalyticsValue {
 public:
  enum class Kind { Int, Float, String, Bool };
  AnalyticsValue() : value_(int32_t{0}) {}
  AnalyticsValue(int32_t v) : value_(v) {}
  AnalyticsValue(float v) : value_(v) {}
  AnalyticsValue(std::string v) : value_(std::move(v)) {}
  AnalyticsValue(const char* v) : value_(std::string(v)) {}
  AnalyticsValue(bool v) : value_(v) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  int32_t AsInt() const { return std::get<int32_t>(value_); }
  float AsFloat() const { return std::get<float>(value_); }
  const std::string& AsString() const { return std::get<std::string>(value_); }
  bool AsBool() const { return std::get<bool>(value_); }
  bool operator==(const AnalyticsValue&) const = default;

  // {"int": 3}, {"float": 0.5}, {"string": "x"} or {"bool": true}.
  nlohmann::ordered_json ToJson() const;
  static const char* KindName(Kind kind);

 private:
  std::variant<int32_t, float, std::string, bool> value_;
};

// A parameter dictionary that keeps the order its keys were first inserted in.
class AnalyticsParams {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;
  AnalyticsParams() = default;
  AnalyticsParams(std::initializer_list<Entry> entries);

  // Inserts the key at the end, or overwrites its value in place.
  void Set(const std::string& key, AnalyticsValue value);
  const AnalyticsValue* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  int size() const { return static_cast<int>(entries_.size()); }
  const std::vector<Entry>& entries() const { return entries_; }
  bool operator==(const AnalyticsParams&) const = default;

  // {"level": {"int": 3}, ...} in insertion order.
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<Entry> entries_;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void SendEventsBuffer() = 0;

  // The SDK the program installed (the engine installs its JSON-lines sink); may be null.
  static AnalyticsSdk* Current();
  static void SetCurrent(AnalyticsSdk* sdk);
  // The second analytics SDK, which logs one named event with its parameter list
  // (the engine installs a second sink); may be null.
  static AnalyticsSdk* EventLog();
  static void SetEventLog(AnalyticsSdk* sdk);
};

}  // namespace fl
