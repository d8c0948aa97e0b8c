// The screens that follow a level, as shares of a 1/60 s frame: one frame of the
// whole game (the frozen level behind, the UI laid out and its draw list built)
// while the end-of-level screen, the revive screen or the chest room opens. Each
// timed frame restarts the screen's scale-in, so every one is an opening frame.
#include <memory>

#include <benchmark/benchmark.h>

#include "content/Game.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupManager.h"
#include "game/screens/PopupChest.h"
#include "game/screens/Popup_EndGame.h"
#include "game/screens/Popup_Revive.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiSystem.h"
#include "FrameShare.h"

namespace fl {
namespace {

// The whole game on a phone-sized screen, a level under way, then `menu` shown.
struct ScreenScene {
  TempDataFolder data;
  std::unique_ptr<Engine> engine;
  GameSetup game;
  ControlUI* screen = nullptr;
  GameObject* body = nullptr;  // the part of the screen that scales in

  explicit ScreenScene(MenuPopup menu) {
    Log::SetStderr(false);
    Input::Reset();
    Input::SetScreenSize(1080, 1920);
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", 7);
    engine = std::make_unique<Engine>();
    game = CreateGame(engine->scene);
    engine->RunFrames(1);
    AddPlayPress(engine->script, game, engine->frame() + 1);
    engine->RunFrames(60);
    GameController::ins->gs = GameStage::Wait;  // the level stands, as behind every screen
    PopupManager::ins->ShowPopup(menu);
    screen = menu == MenuPopup::EndGame ? static_cast<ControlUI*>(game.endGame)
             : menu == MenuPopup::Revive ? static_cast<ControlUI*>(game.revive)
                                         : static_cast<ControlUI*>(game.chestRoom);
    body = screen->transform->Find("body")->gameObject;
  }
  ~ScreenScene() {
    engine.reset();
    Log::SetStderr(true);
  }
  void OpeningFrame() {
    body->SetActive(false);  // the scale-in starts again; the screen's own opening work does not
    body->SetActive(true);
    if (game.revive->gameObject->activeSelf()) game.revive->time = Popup_Revive::reviveTime;  // never runs out
    engine->Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(engine->scene.System<UiSystem>().drawList().vertices.data());
  }
};

void RunScreen(benchmark::State& state, MenuPopup menu) {
  ScreenScene scene(menu);
  for (int i = 0; i < 10; ++i) scene.OpeningFrame();  // warm
  for (auto _ : state) scene.OpeningFrame();
  ReportFramePct(state);
  state.counters["vertices"] = static_cast<double>(scene.engine->scene.System<UiSystem>().drawList().vertices.size());
}

void BM_EndGameScreenOpening(benchmark::State& state) { RunScreen(state, MenuPopup::EndGame); }
void BM_ReviveScreenOpening(benchmark::State& state) { RunScreen(state, MenuPopup::Revive); }
void BM_ChestRoomOpening(benchmark::State& state) { RunScreen(state, MenuPopup::Chest); }
BENCHMARK(BM_EndGameScreenOpening)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_EndGameScreenOpening, 1.2);  // a screen opens within a fight frame: 0.2 ms
BENCHMARK(BM_ReviveScreenOpening)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_ReviveScreenOpening, 1.2);  // a screen opens within a fight frame: 0.2 ms
BENCHMARK(BM_ChestRoomOpening)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_ChestRoomOpening, 1.2);  // a screen opens within a fight frame: 0.2 ms

}  // namespace
}  // namespace fl
