// The home screen's layout and the play HUD.
#include "content/screens/HomeScreen.h"

#include <cmath>
#include <string>

#include "content/level/LevelShapes.h"
#include "content/screens/ScaleIn.h"
#include "content/screens/ScreenParts.h"
#include "game/flow/GameController.h"
#include "game/screens/PopupHome.h"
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

// A house: a roof over a body with a door, white, drawn once.
int HouseSprite() {
  // The sprite is kept under its name, so building another HUD reuses it instead of drawing it
  // again.
  if (UiSprites::Known("house")) return UiSprites::Get("house");
  return UiSprites::Draw("house", 96, [](Vector2 p) {
    const float px = 2.0f / 96;
    // Each part is a signed distance, negative inside and positive outside. max intersects the
    // limits, so the body covers |x| < 0.55 with y from -0.8 to 0.15.
    float body = std::max(std::fabs(p.x) - 0.55f, std::max(p.y - 0.15f, -0.8f - p.y));
    // The slopes meet at y = 0.8 and reach |x| of about 0.6 at the roof's base, y = 0.05, giving
    // small eaves past the body's 0.55. The base lies below the body's top at 0.15, so the two
    // overlap without a seam.
    float roof = std::max(std::fabs(p.x) * 0.78f + (p.y - 0.8f) * 0.62f, 0.05f - p.y);
    float door = std::max(std::fabs(p.x) - 0.16f, std::max(p.y + 0.3f, -0.8f - p.y));
    // min joins body and roof; max with the negated door cuts the door out. At (0, -0.5) the body
    // gives -0.3 and the door -0.16, so the shape is 0.16: outside, a hole.
    float shape = std::max(std::min(body, roof), -door);
    float a = UiSprites::Coverage(shape, px);
    return Color{1, 1, 1, a};
  });
}

// One settings switch: a caption, a pill that shows its on or off look.
GameObject* Switch(const std::string& name, const std::string& caption, Transform* panel, float x, GameObject*& on,
                   GameObject*& off) {
  Label(panel, caption, 30, {0.5f, 1}, {x, -36}, {180, 40});
  GameObject* button = ChunkyButton(name, panel, {0.5f, 1}, {x, -108}, {150, 78}, Palette::white, 39);
  button->GetComponent<Image>()->color = Color{1, 1, 1, 0.01f};  // the looks below draw it
  button->GetComponent<Image>()->edgeHeight = 0;
  // `on` and `off` refer to the caller's own pointers, so this function fills the PopupHome fields
  // passed to it. Neither look is hidden here and both cover the same area, so just one should be
  // active at a time.
  on = UiChild("on", button->transform, {0.5f, 0.5f}, {0, 0}, {150, 78});
  auto* onImage = on->AddComponent<Image>();
  onImage->color = playGreen;
  onImage->cornerRadius = 39;
  onImage->edgeHeight = 8;
  // Taps must reach the button's own nearly clear image, so neither look may catch them.
  onImage->raycastTarget = false;
  Icon(on->transform, "check", {0.5f, 0.5f}, {-32, 0}, 44, Palette::white);
  Label(on->transform, "ON", 34, {0.5f, 0.5f}, {24, 0}, {70, 50});
  off = UiChild("off", button->transform, {0.5f, 0.5f}, {0, 0}, {150, 78});
  auto* offImage = off->AddComponent<Image>();
  offImage->color = switchOff;
  offImage->cornerRadius = 39;
  offImage->edgeHeight = 8;
  offImage->raycastTarget = false;
  Icon(off->transform, "cross", {0.5f, 0.5f}, {32, 0}, 40, Palette::white);
  Label(off->transform, "OFF", 34, {0.5f, 0.5f}, {-22, 0}, {80, 50});
  return button;
}

}  // namespace

// Builds everything under one root and leaves it active. The click handlers keep the raw `home`
// pointer, so that component must live as long as the buttons do.
HomeScreenContent CreateHomeScreen(Scene& scene, Transform* canvas) {
  HomeScreenContent out;
  BuildScope scope(scene);
  GameObject* root = CreateUiObject("PopupHome", canvas);
  root->GetComponent<RectTransform>()->Stretch();
  auto* home = root->AddComponent<PopupHome>();
  root->AddComponent<ScaleIn>();
  out.home = home;

  // The title, tilted a little like a sticker.
  GameObject* title = UiChild("title", root->transform, {0.5f, 0.74f}, {0, 0}, {640, 150});
  title->transform->localRotation = Quat::Euler(0, 0, 4);
  Text* name = Label(title->transform, "FISTLINE", 124);
  name->effectDistance = {5, -5};
  // A child of the root, not of the title, so it stays level while the title tilts; the shared
  // 0.74 anchor keeps it 110 below.
  Text* tagline = Label(root->transform, "TAP TO PUNCH!", 40, {0.5f, 0.74f}, {0, -110}, {520, 56});
  tagline->color = Palette::yellow;

  out.playButton = ChunkyButton("Play", root->transform, {0.5f, 0}, {0, 330}, {420, 140}, playGreen, 40);
  Icon(out.playButton->transform, "play", {0.5f, 0.5f}, {-120, 0}, 70, Palette::white);
  Label(out.playButton->transform, "PLAY", 80, {0.5f, 0.5f}, {40, 2}, {240, 100});
  out.playButton->GetComponent<Button>()->onClick.AddListener([home] { home->Btn_Play(); });

  out.shopButton = ChunkyButton("Hands", root->transform, {0.5f, 0}, {-150, 150}, {190, 150}, shopOrange, 32);
  Icon(out.shopButton->transform, "hand", {0.5f, 0.5f}, {0, 18}, 76, Palette::white);
  Label(out.shopButton->transform, "HANDS", 34, {0.5f, 0}, {0, 30}, {170, 40});
  out.shopButton->GetComponent<Button>()->onClick.AddListener([home] { home->Btn_Skin(); });

  out.settingsButton = ChunkyButton("Settings", root->transform, {0.5f, 0}, {150, 150}, {190, 150}, settingsBlue, 32);
  Icon(out.settingsButton->transform, "gear", {0.5f, 0.5f}, {0, 18}, 76, Palette::white);
  Label(out.settingsButton->transform, "SETTINGS", 34, {0.5f, 0}, {0, 30}, {176, 40});
  out.settingsButton->GetComponent<Button>()->onClick.AddListener([home] { home->Btn_Setting(); });

  // The settings drawer hangs from the top edge: open at (0, 0), and 200 up, just
  // out of sight, when closed.
  GameObject* panel = CreateUiObject("panelSound", root->transform);
  auto* panelRect = panel->GetComponent<RectTransform>();
  // With both anchors at one point, sizeDelta is the drawer's real size. The pivot on the top edge
  // makes anchoredPosition.y the place of that edge, so 0 sits flush with the screen's top.
  panelRect->anchorMin = panelRect->anchorMax = {0.5f, 1};
  panelRect->pivot = {0.5f, 1};
  panelRect->sizeDelta = {640, 184};  // with its edge, just under the 200 it hides by
  panelRect->anchoredPosition = {0, PopupHome::panelClosedY};
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->color = panelNavy;
  panelImage->cornerRadius = 30;
  panelImage->edgeHeight = 10;
  home->panelSound = panelRect;
  // Columns 205 apart leave 25 between the 180-wide captions, and the outer ones end at 205 + 90 =
  // 295, inside the panel's half width of 320.
  out.soundButton = Switch("Sound", "SOUND", panel->transform, -205, home->soundOn, home->soundOff);
  out.musicButton = Switch("Music", "MUSIC", panel->transform, 0, home->musicOn, home->musicOff);
  out.vibraButton = Switch("Vibration", "VIBRATION", panel->transform, 205, home->vibraOn, home->vibraOff);
  // The number tells BtnSMV which switch was tapped: 1 sound, 2 music, 3 vibration. Keep both
  // sides in step.
  out.soundButton->GetComponent<Button>()->onClick.AddListener([home] { home->BtnSMV(1); });
  out.musicButton->GetComponent<Button>()->onClick.AddListener([home] { home->BtnSMV(2); });
  out.vibraButton->GetComponent<Button>()->onClick.AddListener([home] { home->BtnSMV(3); });
  return out;
}

// Only lays out the HUD: the caller gets the balance label, the change popup and the home button,
// which has no click handler yet.
PlayHudContent CreatePlayHud(Scene& scene, Transform* canvas) {
  PlayHudContent out;
  BuildScope scope(scene);
  GameObject* hud = CreateUiObject("Hud", canvas);
  hud->GetComponent<RectTransform>()->Stretch();

  // The balance: a dark pill in the top-right corner with a coin.
  GameObject* pill = UiChild("money", hud->transform, {1, 1}, {-126, -44}, {220, 58});
  auto* pillImage = pill->AddComponent<Image>();
  pillImage->color = pillDark;
  pillImage->cornerRadius = 29;
  pillImage->raycastTarget = false;
  Icon(pill->transform, "coin", {0, 0.5f}, {30, 0}, 50, Palette::yellow);
  // The box spans -53 to 97 around the pill's centre, and the coin ends at -55, so they just
  // clear. Right alignment makes longer amounts grow toward the coin.
  out.txtMoney = Label(pill->transform, "0", 40, {0.5f, 0.5f}, {22, 1}, {150, 50});
  out.txtMoney->alignment = TextAnchor::MiddleRight;

  // Under the progress bar (its top edge 110 from the top, 70 tall), right under the
  // balance it changes, clear of the key slots.
  GameObject* change = UiChild("addMoney", hud->transform, {1, 1}, {-126, -190}, {200, 50});
  Text* changeText = Label(change->transform, "+0", 40);
  changeText->color = Palette::yellow;
  changeText->alignment = TextAnchor::MiddleRight;
  // Hidden at first, so the placeholder "+0" doesn't show before there is a change to report.
  change->SetActive(false);
  out.addMoney = change;

  // A corner radius of 36, half the 72 side, makes the button round.
  out.btnHome = ChunkyButton("btnHome", hud->transform, {0, 1}, {52, -46}, {72, 72}, settingsBlue, 36);
  GameObject* houseIcon = UiChild("house", out.btnHome->transform, {0.5f, 0.5f}, {0, 2}, {44, 44});
  auto* house = houseIcon->AddComponent<Image>();
  house->sprite = HouseSprite();
  house->raycastTarget = false;
  return out;
}

}  // namespace fl
