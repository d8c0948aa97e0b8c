// Stored settings: typed int / float / string values by key, bound to one JSON file
// that is rewritten whole (atomically) on every change. The file looks like
//   {"int": {"level": 3}, "float": {"music": 0.5}, "string": {"name": "x"}}
// so each value's kind survives a reload. A missing file means defaults. A file that
// cannot be used at all (unreadable, not JSON, over 1 MiB, nested too deep) means
// defaults, one log line, and the bad file renamed aside. A file with some bad keys
// keeps every key that reads right: each bad one reads as its default with a log
// line, the original is kept aside, and the file is rewritten. A section this
// version does not know is kept and written back as it was, unless the file written
// would be more than the reader takes (the size and nesting bounds): then that
// section is dropped, with a log line, and kept in the copy set aside. Nothing is
// ever written that the next start would refuse.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace fl {

using SettingValue = std::variant<int32_t, float, std::string>;

class SettingsStore {
 public:
  static constexpr uintmax_t maxFileBytes = 1024u * 1024u;  // ours are a few hundred bytes
  static constexpr int maxReportedProblems = maxNamedBadItems;  // bad keys named one by one; the rest counted

  // What a file's text holds.
  struct Parsed {
    std::map<std::string, SettingValue> values;              // every key that reads right
    nlohmann::json unknownSections = nlohmann::json::object();  // kept as they are
    std::vector<std::string> problems;  // one per bad key or section, for the log
    std::optional<std::string> unusable;  // why nothing in the text can be used
  };
  // Reads the file's form; safe on any bytes (the fuzz target drives it).
  static Parsed Parse(std::string_view text);

  // Binds to `file` and loads it now.
  explicit SettingsStore(std::filesystem::path file);

  // A value of another kind under the key reads as the default, as engines do.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  // The value as GetInt / GetFloat read it, brought into [low, high] with a log line
  // when a stored one lies outside: a number from a damaged or hand-edited file must
  // not overflow the game's arithmetic (a level of 2147483647 won once more).
  int32_t GetIntWithin(const std::string& key, int32_t defaultValue, int32_t low, int32_t high) const;
  float GetFloatWithin(const std::string& key, float defaultValue, float low, float high) const;

  // Each change is written to the file at once; setting the value a key already
  // holds writes nothing. A float that is not finite is refused with a log line.
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file now; false when the write failed (values stay in memory), or when
  // the stored file could be neither read nor kept aside: it is then never overwritten.
  bool Save();
  // Drops the values in memory and loads the file again.
  void Reload();

  // For the life of a Batch the store's changes are held, then written in one
  // write: a kill leaves all of them or none (a price paid and its note).
  class Batch {
   public:
    explicit Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch() {
      if (--store_.batchDepth_ == 0 && store_.batchChanged_) store_.Save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  // Every stored key and value, in key order.
  const std::map<std::string, SettingValue>& Entries() const { return values_; }
  // The file's form of all values.
  nlohmann::json ToJson() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Set(const std::string& key, SettingValue value);
  // A change: written now, or at the end of the open batch.
  void Changed();
  // The file's text as Save writes it.
  std::string FileText() const;
  // Whether the reader takes `text` back: within the size and the nesting bounds.
  static bool Readable(const std::string& text);
  // Drops sections not ours, largest first, until the file's text is Readable (each
  // with a log line); true when any went. The player's own keys are never dropped.
  bool DropSectionsThatDoNotFit();

  std::filesystem::path file_;
  std::map<std::string, SettingValue> values_;
  nlohmann::json unknownSections_ = nlohmann::json::object();
  bool saveBlocked_ = false;  // the stored file is there but was not read nor kept aside
  bool blockReported_ = false;
  int batchDepth_ = 0;         // open Batch objects
  bool batchChanged_ = false;  // a change waits for the batch's end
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
  static int32_t GetIntWithin(const std::string& key, int32_t defaultValue, int32_t low, int32_t high) {
    return Store().GetIntWithin(key, defaultValue, low, high);
  }
  static float GetFloatWithin(const std::string& key, float defaultValue, float low, float high) {
    return Store().GetFloatWithin(key, defaultValue, low, high);
  }
  static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
  static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
  static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
  static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }

  static SettingsStore& Store();
  // Loads the current folder's file again (a restart of the program, in tests).
  static void Reload();
  // The current store's changes in one write, at the end of the scope (which must
  // not span a change of the data folder: that replaces the store).
  class Batch : public SettingsStore::Batch {
   public:
    Batch() : SettingsStore::Batch(Store()) {}
  };
};

}  // namespace fl
