// Advertising costs, as shares of a 1/60 s frame: one frame of the whole game with
// the banner on screen and a full-screen test ad up (the ad network's tick, its
// overlay's sync and press handling, the UI's draw list of the game's screens
// under the ad's canvas), beside the same frame on the home screen with no ad at all.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Game.h"
#include "game/ads/ManagerAds.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "FrameShare.h"

namespace fl {
namespace {

struct AdsScene {
  TempDataFolder data;
  std::unique_ptr<Engine> engine;

  // `ads` in the --ads form; nobody closes what shows.
  explicit AdsScene(const char* ads) {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    engine = std::make_unique<Engine>(EngineOptions{3, true, true});
    engine->ConfigureAds(ads);
    CreateGame(engine->scene);
    engine->RunFrames(70);  // past the loads
  }
  ~AdsScene() {
    engine.reset();
    Log::SetStderr(true);
  }
};

void BM_FrameWithBannerAndFullScreenAd(benchmark::State& state) {
  AdsScene s("watch=none,load=1");
  ManagerAds::Ins->ShowRewardedVideo("revive", [](bool) {});
  s.engine->RunFrames(2);
  if (!s.engine->ads->fullScreen() || !s.engine->ads->banner()) {
    state.SkipWithError("the banner and the rewarded ad are not both on screen");
    return;
  }
  MeasureFrames(state, [&] { s.engine->Frame(1.0f / 60.0f); });
}
BENCHMARK(BM_FrameWithBannerAndFullScreenAd)->Unit(benchmark::kMicrosecond)->UseRealTime();
FL_BUDGET(BM_FrameWithBannerAndFullScreenAd, 1.2);  // a frame with ads on screen, as much as a fight frame: 0.2 ms

void BM_FrameWithNoAd(benchmark::State& state) {
  AdsScene s("fill=0");
  MeasureFrames(state, [&] { s.engine->Frame(1.0f / 60.0f); });
}
BENCHMARK(BM_FrameWithNoAd)->Unit(benchmark::kMicrosecond)->UseRealTime();
FL_BUDGET(BM_FrameWithNoAd, 1.2);  // the same frame without them

}  // namespace
}  // namespace fl
