// Stored settings bound to a JSON file, and the static face over the current one.
#include "platform/storage/SettingsStore.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

const char* const intSection = "int";
const char* const floatSection = "float";
const char* const stringSection = "string";

// Fills `out` from the file's form; the reason it is malformed otherwise.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, SettingValue>& out) {
  // Checked before anything is built: a value nested thousands deep would overflow
  // the stack in the first recursive step taken over it.
  if (!JsonNestingWithin(text)) return "nested deeper than " + std::to_string(maxJsonNesting) + " levels";
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "not a JSON object";
  for (const auto& [section, values] : doc.items()) {
    if (section != intSection && section != floatSection && section != stringSection)
      return "unknown section " + QuoteForLog(section);
    if (!values.is_object()) return "section " + QuoteForLog(section) + " is not an object";
    for (const auto& [key, v] : values.items()) {
      // The value is named by its type, never dumped: it may be huge or deep.
      const std::string name = QuoteForLog(key);
      if (out.count(key)) return "key " + name + " stored twice";
      if (section == intSection) {
        if (!v.is_number_integer()) return name + " is stored as int but holds " + v.type_name();
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())
                                   : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      v.get<int64_t>() > std::numeric_limits<int32_t>::max()))
          return name + " is out of the int range";
        out[key] = static_cast<int32_t>(v.get<int64_t>());
      } else if (section == floatSection) {
        if (!v.is_number()) return name + " is stored as float but holds " + v.type_name();
        float f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return name + " is out of the float range";
        out[key] = f;
      } else {
        if (!v.is_string()) return name + " is stored as string but holds " + v.type_name();
        out[key] = v.get<std::string>();
      }
    }
  }
  return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

void SettingsStore::Load() {
  values_.clear();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file_, ec))) return;  // first run: defaults, silently
  std::optional<std::string> text = AtomicFile::Read(file_);
  std::string reason;
  if (!text) {
    reason = "cannot be read";
  } else if (auto bad = Parse(*text, values_)) {
    reason = *bad;
    values_.clear();
  } else {
    return;
  }
  auto aside = AtomicFile::MoveAside(file_);
  Debug::LogWarning("settings: " + file_.string() + " " + reason + "; using defaults, bad file kept as " +
                    (aside ? aside->string() : std::string("(could not be moved)")));
}

void SettingsStore::Reload() { Load(); }

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void SettingsStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }

void SettingsStore::SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity: storing one would make the whole file unreadable.
  if (!std::isfinite(value)) {
    Debug::LogWarning("settings: \"" + key + "\" not stored: the float is not finite");
    return;
  }
  Set(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::Set(const std::string& key, SettingValue value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  Save();
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Save();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  Save();
}

bool SettingsStore::Save() { return AtomicFile::Write(file_, JsonText(ToJson(), 2) + "\n"); }

nlohmann::json SettingsStore::ToJson() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<int32_t>(&value)) doc[intSection][key] = *i;
    else if (const auto* f = std::get_if<float>(&value)) doc[floatSection][key] = *f;
    else doc[stringSection][key] = std::get<std::string>(value);
  }
  return doc;
}

namespace {
struct CurrentStore {
  std::unique_ptr<SettingsStore> store;
  long generation = -1;
};
CurrentStore& Current() {
  static CurrentStore current;
  return current;
}
}  // namespace

SettingsStore& PlayerPrefs::Store() {
  auto& c = Current();
  if (!c.store || c.generation != DataFolder::generation()) {
    c.store = std::make_unique<SettingsStore>(DataFolder::Current() / "settings.json");
    c.generation = DataFolder::generation();
  }
  return *c.store;
}

void PlayerPrefs::Reload() { Store().Reload(); }

}  // namespace fl
