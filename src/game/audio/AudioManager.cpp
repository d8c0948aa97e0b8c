// AudioManager: sound effects on shared sources, the music, the click.
#include "game/audio/AudioManager.h"

#include <cstring>
#include <optional>

#include "game/ManagerInstance.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/TextResources.h"

namespace fl {

// Plays named effects, looping music and the button click, and builds the music list from a text
// table. Each play request reads its stored setting, "sound" or "music", at the moment of the
// call, so switching one off here blocks later plays and does not stop what is already sounding.
// PlaySound and PlayClick reach the manager through the instance registered in Awake.
// ReadAudioName has to run before CreateSound, which matches the rows it fills to clips.
void AudioManager::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject);
    return;
  }
  RegisterInstance(instance, this);
}

void AudioManager::OnDestroy() { UnregisterInstance(instance, this); }

void AudioManager::PlayOther(std::string_view nameSound) {
  if (PlayerPrefs::GetInt("sound", 1) == 0) return;
  const Sound* s = nullptr;
  for (const Sound& candidate : soundOther) {
    if (candidate.name == nameSound) {
      s = &candidate;
      break;
    }
  }
  if (!s) {
    Debug::LogWarning("Not Found " + std::string(nameSound));
    return;
  }
  // Each distinct sound keeps the first source it got; the last source is the
  // overflow, and once it is taken every new sound takes over source 0.
  const int count = static_cast<int>(sourceOther.size());
  // With three sources and distinct clips A, B, C, D played in turn, A, B and C take sources 0, 1
  // and 2, and D replaces A on source 0. Playing A again then finds no source holding it and
  // replaces D.
  for (int j = 0; j < count; ++j) {
    AudioSource* source = sourceOther[j];
    if (!source) continue;
    int played = -1;
    if (j == count - 1) {
      if (!source->clip) {
        source->clip = s->clip;
        played = j;
      } else if (source->clip == s->clip) {
        played = j;
      } else if (AudioSource* first = sourceOther[0]) {
        first->loop = s->loop;
        first->clip = s->clip;
        played = 0;
      }
    } else if (!source->clip) {
      source->loop = s->loop;
      source->clip = s->clip;
      played = j;
    } else if (source->clip == s->clip) {
      played = j;
    } else {
      // Only a source busy with another clip, or a null one, lets the search go on; every other
      // branch ends it at the return below.
      continue;
    }
    if (played >= 0) {
      sourceOther[played]->Play();
      if (Log::Tracing()) Log::Trace("sound", {{"name", nameSound}, {"source", played}});
    }
    return;
  }
}

void AudioManager::PlayBackGround(const std::string& names) {
  if (PlayerPrefs::GetInt("music", 1) == 0) return;
  for (const Sound& s : sounds) {
    if (s.name != names) continue;
    if (!sourceBackGround) return;
    // Music loops whatever the record's own loop flag says.
    sourceBackGround->loop = true;
    sourceBackGround->clip = s.clip;
    sourceBackGround->Play();
    if (Log::Tracing()) Log::Trace("music", {{"name", names}});
    return;
  }
  Debug::LogWarning("Sound: " + names + " not found");
}

void AudioManager::StopBackGround(const std::string& names) {
  for (const Sound& s : sounds) {
    if (s.name != names) continue;
    // The name only has to be in the list; it is not compared with the clip now playing. The
    // "music" setting is not read, so music can still be stopped after it is switched off.
    if (sourceBackGround) sourceBackGround->Stop();
    return;
  }
  Debug::LogWarning("Sound: " + names + " not found");
}

void AudioManager::StopAllSound() {
  // Covers the effect sources only; music and the click have their own.
  for (AudioSource* source : sourceOther)
    if (source) source->Stop();
}

void AudioManager::ClickButton() {
  if (PlayerPrefs::GetInt("sound", 1) == 0) return;
  if (sourceClick) sourceClick->Play();
  if (Log::Tracing()) Log::Trace("click", nlohmann::json::object());
}

void AudioManager::ReadAudioName() {
  std::optional<std::string> text = TextResources::Find("AudioName");
  if (!text) return;  // Find has logged the missing resource
  ReadAudioName(*text);
}

namespace {
// Splits at any of `separators`, keeping empty fields.
std::vector<std::string> Split(const std::string& text, const char* separators) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (std::strchr(separators, c))
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}
}  // namespace

void AudioManager::ReadAudioName(const std::string& text) {
  std::vector<std::string> pieces = Split(text, "\n");
  Debug::Log(std::to_string(pieces.size()));
  // Every line ends with a line feed, so the piece after the last one is not a line.
  if (!pieces.back().empty())
    Debug::LogWarning("AudioName: the last line \"" + pieces.back() + "\" has no line feed and is ignored");
  std::vector<CSVAudio> rows;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    // Splitting at the carriage return too keeps it out of the clip name: "home,clip1\r" gives
    // "home", "clip1" and an empty third field, which is ignored.
    std::vector<std::string> fields = Split(pieces[i], ",\n\t\r");
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
      Debug::LogWarning("AudioName: line " + std::to_string(i + 1) + " \"" + pieces[i] +
                        "\" is not a music name, a comma and a clip name; skipped");
      continue;
    }
    rows.push_back(CSVAudio{fields[0], fields[1]});
  }
  // Skipped lines leave no gap, so a row's index, which CreateSound uses as the index in sounds,
  // can be lower than its line's.
  dataAudio.dataAudio = std::move(rows);
}

void AudioManager::CreateSound() {
  const auto& rows = dataAudio.dataAudio;
  // The list only grows; entries beyond the last row keep their name and clip.
  if (sounds.size() < rows.size()) sounds.resize(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    sounds[i].name = rows[i].nameMode;
    bool found = false;
    for (const AudioClipPtr& clip : souc) {
      if (clip && clip->name() == rows[i].nameAudio) {
        sounds[i].clip = clip;  // the last match wins
        found = true;
      }
    }
    // An entry without a match has its new name but keeps the clip it had before.
    if (!found) Debug::LogWarning("AudioName: no music clip named " + rows[i].nameAudio + " for " + rows[i].nameMode);
  }
}

void PlaySound(std::string_view nameSound) {
  if (AudioManager::instance) AudioManager::instance->PlayOther(nameSound);
}

void PlayClick() {
  if (AudioManager::instance) AudioManager::instance->ClickButton();
}

}  // namespace fl
