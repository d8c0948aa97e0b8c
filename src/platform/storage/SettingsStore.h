// Stored settings: typed int / float / string values by key, bound to one JSON file
// that is rewritten whole (atomically) on every change. The file looks like
//   {"int": {"level": 3}, "float": {"music": 0.5}, "string": {"name": "x"}}
// so each value's kind survives a reload. A missing file means defaults; an
// unreadable or malformed one means defaults, one log line, and the bad file is
// renamed aside (never deleted or overwritten).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

using SettingValue = std::variant<int32_t, float, std::string>;

class SettingsStore {
 public:
  // Binds to `file` and loads it now.
  explicit SettingsStore(std::filesystem::path file);

  // A value of another kind under the key reads as the default, as engines do.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // Each change is written to the file at once; setting the value a key already
  // holds writes nothing. A float that is not finite is refused with a log line.
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file now; false when the write failed (values stay in memory).
  bool Save();
  // Drops the values in memory and loads the file again.
  void Reload();

  // Every stored key and value, in key order.
  const std::map<std::string, SettingValue>& Entries() const { return values_; }
  // The file's form of all values.
  nlohmann::json ToJson() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Set(const std::string& key, SettingValue value);

  std::filesystem::path file_;
  std::map<std::string, SettingValue> values_;
};

// The static face game code uses, over the current store: the settings.json of the
// current data folder, opened on first use and reopened when the folder changes.
class PlayerPrefs {
 public:
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(const std::string& key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(const std::string& key) { return Store().HasKey(key); }
  static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }

  static SettingsStore& Store();
  // Loads the current folder's file again (a restart of the program, in tests).
  static void Reload();
};

}  // namespace fl
