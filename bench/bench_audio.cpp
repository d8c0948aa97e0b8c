// Audio benchmarks: what start-up pays for the sound (every clip sized, none
// synthesized), synthesizing the effects and each music track (what a device pays
// when it first plays them), and a busy frame of sound-effect requests. Each reports "frame_pct": the time as a percentage
// of a 1/60 s frame.
#include <benchmark/benchmark.h>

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
    for (const AudioClipPtr& c : clips) benchmark::DoNotOptimize(c->samples().data());
  }
  ReportFramePct(state);
}
BENCHMARK(BM_SynthesizeEffects)->UseRealTime()->Unit(benchmark::kMillisecond);
FL_BUDGET(BM_SynthesizeEffects, 600);  // every effect at once, as the window's first plays add up: 0.1 s

void BM_RenderMusicOneTrackAtATime(benchmark::State& state) {
  auto plans = MusicTracks::Plans();
  for (auto _ : state)
    for (const SongPlan& p : plans) benchmark::DoNotOptimize(MusicTracks::Render(p)->samples().data());
  ReportFramePct(state);
}
BENCHMARK(BM_RenderMusicOneTrackAtATime)->UseRealTime()->Unit(benchmark::kMillisecond);
FL_BUDGET(BM_RenderMusicOneTrackAtATime, 1200);  // all four tracks; one is made when it first plays: 0.2 s

// What start-up pays for the sound now: every clip made and sized, none synthesized.
void BM_SoundAtStartUp(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<AudioClipPtr> tracks;
    for (const SongPlan& plan : MusicTracks::Plans()) tracks.push_back(MusicTracks::Render(plan));
    auto effects = SoundEffects::CreateAll();
    auto click = SoundEffects::CreateClick();
    benchmark::DoNotOptimize(tracks.data());
    benchmark::DoNotOptimize(effects.data());
  }
  ReportFramePct(state);
}
BENCHMARK(BM_SoundAtStartUp)->UseRealTime()->Unit(benchmark::kMillisecond);
FL_BUDGET(BM_SoundAtStartUp, 6);  // a small share of the simulator's 20 ms start: 1 ms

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
FL_BUDGET(BM_PlayOtherBusyFrame, 0.2);  // twenty sound requests in a frame: 33 us

}  // namespace
