// Typed analytics values, ordered parameter dictionaries and the installed SDK.
#include "platform/sdk/AnalyticsSdk.h"

namespace fl {

// Turns typed analytics values and their parameter lists into JSON, and keeps the pointers to the
// two installed SDKs. AnalyticsParams::ToJson asks each value to wrap itself in an object keyed by
// its kind, so int 1 and float 1 stay distinct. The SDK pointers start null and are not owned
// here.
const char* AnalyticsValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Bool: return "bool";
  }
  return "int";
}

nlohmann::ordered_json AnalyticsValue::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  const char* name = KindName(kind());
  // kind() is the variant's index, so Kind must list its values in the order of the variant's
  // types; otherwise std::get throws.
  switch (kind()) {
    case Kind::Int: j[name] = AsInt(); break;
    case Kind::Float: j[name] = AsFloat(); break;
    case Kind::String: j[name] = AsString(); break;
    case Kind::Bool: j[name] = AsBool(); break;
  }
  return j;
}

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
  // Going through Set keeps keys unique: a=1, b=2, a=3 ends as a=3, b=2.
  for (const auto& e : entries) Set(e.first, e.second);
}

void AnalyticsParams::Set(const std::string& key, AnalyticsValue value) {
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  entries_.emplace_back(key, std::move(value));
}

const AnalyticsValue* AnalyticsParams::Find(const std::string& key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

nlohmann::ordered_json AnalyticsParams::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries_) j[key] = value.ToJson();
  return j;
}

namespace {
AnalyticsSdk* currentSdk = nullptr;
AnalyticsSdk* eventLogSdk = nullptr;
}  // namespace

AnalyticsSdk* AnalyticsSdk::Current() { return currentSdk; }
void AnalyticsSdk::SetCurrent(AnalyticsSdk* sdk) { currentSdk = sdk; }
AnalyticsSdk* AnalyticsSdk::EventLog() { return eventLogSdk; }
void AnalyticsSdk::SetEventLog(AnalyticsSdk* sdk) { eventLogSdk = sdk; }

}  // namespace fl
