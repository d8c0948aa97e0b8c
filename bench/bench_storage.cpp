// Stored-settings writes and analytics appends, as shares of a 1/60 s frame: a
// setting change rewrites settings.json (flushed to disk) on the frame it happens.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "FrameShare.h"

namespace {

using fl::MeasureFrames;  // on wall time, the disk flush included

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
BENCHMARK(BM_SettingChange)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_SettingChange, 30);  // a setting written atomically and flushed to disk: 5 ms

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
BENCHMARK(BM_AnalyticsThirtyEventsAppended)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_AnalyticsThirtyEventsAppended, 1.5);  // a burst of thirty analytics events: 0.25 ms

}  // namespace
