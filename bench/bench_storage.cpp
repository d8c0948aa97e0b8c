// Stored-settings writes and analytics appends, as shares of a 1/60 s frame: a
// setting change rewrites settings.json (flushed to disk) on the frame it happens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace {

// Runs `body` once per iteration and reports its mean wall time (the disk flush
// included) as a percentage of 1/60 s.
template <class Body> void MeasureFrames(benchmark::State& state, Body body) {
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
  double perIteration = spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frame_pct"] = 100.0 * perIteration / (1.0 / 60.0);
}

// One changed value in a store holding the game's dozen settings.
void BM_SettingChange(benchmark::State& state) {
  fl::Log::SetStderr(false);
  fl::TempDataFolder folder;
  fl::SettingsStore store(folder.path() / "settings.json");
  const char* keys[] = {"level", "Money", "key", "idhandselected", "day", "countads", "vibrate", "sound", "music"};
  for (const char* k : keys) store.SetInt(k, 1);
  int32_t money = 0;
  MeasureFrames(state, [&] { store.SetInt("Money", ++money); });
}
BENCHMARK(BM_SettingChange)->Unit(benchmark::kMicrosecond);

// Thirty typical events buffered, then appended at once.
void BM_AnalyticsThirtyEventsAppended(benchmark::State& state) {
  fl::Log::SetStderr(false);
  fl::TempDataFolder folder;
  fl::AnalyticsSink sink(folder.path(), "bench", [] { return 1.0; });
  MeasureFrames(state, [&] {
    for (int i = 0; i < fl::AnalyticsSink::flushCount; ++i)
      sink.ReportEvent("video_ads_available", {{"ad_type", "rewarded"},
                                               {"placement", "revive"},
                                               {"result", "success"},
                                               {"connection", true}});
  });
}
BENCHMARK(BM_AnalyticsThirtyEventsAppended)->Unit(benchmark::kMicrosecond);

}  // namespace
