// The save file and the hand shop, as shares of a 1/60 s frame: a save file of 64
// hands written (atomically, flushed to disk) and read back, the codec alone both
// ways, one frame of the whole game with the shop's draw running, and the hand
// pictures drawn at start-up.

#include <benchmark/benchmark.h>

#include "content/Game.h"
#include "content/hand/HandLooks.h"
#include "content/hand/HandPictures.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/Hand.h"
#include "game/flow/SaveHand.h"
#include "game/flow/SaveSystem.h"
#include "game/screens/PopupShop.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/nrbf/Nrbf.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDrawList.h"
#include "FrameShare.h"

namespace fl {
namespace {

constexpr int benchHands = 64;  // four times today's table: room for the hands to come

SaveHand Record() {
  SaveHand r;
  for (int i = 0; i < benchHands; ++i) {
    r.unlock.push_back(i % 3 == 0);
    r.progress.push_back(static_cast<float>(i % 11) * 0.1f);
  }
  return r;
}

void BM_SaveFileWrite64Hands(benchmark::State& state) {
  Log::SetStderr(false);
  TempDataFolder folder;
  const SaveHand record = Record();
  const auto path = folder.path() / "DataHand.fun";
  MeasureFrames(state, [&] { benchmark::DoNotOptimize(SaveSystem::SaveData(record, path)); });
  Log::SetStderr(true);
}
BENCHMARK(BM_SaveFileWrite64Hands)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_SaveFileWrite64Hands, 30);  // an atomic save flushed to disk, once a purchase: 5 ms

void BM_SaveFileRead64Hands(benchmark::State& state) {
  Log::SetStderr(false);
  TempDataFolder folder;
  const auto path = folder.path() / "DataHand.fun";
  SaveSystem::SaveData(Record(), path);
  MeasureFrames(state, [&] {
    auto r = SaveSystem::LoadData<SaveHand>(path);
    if (!r || r->unlock.size() != benchHands) state.SkipWithError("the save file did not read back");
  });
  Log::SetStderr(true);
}
BENCHMARK(BM_SaveFileRead64Hands)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_SaveFileRead64Hands, 0.3);  // reading the save, once at start: 50 us

void BM_NrbfEncodeDecode64Hands(benchmark::State& state) {
  const nrbf::ClassMessage message = Record().ToMessage();
  MeasureFrames(state, [&] {
    auto back = nrbf::Read(nrbf::Write(message), SaveHand::Shape());
    benchmark::DoNotOptimize(back);
  });
}
BENCHMARK(BM_NrbfEncodeDecode64Hands)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_NrbfEncodeDecode64Hands, 0.05);  // the codec alone: 8 us

// The game on the headless engine with the shop open and a draw running: each
// iteration is one frame; a new draw starts (untimed) whenever one ends.
void BM_ShopFrameDuringDraw(benchmark::State& state) {
  Log::SetStderr(false);
  TempDataFolder folder;
  PlayerPrefs::Reload();
  PlayerPrefs::SetFloat("Money", 1e7f);
  {
    Engine engine;
    GameSetup game = CreateGame(engine.scene);
    engine.RunFrames(1);
    game.shopButton->GetComponent<Button>()->Click();
    PopupShop* shop = PopupShop::ins;
    auto startDraw = [&] {
      // Every hand but hand 0 locked again, so each draw has the whole table to jump over.
      for (size_t i = 1; i < GameManager::ins->listHand.size(); ++i) GameManager::ins->listHand[i]->unlock = false;
      shop->Show(true);
      shop->btnBuy->GetComponent<Button>()->Click();
    };
    startDraw();
    for (auto _ : state) {
      engine.RunFrames(1);
      if (!shop->effectXSMB->activeSelf()) {
        state.PauseTiming();
        startDraw();
        state.ResumeTiming();
      }
    }
    ReportFramePct(state);
  }
  Log::SetStderr(true);
}
BENCHMARK(BM_ShopFrameDuringDraw)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_ShopFrameDuringDraw, 1.8);  // a shop frame while it draws a hand: 0.3 ms

// The fourteen hand pictures drawn as at start-up (a start-up cost, once a run).
void BM_HandPicturesAtStartUp(benchmark::State& state) {
  MeasureFrames(state, [&] {
    UiTextures::Instance().Reset();  // forget the drawn ones, so each iteration draws all
    const auto& looks = HandLooks();
    for (size_t i = 0; i < looks.size(); ++i)
      benchmark::DoNotOptimize(UiTextures::Instance().Get(HandPicture(static_cast<int>(i), looks[i])));  // Get draws it
  });
  UiTextures::Instance().Reset();
}
BENCHMARK(BM_HandPicturesAtStartUp)->Unit(benchmark::kMillisecond);
// Once a run, when the shop first shows them (the textures draw on first use): a
// hitch of a few frames under the screen's scale-in, 67 ms at most.
FL_BUDGET(BM_HandPicturesAtStartUp, 400);

}  // namespace
}  // namespace fl
