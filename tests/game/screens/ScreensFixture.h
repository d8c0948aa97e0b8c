// The whole game in play with the screens that follow a level: a death that opens
// the revive screen, a win, presses on the screens' buttons through the pointer,
// and what the analytics and the sounds heard.
#pragma once

#include <string>
#include <vector>

#include "../GameInPlayFixture.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "game/screens/Popup_Revive.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class ScreensFixture : public GameInPlayFixture {
 public:
  void SetUp() override {}  // each case picks its level, then calls Begin
  void Begin(int level = 0) {
    storedLevel = level;
    StartPlaying();
  }
  // The player dies where it stands; runs to the frame the revive screen opens,
  // a second later.
  void Die() {
    player->GetComponent<HitPlayer>()->Die("test", "test");
    for (int i = 0; i < 120 && !Shown(game.revive->gameObject); ++i) Frames(1);
  }
  // A finger on the button's centre, lifted two frames later, as a person taps.
  void Tap(GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name;
    const Vector2 at = button->GetComponent<RectTransform>()->screenRect().center();
    Input::QueuePointer({PointerEvent::Move, at});
    Input::QueuePointer({PointerEvent::Down, at});
    Frames(2);
    Input::QueuePointer({PointerEvent::Up, at});
    Frames(1);
  }
  // A touch on the scene, away from every button, held for two frames.
  void TouchScene() {
    const Vector2 at{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.55f};
    Input::QueuePointer({PointerEvent::Move, at});
    Input::QueuePointer({PointerEvent::Down, at});
    Frames(2);
    Input::QueuePointer({PointerEvent::Up, at});
    Frames(1);
  }
  // The "level_finish" events sent so far, as their parameter objects.
  std::vector<nlohmann::json> LevelFinishes() const {
    std::vector<nlohmann::json> out;
    for (const auto& r : sink.RecordsOf("event"))
      if (r.fields.value("name", std::string()) == "level_finish") out.push_back(r.fields["params"]);
    return out;
  }
  static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
};

}  // namespace fl
