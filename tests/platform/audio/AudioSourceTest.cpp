// Audio sources on the recording back end: what each source is asked to play,
// when it stops being played, and how pausing and muting behave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"

using namespace fl;

namespace {

AudioClipPtr Tone(const std::string& name, float seconds, int rate = 1000) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * 50.0f * i / rate);
  return AudioClip::Create(name, std::move(s), rate);
}

struct AudioSourceFixture : ::testing::Test {
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }
  Scene scene;
  AudioSystem& audio = scene.System<AudioSystem>();
  RecordingAudioBackend& rec = audio.UseBackend<RecordingAudioBackend>();
  AudioSource* Source(const std::string& name, AudioClipPtr clip) {
    auto* s = scene.CreateGameObject(name)->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  void Step(float seconds) { audio.Update(seconds); }
};

TEST_F(AudioSourceFixture, PlayAgainRestartsFromTheStart) {
  AudioSource* s = Source("Gun", Tone("bang", 1.0f));
  s->Play();
  Step(0.6f);
  s->Play();  // cuts the first play off: the clip now ends 1 s from here
  Step(0.6f);
  EXPECT_TRUE(s->isPlaying());
  Step(0.5f);
  EXPECT_FALSE(s->isPlaying());
  auto plays = rec.Plays("Gun");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "bang");
  EXPECT_DOUBLE_EQ(plays[0].time, 0.0);
  EXPECT_NEAR(plays[1].time, 0.6, 1e-6);
}

TEST_F(AudioSourceFixture, ANonLoopingClipEndsAfterItsLengthALoopingOneGoesOn) {
  struct Case { bool loop; float after; bool playing; };
  const Case cases[] = {{false, 0.45f, true}, {false, 0.55f, false}, {true, 0.55f, true}, {true, 5.3f, true}};
  for (const Case& c : cases) {
    AudioSource* s = Source("S", Tone("t", 0.5f));
    s->loop = c.loop;
    s->Play();
    Step(c.after);
    EXPECT_EQ(s->isPlaying(), c.playing) << "loop " << c.loop << " after " << c.after;
  }
}

TEST_F(AudioSourceFixture, StopPauseAndUnPause) {
  AudioSource* s = Source("Music", Tone("song", 1.0f));
  s->Play();
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Step(5.0f);  // a paused source does not run out
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Step(0.9f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  std::vector<AudioEvent::Kind> kinds;
  for (const auto& e : rec.events) kinds.push_back(e.kind);
  using K = AudioEvent::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::Resume, K::Stop}));
}

TEST_F(AudioSourceFixture, VolumeMuteAndLoopAreKeptAndChangesReachTheVoice) {
  AudioSource* s = Source("Click", Tone("click", 1.0f));
  s->volume = 0.3f;
  s->mute = true;
  s->Play();
  s->Play();
  for (const auto& e : rec.Plays()) {
    EXPECT_FLOAT_EQ(e.volume, 0.3f);
    EXPECT_TRUE(e.mute);
    EXPECT_FALSE(e.loop);
  }
  s->mute = false;
  s->loop = true;
  Step(0.1f);
  ASSERT_EQ(rec.events.back().kind, AudioEvent::Kind::Apply);
  EXPECT_FALSE(rec.events.back().mute);
  EXPECT_TRUE(rec.events.back().loop);
  EXPECT_FLOAT_EQ(rec.events.back().volume, 0.3f);
  size_t n = rec.events.size();
  Step(0.1f);  // nothing changed: nothing sent
  EXPECT_EQ(rec.events.size(), n);
  EXPECT_TRUE(s->isPlaying());  // muted or not, it runs
}

TEST_F(AudioSourceFixture, PauseAllKeepsEachSourcesOwnPause) {
  AudioSource* a = Source("A", Tone("a", 1.0f));
  AudioSource* b = Source("B", Tone("b", 1.0f));
  a->Play();
  b->Play();
  b->Pause();
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::GetPause());
  EXPECT_TRUE(a->isPlaying());  // the game does not see the focus loss
  Step(3.0f);
  AudioListener::SetPause(false);
  EXPECT_TRUE(a->isPlaying());   // it did not run out while everything was paused
  EXPECT_FALSE(b->isPlaying());  // still paused by its own Pause
  b->UnPause();
  EXPECT_TRUE(b->isPlaying());
  Step(1.1f);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioSourceFixture, DeactivatingStopsAndAnInactiveSourceDoesNotPlay) {
  AudioSource* s = Source("Trap", Tone("saw", 1.0f));
  s->Play();
  s->gameObject->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(rec.Plays().size(), 1u);
  s->playOnAwake = true;
  s->gameObject->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceFixture, OneShotsLayerOverTheSourceAndFreeTheirVoice) {
  AudioSource* s = Source("Shop", Tone("loop", 1.0f));
  s->loop = true;
  s->Play();
  s->PlayOneShot(Tone("pop", 0.2f), 0.5f);
  auto plays = rec.Plays("Shop");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "pop");
  EXPECT_NE(plays[1].voice, plays[0].voice);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  Step(0.3f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(rec.IsPlaying(plays[1].voice));
  EXPECT_TRUE(rec.Label(plays[1].voice).empty());  // the voice was given back
}

// A device opened late (a browser's, at the first tap) takes over the music that
// was running silently; a short sound half played and a stopped loop do not start.
TEST_F(AudioSourceFixture, ANewBackEndCarriesOnThePlayingLoopsOnly) {
  AudioSource* music = Source("Music", Tone("home", 2.0f));
  music->loop = true;
  music->volume = 0.6f;
  music->Play();
  AudioSource* hum = Source("Hum", Tone("hum", 1.0f));
  hum->loop = true;
  hum->Play();
  hum->Pause();
  AudioSource* shot = Source("Shot", Tone("bang", 1.0f));
  shot->Play();
  AudioSource* stopped = Source("Stopped", Tone("idle", 1.0f));
  stopped->loop = true;
  stopped->Play();
  stopped->Stop();
  music->PlayOneShot(Tone("pop", 1.0f));
  Step(0.5f);

  RecordingAudioBackend& device = audio.UseBackend<RecordingAudioBackend>();
  auto plays = device.Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "home");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
  EXPECT_DOUBLE_EQ(plays[0].time, 0.0);  // from the clip's start on the new clock
  EXPECT_EQ(plays[1].clip, "hum");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(hum->paused());  // still held by its own pause
  EXPECT_FALSE(hum->isPlaying());
  hum->UnPause();
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FALSE(shot->isPlaying());
  EXPECT_FALSE(stopped->isPlaying());
}

TEST_F(AudioSourceFixture, DestroyedSourcesLeaveTheSystem) {
  AudioSource* s = Source("Gone", Tone("x", 1.0f));
  s->Play();
  int voice = rec.Plays()[0].voice;
  scene.Destroy(s->gameObject);
  scene.FlushDestroyed();
  EXPECT_TRUE(audio.sources().empty());
  EXPECT_FALSE(rec.IsPlaying(voice));
}

}  // namespace

namespace {

// A placed source fades with its distance from the listener; an unplaced one is
// heard flat wherever it is; both follow their objects as they move.
TEST_F(AudioSourceFixture, PlacedSoundsFadeWithDistanceFromTheListenerFlatOnesDoNot) {
  auto* ear = scene.CreateGameObject("Ear")->AddComponent<AudioListener>();
  ear->transform->SetPosition({0, 0, 0});
  AudioSource* placed = Source("Rumble", Tone("rumble", 5.0f));
  placed->spatial = true;
  placed->minDistance = 8;
  placed->maxDistance = 300;
  placed->loop = true;
  AudioSource* flat = Source("Click", Tone("click", 5.0f));
  flat->loop = true;

  struct Case { float z; float placedLoudness; };
  // The inverse-distance law with rolloff 1.5: 8 / (8 + 1.5 (d - 8)), clamped.
  const Case cases[] = {{2, 1.0f}, {8, 1.0f}, {40, 8.0f / 56}, {120, 8.0f / 176}, {1000, 8.0f / 446}};
  for (const Case& c : cases) {
    SCOPED_TRACE("z " + std::to_string(c.z));
    placed->transform->SetPosition({0, 0, c.z});
    flat->transform->SetPosition({0, 0, c.z});
    placed->Play();
    flat->Play();
    Step(0.02f);
    EXPECT_NEAR(rec.Loudness("Rumble"), c.placedLoudness, 1e-4);
    EXPECT_FLOAT_EQ(rec.Loudness("Click"), 1.0f);
  }
  // Moving while it plays: the next frame step places it again.
  placed->transform->SetPosition({0, 0, 40});
  Step(0.02f);
  EXPECT_NEAR(rec.Loudness("Rumble"), 8.0f / 56, 1e-4);
  // The listener walking up to it hears it at full loudness.
  ear->transform->SetPosition({0, 0, 36});
  Step(0.02f);
  EXPECT_FLOAT_EQ(rec.Loudness("Rumble"), 1.0f);
  // Once the listener is gone, nothing moves the ear any more: it stays where it was.
  scene.Destroy(ear->gameObject);
  scene.FlushDestroyed();
  EXPECT_EQ(audio.listener(), nullptr);
  placed->transform->SetPosition({0, 0, 44});
  Step(0.02f);
  EXPECT_FLOAT_EQ(rec.Loudness("Rumble"), 1.0f);
}

TEST_F(AudioSourceFixture, APlacedOneShotIsHeardFromWhereItWasFired) {
  auto* ear = scene.CreateGameObject("Ear")->AddComponent<AudioListener>();
  ear->transform->SetPosition({0, 0, 0});
  AudioSource* s = Source("Boom", nullptr);
  s->spatial = true;
  s->transform->SetPosition({0, 0, 120});
  s->PlayOneShot(Tone("boom", 2.0f));
  Step(0.02f);
  EXPECT_NEAR(rec.Loudness("Boom"), 6.0f / (6 + 1.5f * (120 - 6)), 1e-4);  // the default 6 near distance
  s->transform->SetPosition({0, 0, 2});  // the source moving on does not carry the shot with it
  Step(0.02f);
  EXPECT_NEAR(rec.Loudness("Boom"), 6.0f / (6 + 1.5f * (120 - 6)), 1e-4);
}

}  // namespace

namespace {

// A deferred clip is as long as it says before anything is made, makes its samples
// once when they are first asked for, and holds a maker that miscounts to its length.
TEST(DeferredClip, KnowsItsLengthAndMakesItsSamplesOnceWhenAsked) {
  int made = 0;
  auto clip = AudioClip::CreateDeferred("later", 500, 1000, [&made] {
    ++made;
    return std::vector<float>(500, 0.25f);
  });
  EXPECT_EQ(clip->samplesCount(), 500);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->samplesMade());
  EXPECT_EQ(made, 0);
  // Playing on the recording back end needs only the length.
  Scene scene;
  scene.System<AudioSystem>().UseBackend<RecordingAudioBackend>();
  auto* source = scene.CreateGameObject("s")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  scene.System<AudioSystem>().Update(0.3f);
  EXPECT_TRUE(source->isPlaying());
  scene.System<AudioSystem>().Update(0.3f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(clip->samples(), std::vector<float>(500, 0.25f));
  EXPECT_EQ(clip->ToInt16().front(), static_cast<int16_t>(std::lround(0.25f * 32767)));
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip->samplesMade());
}

// A device asks for 16-bit samples and keeps its own copy: a deferred clip makes
// them for it without keeping its float samples, and each is the float one
// clamped and rounded to 16 bits.
TEST(DeferredClip, SixteenBitSamplesForADeviceAreMadeWithoutKeepingTheFloatOnes) {
  // Full scale, past it both ways, rounding edges, and the smallest steps.
  const std::vector<float> wave = {0.0f,     1.0f,        -1.0f,        1.7f,         -3.0f,  0.5f,
                                   -0.5f,    0.25f / 32767, 0.5f / 32767, -1.5f / 32767, 0.123456f, -0.987654f};
  int made = 0;
  auto clip = AudioClip::CreateDeferred("device", static_cast<int>(wave.size()), 1000, [&] {
    ++made;
    return wave;
  });
  const std::vector<int16_t> pcm = clip->ToInt16();
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(clip->samplesMade());  // nothing kept for the device's sake
  ASSERT_EQ(pcm.size(), wave.size());
  for (size_t i = 0; i < wave.size(); ++i)
    EXPECT_LE(std::fabs(pcm[i] / 32767.0f - std::clamp(wave[i], -1.0f, 1.0f)), 0.5f / 32767 + 1e-7f) << i;
  EXPECT_EQ(pcm[1], 32767);
  EXPECT_EQ(pcm[2], -32767);
  EXPECT_EQ(pcm[3], 32767);
  EXPECT_EQ(pcm[4], -32767);
  // Asked again, it is made again, the same; once the float samples are asked
  // for, they are kept and the 16-bit ones come from them.
  EXPECT_EQ(clip->ToInt16(), pcm);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(clip->samples(), wave);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(clip->ToInt16(), pcm);
  EXPECT_EQ(made, 3);
}

TEST(DeferredClip, AMakerThatMiscountsIsFittedToTheLengthWithALogLine) {
  Log::SetStderr(false);
  MemorySink log;
  Log::AddSink(&log);
  auto shortClip = AudioClip::CreateDeferred("short", 4, 1000, [] { return std::vector<float>{0.5f, 0.5f}; });
  auto longClip = AudioClip::CreateDeferred("long", 2, 1000, [] { return std::vector<float>{0.1f, 0.2f, 0.3f}; });
  EXPECT_EQ(shortClip->samples(), (std::vector<float>{0.5f, 0.5f, 0, 0}));
  EXPECT_EQ(longClip->samples(), (std::vector<float>{0.1f, 0.2f}));
  const auto fitted = std::count_if(log.lines.begin(), log.lines.end(), [](const MemorySink::Entry& e) {
    return e.text.find("fitted to the length") != std::string::npos;
  });
  EXPECT_EQ(fitted, 2);
  Log::RemoveSink(&log);
  Log::SetStderr(true);
}

}  // namespace
