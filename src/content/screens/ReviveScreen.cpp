// The revive screen's layout: the heading, the countdown ring with its seconds,
// the revive button (a rewarded advertisement) and the decline button in the bar,
// and the restart button below it, outside the bar, so it stays at game over.
#include <string>

#include "content/level/LevelShapes.h"
#include "content/screens/OverlayScreens.h"
#include "content/screens/ScreenParts.h"
#include "game/screens/Popup_Revive.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace fl {

namespace {
using namespace ScreenColors;
const Color ringBack{1, 1, 1, 0.16f};
const Color ringFront = Color::Hex(0xffd23f);

// Calls the screen's Delay (the "CountDown" sound) whenever its seconds label changes.
class CountdownTick : public Behaviour {
 public:
  Popup_Revive* screen = nullptr;
  void OnEnable() override { shown_.clear(); }
  void Update() override {
    if (!screen || !screen->txtTime || screen->time <= 0 || screen->txtTime->text == shown_) return;
    shown_ = screen->txtTime->text;
    screen->Delay();
  }

 private:
  std::string shown_;
};
}  // namespace

ReviveContent CreateReviveScreen(Scene& scene, Transform* canvas) {
  ReviveContent out;
  BuildScope scope(scene);
  GameObject* root = CreateUiObject("Popup_Revive", canvas);
  root->GetComponent<RectTransform>()->Stretch();
  auto* screen = root->AddComponent<Popup_Revive>();
  out.screen = screen;
  Backdrop(root->transform)->GetComponent<Image>()->color = Color{0.22f, 0.02f, 0.08f, 0.62f};

  GameObject* body = OverlayBody(root->transform);

  GameObject* heading = UiChild("heading", body->transform, {0.5f, 0.5f}, {0, 370}, {660, 120});
  heading->transform->localRotation = Quat::Euler(0, 0, -3);
  Text* txt = Label(heading->transform, "TRY AGAIN?", 100);
  txt->effectDistance = {5, -5};
  screen->txt = txt;

  GameObject* bar = UiChild("bar", body->transform, {0.5f, 0.5f}, {0, -25}, {620, 640});
  screen->bar = bar;
  // The countdown: a ring that empties clockwise from the top, the seconds inside.
  GameObject* ring = UiChild("ring", bar->transform, {0.5f, 0.5f}, {0, 160}, {300, 300});
  auto* back = ring->AddComponent<Image>();
  back->sprite = UiSprites::Get("ring");
  back->color = ringBack;
  back->raycastTarget = false;
  GameObject* front = UiChild("fill", ring->transform, {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* fill = front->AddComponent<Image>();
  fill->sprite = back->sprite;
  fill->color = ringFront;
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;  // the top
  fill->fillClockwise = true;
  fill->raycastTarget = false;
  screen->fill = fill;
  Text* seconds = Label(ring->transform, "5", 150, {0.5f, 0.5f}, {0, 4}, {200, 170});
  screen->txtTime = seconds;

  GameObject* revive = ChunkyButton("Revive", bar->transform, {0.5f, 0.5f}, {0, -80}, {460, 130}, playGreen, 40);
  Icon(revive->transform, "video", {0.5f, 0.5f}, {-155, 0}, 68, Palette::white);
  Label(revive->transform, "REVIVE", 72, {0.5f, 0.5f}, {40, 2}, {290, 92});
  revive->GetComponent<Button>()->onClick.AddListener([screen] { screen->Btn_Revive(); });
  screen->btnRevive = revive;
  GameObject* no = UiChild("NoThanks", bar->transform, {0.5f, 0.5f}, {0, -190}, {300, 60});
  no->AddComponent<Image>()->color = Color{1, 1, 1, 0};  // a text button: the label is its look
  no->AddComponent<Button>();
  Label(no->transform, "NO THANKS", 36)->color = Color{1, 1, 1, 0.8f};
  no->GetComponent<Button>()->onClick.AddListener([screen] { screen->Btn_No(); });
  screen->btnNo = no;

  out.restartButton = ChunkyButton("Restart", body->transform, {0.5f, 0.5f}, {0, -440}, {380, 120}, shopOrange, 38);
  Icon(out.restartButton->transform, "arrow", {0.5f, 0.5f}, {-125, 0}, 56, Palette::white)
      ->transform->localRotation = Quat::Euler(0, 0, 180);
  Label(out.restartButton->transform, "RESTART", 60, {0.5f, 0.5f}, {35, 2}, {250, 84});
  out.restartButton->GetComponent<Button>()->onClick.AddListener([screen] { screen->Btn_Restart(); });

  // A tick each time the seconds shown change, the opening's included.
  root->AddComponent<CountdownTick>()->screen = screen;

  root->SetActive(false);
  return out;
}

}  // namespace fl
