// The game's synthesized sound: every effect name has its own audible clip, the
// music list is complete and its tracks loop cleanly, and the content's manager
// reads its music list from "AudioName".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/audio/AudioContent.h"
#include "content/audio/MusicTracks.h"
#include "content/audio/SoundEffects.h"
#include "game/audio/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

using namespace fl;

namespace {

struct Level {
  float peak = 0, rms = 0, mean = 0;
};
Level Measure(const AudioClip& c) {
  Level l;
  double sq = 0, sum = 0;
  for (float s : c.samples()) {
    l.peak = std::max(l.peak, std::fabs(s));
    sq += s * s;
    sum += s;
  }
  l.rms = static_cast<float>(std::sqrt(sq / std::max(1, c.samplesCount())));
  l.mean = static_cast<float>(sum / std::max(1, c.samplesCount()));
  return l;
}

struct AudioContentFixture : ::testing::Test {
  void SetUp() override {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    root = CreateAudioContent(scene);
    manager = root->GetComponent<AudioManager>();
  }
  void TearDown() override { Log::SetStderr(true); }
  TempDataFolder folder;
  Scene scene;
  RecordingAudioBackend& rec = scene.System<AudioSystem>().UseBackend<RecordingAudioBackend>();
  GameObject* root = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(AudioContentFixture, EveryEffectNameHasItsOwnAudibleClip) {
  ASSERT_EQ(AudioManager::instance, manager);
  ASSERT_EQ(manager->soundOther.size(), NameSounds::all.size());
  std::set<const AudioClip*> clips;
  std::set<std::vector<float>> contents;
  for (size_t k = 0; k < NameSounds::all.size(); ++k) {
    const Sound& s = manager->soundOther[k];
    EXPECT_EQ(s.name, NameSounds::all[k]);
    ASSERT_TRUE(s.clip) << s.name;
    EXPECT_EQ(s.clip->name(), s.name);
    Level l = Measure(*s.clip);
    EXPECT_GT(s.clip->length(), 0.04f) << s.name;
    EXPECT_LT(s.clip->length(), 2.5f) << s.name;
    EXPECT_GT(l.rms, 0.03f) << s.name;   // heard, not near silence
    EXPECT_LE(l.peak, 0.98f) << s.name;  // not clipped
    EXPECT_LT(std::fabs(l.mean), 0.01f) << s.name;
    clips.insert(s.clip.get());
    contents.insert(s.clip->samples());
  }
  EXPECT_EQ(clips.size(), NameSounds::all.size());
  EXPECT_EQ(contents.size(), NameSounds::all.size());  // no two sounds alike
  ASSERT_TRUE(manager->sourceClick->clip);
  EXPECT_GT(Measure(*manager->sourceClick->clip).rms, 0.03f);
}

TEST_F(AudioContentFixture, TheMusicListHoldsHomeAndLevelLoops) {
  ASSERT_GE(manager->sounds.size(), 4u);
  EXPECT_EQ(manager->sounds[0].name, "Home");
  std::set<std::string> names;
  std::set<const AudioClip*> clips;
  for (const Sound& s : manager->sounds) {
    ASSERT_TRUE(s.clip) << s.name;
    names.insert(s.name);
    clips.insert(s.clip.get());
    Level l = Measure(*s.clip);
    EXPECT_GE(s.clip->length(), 8.0f) << s.name;
    EXPECT_LE(s.clip->length(), 16.0f) << s.name;
    EXPECT_GT(l.rms, 0.05f) << s.name;
    EXPECT_LE(l.peak, 0.98f) << s.name;
    EXPECT_LT(std::fabs(l.mean), 1e-3f) << s.name;
    // The loop's seam is no bigger a step than the music's own steps.
    const auto& x = s.clip->samples();
    float biggest = 0;
    for (size_t k = 1; k < x.size(); ++k) biggest = std::max(biggest, std::fabs(x[k] - x[k - 1]));
    EXPECT_LE(std::fabs(x.front() - x.back()), biggest) << s.name;
  }
  EXPECT_EQ(names.size(), manager->sounds.size());
  EXPECT_EQ(clips.size(), manager->sounds.size());
}

// A device gets each synthesized clip as 16-bit samples made on their own (the float
// ones are not kept for it): they are the float samples, made again the same,
// rounded to 16 bits.
TEST(AudioContent, EachClipsSixteenBitSamplesAreItsFloatSamplesRounded) {
  std::vector<AudioClipPtr> clips = SoundEffects::CreateAll();
  clips.push_back(SoundEffects::CreateClick());
  for (const SongPlan& plan : MusicTracks::Plans()) clips.push_back(MusicTracks::Render(plan));
  for (const AudioClipPtr& c : clips) {
    const std::vector<int16_t> pcm = c->ToInt16();
    const std::vector<float>& f = c->samples();
    ASSERT_EQ(pcm.size(), f.size()) << c->name();
    float worst = 0;
    for (size_t i = 0; i < f.size(); ++i)
      worst = std::max(worst, std::fabs(pcm[i] / 32767.0f - std::clamp(f[i], -1.0f, 1.0f)));
    EXPECT_LE(worst, 0.5f / 32767 + 1e-7f) << c->name();
  }
}

// The music list is authored scene data: building it runs no authoring step (and so
// logs nothing), and it is exactly what those steps make of "AudioName".
// Every clip is sized before it is made (a dry run of its recipe): the size must be
// exactly what making it gives, or lengths, and so what the game hears, would drift.
TEST(AudioContent, EveryClipIsSizedExactlyBeforeItIsMade) {
  Log::SetStderr(false);
  MemorySink log;
  Log::AddSink(&log);
  std::vector<AudioClipPtr> clips = SoundEffects::CreateAll();
  for (const SongPlan& plan : MusicTracks::Plans()) clips.push_back(MusicTracks::Render(plan));
  ASSERT_EQ(clips.size(), NameSounds::all.size() + MusicTracks::Plans().size());
  for (const AudioClipPtr& c : clips) {
    EXPECT_FALSE(c->samplesMade()) << c->name();
    const int sized = c->samplesCount();
    EXPECT_GT(sized, 0) << c->name();
    c->samples();
    EXPECT_EQ(c->samplesCount(), sized) << c->name();
  }
  const auto fitted = std::count_if(log.lines.begin(), log.lines.end(), [](const MemorySink::Entry& e) {
    return e.text.find("fitted to the length") != std::string::npos;
  });
  EXPECT_EQ(fitted, 0);
  Log::RemoveSink(&log);
  Log::SetStderr(true);
}

TEST(AudioContent, TheMusicListIsAuthoredAndMatchesWhatTheAuthoringStepsMake) {
  Log::SetStderr(false);
  TempDataFolder folder;
  PlayerPrefs::Reload();
  MemorySink sink;
  ScopedSink scoped(sink);
  Scene scene;
  auto* manager = CreateAudioContent(scene)->GetComponent<AudioManager>();
  EXPECT_TRUE(sink.lines.empty()) << sink.lines.front().text;
  const std::vector<Sound> authored = manager->sounds;
  manager->ReadAudioName();
  manager->CreateSound();
  ASSERT_EQ(manager->sounds.size(), authored.size());
  for (size_t k = 0; k < authored.size(); ++k) {
    EXPECT_EQ(manager->sounds[k].name, authored[k].name);
    EXPECT_EQ(manager->sounds[k].clip, authored[k].clip) << authored[k].name;
  }
  Log::SetStderr(true);
}

TEST_F(AudioContentFixture, GameCallsPlayTheContentsClips) {
  MemorySink sink;
  ScopedSink scoped(sink);
  manager->PlayBackGround(manager->sounds[0].name);
  manager->PlayOther(NameSounds::GLASSBREA);
  manager->ClickButton();
  ASSERT_EQ(rec.Plays().size(), 3u);
  EXPECT_EQ(rec.Plays()[0].source, "SourceBackGround");
  EXPECT_TRUE(rec.Plays()[0].loop);
  EXPECT_EQ(rec.Plays()[1].clip, "GLASSBREA");
  EXPECT_EQ(rec.Plays()[2].source, "SourceClick");
  EXPECT_EQ(manager->sourceOther.size(), 6u);
  EXPECT_TRUE(sink.lines.empty());
}

}  // namespace
