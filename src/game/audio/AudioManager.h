// The one place the game plays sound through: named sound effects on a fixed set
// of shared sources (each distinct sound keeps the source it first got, so a
// second play restarts it instead of layering a copy), the looping music, and the
// button click. The stored settings "sound" and "music" (1 on, 0 off) silence it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/audio/NameSounds.h"
#include "game/audio/Sound.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace fl {

class AudioManager : public Behaviour {
 public:
  static inline AudioManager* instance = nullptr;  // the one live manager

  DataAudio dataAudio;                  // music names to clip names, filled by ReadAudioName
  std::vector<AudioClipPtr> souc;       // the music clips CreateSound picks from by name
  AudioSource* sourceBackGround = nullptr;  // plays the music
  AudioSource* sourceClick = nullptr;       // holds the button click
  std::vector<Sound> sounds;            // the music list: 0 the home music, then level music
  int indexSound = 0;                   // scene data, read by no step (docs/architecture.md)
  std::vector<AudioSource*> sourceOther;    // shared by all sound effects, in a fixed order
  std::vector<Sound> soundOther;        // the named sound effects

  // A second manager (a newly loaded scene's) destroys its own object; the first
  // one stays registered and keeps playing.
  void Awake() override;
  void OnDestroy() override;

  void PlayOther(std::string_view nameSound);  // a view: a sound named by a literal makes no string
  void PlayBackGround(const std::string& names);
  void StopBackGround(const std::string& names);
  void StopAllSound();
  void ClickButton();

  // Authoring: fill dataAudio from the text resource "AudioName" (one line per
  // music entry: the music name, a comma, the clip name), then name the entries
  // of `sounds` and give each the clip of `souc` with that name.
  void ReadAudioName();
  void ReadAudioName(const std::string& text);  // the same, from given text
  void CreateSound();
};

// Plays a named sound effect through the manager when there is one (a test scene
// or a scene being torn down may have none): the way game code plays a sound.
void PlaySound(std::string_view nameSound);
// The button click, the same way.
void PlayClick();

}  // namespace fl
