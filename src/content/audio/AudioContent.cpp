// AudioContent: the audio manager's object, its sources and its synthesized clips.
#include "content/audio/AudioContent.h"

#include "content/audio/MusicTracks.h"
#include "content/audio/SoundEffects.h"
#include "game/audio/AudioManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/TextResources.h"

namespace fl {

namespace {

// Six effect sources: a punch, its hit, a scream, a shot and a trap can overlap
// in one busy moment, and the sixth is the overflow slot that new sounds share.
constexpr int kEffectSources = 6;

// The music list: entry 0 is the home music, the rest are level tracks. The
// manager's `dataAudio` and `sounds` are laid out from it here, as authored scene
// data; the "AudioName" text resource holds the same list for the authoring steps
// (ReadAudioName, CreateSound), which the game itself never runs.
struct MusicEntry {
  const char* name;  // the music's name
  const char* clip;  // the synthesized track's clip name
};
constexpr MusicEntry kMusicList[] = {
    {"Home", "music_home"}, {"Level1", "music_level1"}, {"Level2", "music_level2"}, {"Level3", "music_level3"}};

std::string AudioNameText() {
  std::string text;
  for (const MusicEntry& e : kMusicList) text += std::string(e.name) + "," + e.clip + "\n";
  return text;
}

struct AudioBank {
  std::vector<AudioClipPtr> effects;  // in NameSounds order
  AudioClipPtr click;
  std::vector<AudioClipPtr> music;    // music_home, then the level tracks
};

const AudioBank& Bank() {
  static const AudioBank bank = [] {
    // Every clip is deferred: it is synthesized the first time a device needs its
    // samples (the headless program needs only lengths and never does). Nothing
    // here needs a thread, so the browser build makes them the same way.
    AudioBank b;
    for (const SongPlan& plan : MusicTracks::Plans()) b.music.push_back(MusicTracks::Render(plan));
    b.effects = SoundEffects::CreateAll();
    b.click = SoundEffects::CreateClick();
    return b;
  }();
  return bank;
}

AudioSource* AddSource(Scene& scene, GameObject* parent, const std::string& name) {
  return scene.CreateGameObject(name, parent->transform)->AddComponent<AudioSource>();
}

}  // namespace

GameObject* CreateAudioContent(Scene& scene) {
  const AudioBank& bank = Bank();
  TextResources::Add("AudioName", AudioNameText());
  BuildScope scope(scene);
  GameObject* root = scene.CreateGameObject("AudioManager");
  auto* manager = root->AddComponent<AudioManager>();
  for (int k = 0; k < kEffectSources; ++k)
    manager->sourceOther.push_back(AddSource(scene, root, "SourceOther" + std::to_string(k)));
  manager->sourceBackGround = AddSource(scene, root, "SourceBackGround");
  manager->sourceBackGround->loop = true;
  manager->sourceBackGround->volume = 0.6f;  // music sits under the effects
  manager->sourceClick = AddSource(scene, root, "SourceClick");
  manager->sourceClick->clip = bank.click;
  for (const AudioClipPtr& clip : bank.effects) manager->soundOther.push_back(Sound{clip->name(), clip});
  manager->souc = bank.music;
  for (const MusicEntry& e : kMusicList) {
    manager->dataAudio.dataAudio.push_back(CSVAudio{e.name, e.clip});
    AudioClipPtr clip;
    for (const AudioClipPtr& c : bank.music)
      if (c->name() == e.clip) clip = c;
    manager->sounds.push_back(Sound{e.name, clip});
  }
  return root;
}

}  // namespace fl
