// The audio manager on the recording back end: which source each sound claims,
// restarts, the "sound" and "music" switches, the warnings, the singleton rule,
// and the music list read from "AudioName".
#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

using namespace fl;

namespace {

// A constant 0.25 signal at 1000 samples a second, so the default clip holds 1000 samples and
// lasts 1 s. The restart test relies on that length.
AudioClipPtr Clip(const std::string& name, float seconds = 1.0f) {
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.25f), 1000);
}

// Members are constructed before SetUp runs, so the preferences are reloaded once the temporary
// folder exists. Stderr logging is turned off per test and back on in TearDown; tests read the log
// through the sink instead.
struct AudioManagerFixture : ::testing::Test {
  void SetUp() override {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
  }
  void TearDown() override { Log::SetStderr(true); }

  // A manager with `sources` effect sources and effects A-E (B, D and E loop).
  AudioManager* Make(int sources) {
    GameObject* root = scene.CreateGameObject("AudioManager");
    // The component is added before its sources and sounds are filled in, so it becomes the
    // singleton while its lists are still empty.
    auto* m = root->AddComponent<AudioManager>();
    for (int k = 0; k < sources; ++k)
      m->sourceOther.push_back(
          scene.CreateGameObject("S" + std::to_string(k), root->transform)->AddComponent<AudioSource>());
    m->sourceBackGround = scene.CreateGameObject("Music", root->transform)->AddComponent<AudioSource>();
    m->sourceClick = scene.CreateGameObject("Click", root->transform)->AddComponent<AudioSource>();
    m->sourceClick->clip = Clip("click");
    // Each effect's clip carries the effect's own name, so a source's clip name tells directly
    // which sound holds it.
    for (const char* n : {"A", "B", "C", "D", "E"}) {
      bool loops = std::string(n) == "B" || std::string(n) == "D" || std::string(n) == "E";
      m->soundOther.push_back(Sound{n, Clip(n), 1, 1, loops, false});
    }
    // Music clips are named in lower case, unlike their list entries, so a check can tell the name
    // asked for from the clip that plays.
    m->sounds = {Sound{"Home", Clip("home")}, Sound{"Level1", Clip("level1")}};
    return m;
  }
  // A source that no sound has claimed yet has no clip and reads as "-", the mark used in the
  // expected tables.
  std::string ClipOf(AudioSource* s) { return s->clip ? s->clip->name() : "-"; }

  TempDataFolder folder;
  // Order matters from here on: the scoped sink holds on to the sink, and the back end is
  // installed in the scene, so each must be declared after what it uses.
  MemorySink sink;
  ScopedSink scoped{sink};
  Scene scene;
  RecordingAudioBackend& rec = scene.System<AudioSystem>().UseBackend<RecordingAudioBackend>();
};

TEST_F(AudioManagerFixture, EachSoundKeepsTheSourceItFirstClaimed) {
  AudioManager* m = Make(4);
  struct Step {
    const char* play;
    int source;            // where it was heard
    const char* clips[4];  // each source's clip afterwards
    bool loops[4];
  };
  // Four distinct sounds claim 0-3 (D on the last source keeps that source's own
  // loop flag); E then takes over source 0, and A coming back takes it again.
  const Step steps[] = {
      {"A", 0, {"A", "-", "-", "-"}, {false, false, false, false}},
      {"B", 1, {"A", "B", "-", "-"}, {false, true, false, false}},
      {"C", 2, {"A", "B", "C", "-"}, {false, true, false, false}},
      {"D", 3, {"A", "B", "C", "D"}, {false, true, false, false}},
      {"E", 0, {"E", "B", "C", "D"}, {true, true, false, false}},
      {"A", 0, {"A", "B", "C", "D"}, {false, true, false, false}},
      {"C", 2, {"A", "B", "C", "D"}, {false, true, false, false}},
      {"D", 3, {"A", "B", "C", "D"}, {false, true, false, false}},
  };
  // The rows are one continuous run: the records are cleared before each step, but the sources
  // carry over. E, for example, finds all four sources taken and turns source 0's loop flag on,
  // and A's return turns it off again.
  for (const Step& st : steps) {
    rec.Clear();
    sink.Clear();
    m->PlayOther(st.play);
    auto plays = rec.Plays();
    ASSERT_EQ(plays.size(), 1u) << st.play;
    EXPECT_EQ(plays[0].source, "S" + std::to_string(st.source)) << st.play;
    EXPECT_EQ(plays[0].clip, st.play);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(ClipOf(m->sourceOther[k]), st.clips[k]) << "after " << st.play << ", source " << k;
      EXPECT_EQ(m->sourceOther[k]->loop, st.loops[k]) << "after " << st.play << ", source " << k;
    }
    // Each play also logs one "sound" record, whose source index must agree with the source the
    // back end heard.
    auto traces = sink.RecordsOf("sound");
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].fields["name"], st.play);
    EXPECT_EQ(traces[0].fields["source"], st.source);
  }
}

TEST_F(AudioManagerFixture, PlayingASoundAgainRestartsItOnItsSource) {
  AudioManager* m = Make(6);
  m->PlayOther("C");
  // 0.7 s into a 1 s clip, so the sound is still playing when it is asked for again.
  scene.System<AudioSystem>().Update(0.7f);
  m->PlayOther("C");
  m->PlayOther("C");  // three plays in one moment are heard once, from the last start
  auto plays = rec.Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[1].voice, plays[0].voice);
  EXPECT_EQ(plays[2].voice, plays[0].voice);
  scene.System<AudioSystem>().Update(0.7f);  // 1.4 s after the first start, 0.7 after the last
  // Without the restart the 1 s clip would have ended by 1.4 s. Playing on at position 0.7 shows
  // that the last call rewound it.
  EXPECT_TRUE(m->sourceOther[0]->isPlaying());
  EXPECT_NEAR(rec.Position(plays[0].voice), 0.7, 1e-6);
  // The repeats claimed no further source: the other five still have no clip.
  for (AudioSource* s : m->sourceOther) EXPECT_TRUE(s == m->sourceOther[0] || !s->clip);
}

TEST_F(AudioManagerFixture, TheSoundAndMusicSwitches) {
  struct Case { int sound, music; };
  const Case cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  AudioManager* m = Make(6);
  // One manager serves all four cases, so the switches must be read at each call and not once at
  // start. A keeps source S0 throughout.
  for (const Case& c : cases) {
    PlayerPrefs::SetInt("sound", c.sound);
    PlayerPrefs::SetInt("music", c.music);
    rec.Clear();
    sink.Clear();
    m->PlayOther("A");
    m->PlayOther("nosuch");  // with sound off no name is looked up, so no warning
    m->ClickButton();
    m->PlayBackGround("Level1");
    EXPECT_EQ(rec.Plays("S0").size(), c.sound ? 1u : 0u) << c.sound << c.music;
    EXPECT_EQ(rec.Plays("Click").size(), c.sound ? 1u : 0u) << c.sound << c.music;
    EXPECT_EQ(sink.Count("Not Found nosuch"), c.sound ? 1 : 0) << c.sound << c.music;
    EXPECT_EQ(rec.Plays("Music").size(), c.music ? 1u : 0u) << c.sound << c.music;
    EXPECT_EQ(sink.RecordsOf("music").size(), c.music ? 1u : 0u);
  }
  // Music switched off leaves what plays alone, and nothing new starts.
  PlayerPrefs::SetInt("music", 1);
  m->PlayBackGround("Home");
  PlayerPrefs::SetInt("music", 0);
  m->PlayBackGround("Level1");
  EXPECT_EQ(ClipOf(m->sourceBackGround), "home");
  EXPECT_TRUE(m->sourceBackGround->isPlaying());
  EXPECT_TRUE(m->sourceBackGround->loop);
}

TEST_F(AudioManagerFixture, UnknownNamesWarnAndChangeNothing) {
  AudioManager* m = Make(6);
  // Music is started first so that the failed calls below have something they could wrongly
  // change.
  m->PlayBackGround("Home");
  m->PlayOther("hit9");
  m->PlayBackGround("Level9");
  m->StopBackGround("Level9");
  EXPECT_EQ(sink.Count("Not Found hit9"), 1);
  // One warning comes from the play call and one from the stop call.
  EXPECT_EQ(sink.Count("Sound: Level9 not found"), 2);
  EXPECT_TRUE(m->sourceBackGround->isPlaying());
  EXPECT_EQ(ClipOf(m->sourceBackGround), "home");
  m->StopBackGround("Level1");  // a known name stops whatever plays
  EXPECT_FALSE(m->sourceBackGround->isPlaying());
}

TEST_F(AudioManagerFixture, StopAllSoundStopsTheEffectsAndKeepsTheirClips) {
  AudioManager* m = Make(6);
  m->PlayOther("A");
  m->PlayOther("B");
  m->PlayBackGround("Home");
  m->StopAllSound();
  EXPECT_FALSE(m->sourceOther[0]->isPlaying());
  EXPECT_FALSE(m->sourceOther[1]->isPlaying());
  // Stopping ends playback only; the clip stays on its source.
  EXPECT_EQ(ClipOf(m->sourceOther[1]), "B");
  EXPECT_TRUE(m->sourceBackGround->isPlaying());
}

TEST_F(AudioManagerFixture, ASecondManagerRemovesItself) {
  AudioManager* first = Make(6);
  ASSERT_EQ(AudioManager::instance, first);
  first->PlayBackGround("Home");
  GameObject* other = scene.CreateGameObject("AudioManager");
  other->AddComponent<AudioManager>();
  // The duplicate is already marked destroyed when AddComponent returns, before any flush.
  EXPECT_TRUE(other->destroyed());
  scene.FlushDestroyed();
  // Removing the duplicate must not clear the singleton, which still belongs to the first manager.
  // Only destroying that one resets it to null.
  EXPECT_EQ(AudioManager::instance, first);
  EXPECT_TRUE(first->sourceBackGround->isPlaying());
  scene.Destroy(first->gameObject);
  scene.FlushDestroyed();
  EXPECT_EQ(AudioManager::instance, nullptr);
}

TEST_F(AudioManagerFixture, ReadAudioNameParsesLinesAndSkipsMalformedOnes) {
  struct Row { const char* mode; const char* audio; };
  struct Case {
    const char* text;
    const char* count;  // the logged number of pieces
    std::vector<Row> rows;
    int warnings;
  };
  // Pieces are counted between newlines, so a final newline adds an empty last piece: two full
  // lines give 3, and empty text gives 1. That last piece is never parsed. In the fourth row
  // "broken", ",m9", "Level2," and the blank line each warn, making 4. A carriage return or a tab
  // ends the audio name.
  const Case cases[] = {
      {"Home,m0\nLevel1,m1\n", "3", {{"Home", "m0"}, {"Level1", "m1"}}, 0},
      {"Home,m0\r\nLevel1,m1\r\n", "3", {{"Home", "m0"}, {"Level1", "m1"}}, 0},
      {"Home,m0\tsoft\n", "2", {{"Home", "m0"}}, 0},
      {"Home,m0\nbroken\n,m9\nLevel2,\n\nLevel1,m1\n", "7", {{"Home", "m0"}, {"Level1", "m1"}}, 4},
      {"Home,m0\nLevel1,m1", "2", {{"Home", "m0"}}, 1},  // the unterminated last line is not read
      {"", "1", {}, 0},
  };
  AudioManager* m = Make(6);
  for (const Case& c : cases) {
    sink.Clear();
    m->ReadAudioName(c.text);
    // The same manager reads every text, so matching sizes also show that each read replaces the
    // earlier rows.
    ASSERT_EQ(m->dataAudio.dataAudio.size(), c.rows.size()) << c.text;
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(m->dataAudio.dataAudio[k].nameMode, c.rows[k].mode) << c.text;
      EXPECT_EQ(m->dataAudio.dataAudio[k].nameAudio, c.rows[k].audio) << c.text;
    }
    ASSERT_FALSE(sink.lines.empty());
    // The piece count is the first line logged, ahead of any warning.
    EXPECT_EQ(sink.lines[0].text, c.count) << c.text;
    int warnings = 0;
    for (const auto& l : sink.lines) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.warnings) << c.text;
  }
}

TEST_F(AudioManagerFixture, CreateSoundNamesTheMusicAndPicksClipsByName) {
  AudioManager* m = Make(6);
  // Two separate clips share a name, so the check below compares pointers, since names could not
  // tell them apart.
  AudioClipPtr early = Clip("m1"), late = Clip("m1");
  m->souc = {Clip("m0"), early, late};
  m->sounds.clear();
  m->ReadAudioName("Home,m0\nLevel1,m1\nLevel2,missing\n");
  // Drops the piece count that reading logged, so the final line count covers CreateSound alone.
  sink.Clear();
  m->CreateSound();
  ASSERT_EQ(m->sounds.size(), 3u);
  EXPECT_EQ(m->sounds[0].name, "Home");
  EXPECT_EQ(m->sounds[0].clip->name(), "m0");
  EXPECT_EQ(m->sounds[1].clip, late);  // the last clip of that name wins
  EXPECT_EQ(m->sounds[2].name, "Level2");
  // A row whose clip is missing still gets its entry, with a null clip, so the list keeps one
  // sound per row.
  EXPECT_EQ(m->sounds[2].clip, nullptr);
  EXPECT_EQ(sink.lines.size(), 1u);  // the missing clip is reported
}

}  // namespace
