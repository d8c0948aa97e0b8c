// Audio benchmarks: synthesizing every clip at start-up (the effects, and the
// music tracks as the content renders them, each on a worker), and a busy frame
// of sound-effect requests. Each reports "frame_pct": the time as a percentage
// of a 1/60 s frame.
#include <benchmark/benchmark.h>

#include <future>

#include "content/audio/MusicTracks.h"
#include "content/audio/SoundEffects.h"
#include "game/audio/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "FrameShare.h"

using namespace fl;

namespace {

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = SoundEffects::CreateAll();
    benchmark::DoNotOptimize(clips.data());
  }
  ReportFramePct(state);
}
BENCHMARK(BM_SynthesizeEffects)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RenderMusicOneTrackAtATime(benchmark::State& state) {
  auto plans = MusicTracks::Plans();
  for (auto _ : state)
    for (const SongPlan& p : plans) benchmark::DoNotOptimize(MusicTracks::Render(p).get());
  ReportFramePct(state);
}
BENCHMARK(BM_RenderMusicOneTrackAtATime)->UseRealTime()->Unit(benchmark::kMillisecond);

// What start-up waits for: the tracks on workers while the effects are made.
void BM_SynthesizeAllAsAtStartUp(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::future<AudioClipPtr>> tracks;
    for (const SongPlan& plan : MusicTracks::Plans())
      tracks.push_back(std::async(std::launch::async, [plan] { return MusicTracks::Render(plan); }));
    auto effects = SoundEffects::CreateAll();
    auto click = SoundEffects::CreateClick();
    for (auto& t : tracks) benchmark::DoNotOptimize(t.get().get());
    benchmark::DoNotOptimize(effects.data());
  }
  ReportFramePct(state);
}
BENCHMARK(BM_SynthesizeAllAsAtStartUp)->UseRealTime()->Unit(benchmark::kMillisecond);

// A busy frame: twenty effect requests over six sources and a frame step.
void BM_PlayOtherBusyFrame(benchmark::State& state) {
  Log::SetStderr(false);
  TempDataFolder folder;
  Scene scene;
  GameObject* root = scene.CreateGameObject("AudioManager");
  auto* m = root->AddComponent<AudioManager>();
  for (int k = 0; k < 6; ++k)
    m->sourceOther.push_back(scene.CreateGameObject("S", root->transform)->AddComponent<AudioSource>());
  for (const char* n : NameSounds::all)
    m->soundOther.push_back(Sound{n, AudioClip::Create(n, std::vector<float>(2205, 0.1f), 22050)});
  int k = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) m->PlayOther(NameSounds::all[(k++ * 7) % NameSounds::all.size()]);
    scene.System<AudioSystem>().Update(1.0f / 60.0f);
  }
  ReportFramePct(state);
  Log::SetStderr(true);
}
BENCHMARK(BM_PlayOtherBusyFrame)->UseRealTime();

}  // namespace
