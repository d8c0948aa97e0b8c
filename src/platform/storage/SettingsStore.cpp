// Stored settings bound to a JSON file, and the static face over the current one.
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/CheckedNumber.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

// Turns a JSON file into a map of typed values and back. Parse only judges text and collects what
// it found; Load acts on that result, renaming, copying or rewriting the file on disk, and the
// setters pass through Set to Save, which writes the whole file. The two halves meet in
// saveBlocked_: Load raises it when the stored file could not be checked or preserved, and Save
// then refuses to write. PlayerPrefs holds one store at a time and builds a new one when the data
// folder's generation has moved on.
const char* const intSection = "int";
const char* const floatSection = "float";
const char* const stringSection = "string";

}  // namespace

SettingsStore::Parsed SettingsStore::Parse(std::string_view text) {
  Parsed out;
  // Checked before anything is built: a value nested thousands deep would overflow
  // the stack in the first recursive step taken over it.
  if (!JsonNestingWithin(text)) {
    out.unusable = "is nested deeper than " + std::to_string(maxJsonNesting) + " levels";
    return out;
  }
  // A literal past a double's range (1e999) would make the whole file unreadable;
  // capped, it is one key out of its range.
  const std::optional<std::string> capped = JsonWithHugeNumbersCapped(text);
  nlohmann::json doc = nlohmann::json::parse(capped ? std::string_view(*capped) : text, nullptr, false);
  if (doc.is_discarded()) {
    out.unusable = "is not valid JSON";
    return out;
  }
  if (!doc.is_object()) {
    out.unusable = "is not a JSON object";
    return out;
  }
  // Values are named by their type, never dumped: they may be huge or deep.
  for (const auto& [section, values] : doc.items()) {
    if (section != intSection && section != floatSection && section != stringSection) {
      out.unknownSections[section] = values;
      continue;
    }
    if (!values.is_object()) {
      out.problems.push_back("section " + QuoteForLog(section) + " holds " + values.type_name() + ", not keys");
      continue;
    }
    for (const auto& [key, v] : values.items()) {
      const std::string name = QuoteForLog(key);
      std::string bad;
      if (out.values.count(key)) {
        bad = name + " is stored twice; the first one is kept";
      } else if (section == intSection) {
        const std::optional<int32_t> i = CheckedNumber<int32_t>(v);
        const bool whole = v.is_number_integer() || (v.is_number() && std::trunc(v.get<double>()) == v.get<double>());
        if (!v.is_number())
          bad = name + " is stored as int but holds " + v.type_name();
        else if (!whole || (i && !v.is_number_integer()))
          bad = name + " is stored as int but holds a fraction";
        else if (!i)
          bad = name + " is out of the int range";
        else
          out.values[key] = *i;
      } else if (section == floatSection) {
        const std::optional<float> f = CheckedNumber<float>(v);
        if (!v.is_number()) bad = name + " is stored as float but holds " + v.type_name();
        else if (!f) bad = name + " is out of the float range";
        else out.values[key] = *f;
      } else {
        if (!v.is_string()) bad = name + " is stored as string but holds " + v.type_name();
        else out.values[key] = v.get<std::string>();
      }
      if (!bad.empty()) out.problems.push_back(std::move(bad));
    }
  }
  return out;
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

void SettingsStore::Load() {
  values_.clear();
  unknownSections_ = nlohmann::json::object();
  saveBlocked_ = blockReported_ = false;
  std::string problem;
  AtomicFile::Presence presence = AtomicFile::Check(file_, &problem);
  if (presence == AtomicFile::Presence::Unknown) {
    // Not a first run: the progress may well be there, so nothing is written over it.
    saveBlocked_ = true;
    Debug::LogWarning("settings: " + file_.string() + " cannot be checked (" + problem +
                      "); using defaults, and not saving over it");
    return;
  }
  // A write killed half-way leaves its temporary file; it is never read, only swept.
  AtomicFile::SweepTemporaries(file_);
  if (presence == AtomicFile::Presence::Missing) return;  // first run: defaults, silently
  std::optional<std::string> text = AtomicFile::Read(file_, maxFileBytes, &problem);
  Parsed parsed;
  if (text) {
    parsed = Parse(*text);
    if (parsed.unusable) problem = *parsed.unusable;
  }
  if (!text || parsed.unusable) {
    // Set aside before anything else is tried, so a later failure cannot repeat on every start.
    auto aside = AtomicFile::MoveAside(file_);
    saveBlocked_ = !aside;
    Debug::LogWarning("settings: " + file_.string() + " " + problem + "; using defaults, bad file kept as " +
                      (aside ? aside->string() : std::string("(could not be moved; not saving over it)")));
    return;
  }
  values_ = std::move(parsed.values);
  unknownSections_ = std::move(parsed.unknownSections);
  for (const auto& [section, unused] : unknownSections_.items())
    Debug::Log("settings: section " + QuoteForLog(section) + " is not one of ours; kept as it is");
  // Written back pretty-printed, a deep section read from a small file can grow past
  // what the next start reads: such a section goes now, kept in the original's copy.
  const bool dropped = DropSectionsThatDoNotFit();
  if (parsed.problems.empty() && !dropped) return;
  auto aside = AtomicFile::KeepAside(file_, *text);
  // The first few are named; a file of thousands of bad keys must not flood the log.
  const size_t named = std::min(parsed.problems.size(), size_t(maxReportedProblems));
  for (size_t i = 0; i < named; ++i)
    Debug::LogWarning("settings: " + file_.string() + ": " + parsed.problems[i] + "; it reads as its default");
  if (parsed.problems.size() > named)
    Debug::LogWarning("settings: " + file_.string() + ": " + std::to_string(parsed.problems.size() - named) +
                      " more bad keys read as their defaults");
  if (!aside) {
    saveBlocked_ = true;
    Debug::LogWarning("settings: the original of " + file_.string() + " could not be kept aside; not saving over it");
    return;
  }
  Debug::LogWarning("settings: the original is kept as " + aside->string() + "; the other keys are kept");
  Save();
}

void SettingsStore::Reload() { Load(); }

// Nothing is converted: a key stored by SetFloat gives `defaultValue` here, and its entry is left
// alone.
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

// True for a value of any kind, so a typed getter may still return its default for this key.
bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

namespace {
template <class T>
T Within(const std::string& key, T value, T low, T high) {
  const T kept = std::clamp(value, low, high);
  if (kept != value)
    Debug::LogWarning("settings: " + QuoteForLog(key) + " holds " + std::to_string(value) + ", outside " +
                      std::to_string(low) + " to " + std::to_string(high) + "; it reads as " + std::to_string(kept));
  return kept;
}
}  // namespace

int32_t SettingsStore::GetIntWithin(const std::string& key, int32_t defaultValue, int32_t low, int32_t high) const {
  return Within(key, GetInt(key, defaultValue), low, high);
}

float SettingsStore::GetFloatWithin(const std::string& key, float defaultValue, float low, float high) const {
  return Within(key, GetFloat(key, defaultValue), low, high);
}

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
  Changed();
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Changed();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  unknownSections_ = nlohmann::json::object();
  Changed();
}

void SettingsStore::Changed() {
  if (batchDepth_ > 0)
    batchChanged_ = true;
  else
    Save();
}

bool SettingsStore::Save() {
  batchChanged_ = false;
  if (saveBlocked_) {
    if (!blockReported_)
      Debug::LogWarning("settings: changes are not saved: " + file_.string() + " could not be read nor kept aside");
    blockReported_ = true;
    return false;
  }
  if (!Readable(FileText()) && !unknownSections_.empty()) {
    // The file as it stands still holds the sections that are about to go.
    std::optional<std::string> current = AtomicFile::Read(file_, maxFileBytes);
    std::optional<fs::path> aside = current ? AtomicFile::KeepAside(file_, *current) : std::nullopt;
    if (current && !aside) {
      Debug::LogWarning("settings: changes are not saved: " + file_.string() +
                        " would drop a section that could not be kept aside first");
      return false;
    }
    if (aside) Debug::LogWarning("settings: the file before the change is kept as " + aside->string());
    DropSectionsThatDoNotFit();
  }
  const std::string text = FileText();
  if (!Readable(text)) {
    // Never written: the next start would refuse the whole file and lose every key.
    Debug::LogWarning("settings: changes are not saved: the values would make " + file_.string() +
                      " larger than " + std::to_string(maxFileBytes) + " bytes");
    return false;
  }
  return AtomicFile::Write(file_, text);
}

std::string SettingsStore::FileText() const { return JsonText(ToJson(), 2) + "\n"; }

bool SettingsStore::Readable(const std::string& text) {
  return text.size() <= maxFileBytes && JsonNestingWithin(text);
}

bool SettingsStore::DropSectionsThatDoNotFit() {
  bool dropped = false;
  while (!unknownSections_.empty() && !Readable(FileText())) {
    // The largest goes first: the fewest of the file's sections are lost.
    auto largest = unknownSections_.end();
    size_t largestBytes = 0;
    for (auto it = unknownSections_.begin(); it != unknownSections_.end(); ++it) {
      const size_t bytes = JsonText(it.value(), 2).size();
      if (largest == unknownSections_.end() || bytes > largestBytes) {
        largest = it;
        largestBytes = bytes;
      }
    }
    Debug::LogWarning("settings: section " + QuoteForLog(largest.key()) + " is not one of ours and, written back (" +
                      std::to_string(largestBytes) + " bytes), would make " + file_.string() + " larger than " +
                      std::to_string(maxFileBytes) + " bytes; it is dropped");
    unknownSections_.erase(largest);
    dropped = true;
  }
  return dropped;
}

nlohmann::json SettingsStore::ToJson() const {
  // Unknown sections go in first and cannot clash, since Parse never puts the three known names
  // among them. A kind without values gets no section.
  nlohmann::json doc = unknownSections_;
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
  // The folder's counter starts at 0 and rises, so -1 matches no real generation.
  long generation = -1;
};
CurrentStore& Current() {
  static CurrentStore current;
  return current;
}
}  // namespace

SettingsStore& PlayerPrefs::Store() {
  auto& c = Current();
  // Replacing the store destroys the old one, so a reference from Store() must not be kept across
  // a change of folder.
  if (!c.store || c.generation != DataFolder::generation()) {
    c.store = std::make_unique<SettingsStore>(DataFolder::Current() / "settings.json");
    c.generation = DataFolder::generation();
  }
  return *c.store;
}

void PlayerPrefs::Reload() { Store().Reload(); }

}  // namespace fl
