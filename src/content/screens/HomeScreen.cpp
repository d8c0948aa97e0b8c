// The home screen's layout and the play HUD.
#include "content/screens/HomeScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/level/LevelShapes.h"
#include "content/screens/BannerInset.h"
#include "content/screens/ScaleIn.h"
#include "content/screens/ScreenParts.h"
#include "game/ads/ManagerAds.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/screens/PopupHome.h"
#include "game/screens/PunchHint.h"
#include "platform/core/Time.h"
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
const Color rateYellow = Color::Hex(0xffa81f);
const Color shareTeal = Color::Hex(0x1fb5c9);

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

// Distance from `p` to a capsule from `a` to `b` of radius `r` (negative inside).
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
  const Vector2 d = b - a, q = p - a;
  const float t = std::clamp((q.x * d.x + q.y * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
  return std::hypot(q.x - d.x * t, q.y - d.y * t) - r;
}

// A pointing hand, the finger up: white with a dark rim, so it reads over any scene.
int PointerSprite() {
  if (UiSprites::Known("pointer")) return UiSprites::Get("pointer");
  return UiSprites::Draw("pointer", 128, [](Vector2 p) {
    const float px = 2.0f / 128;
    auto box = [&p](Vector2 c, Vector2 half, float r) {
      const float x = std::fabs(p.x - c.x) - half.x + r, y = std::fabs(p.y - c.y) - half.y + r;
      return std::hypot(std::max(x, 0.0f), std::max(y, 0.0f)) + std::min(std::max(x, y), 0.0f) - r;
    };
    auto capsule = [&p](Vector2 a, Vector2 b, float r) { return Capsule(p, a, b, r); };
    const float finger = capsule({-0.12f, -0.1f}, {-0.12f, 0.78f}, 0.15f);
    const float palm = box({0.1f, -0.42f}, {0.4f, 0.4f}, 0.2f);
    const float knuckles = std::min({capsule({0.15f, -0.05f}, {0.15f, -0.2f}, 0.13f),
                                     capsule({0.4f, -0.1f}, {0.4f, -0.25f}, 0.13f)});
    const float thumb = capsule({-0.22f, -0.45f}, {-0.56f, -0.12f}, 0.13f);
    const float shape = std::min({finger, palm, knuckles, thumb});
    const float rim = 0.1f;  // the dark outline's width
    const float a = UiSprites::Coverage(shape, px);
    const float inner = UiSprites::Coverage(shape + rim, px);
    const Color dark{0.12f, 0.08f, 0.22f, 1};
    return Color{dark.r + (1 - dark.r) * inner, dark.g + (1 - dark.g) * inner, dark.b + (1 - dark.b) * inner, a};
  });
}

// Shows its object's first child while the run waits for the touch that resumes it
// after a revive, pulsing so the eye finds it.
class ResumePrompt : public Behaviour {
 public:
  GameObject* prompt = nullptr;
  float pulse = 0.06f;  // of its size, up and down
  float pulseHz = 1.5f;
  void Update() override {
    const GameController* gc = GameController::ins;
    const bool waiting = gc && gc->waitResume && !gc->canRevive && gc->gs == GameStage::Wait &&
                         !(PopupHome::ins && PopupHome::ins->gameObject->activeInHierarchy());
    if (!prompt) return;
    prompt->SetActive(waiting);
    if (!waiting) return;
    const float s = 1 + pulse * std::sin(Time::time * pulseHz * 6.2831853f);
    prompt->transform->localScale = {s, s, 1};
  }
};

// The share mark: three dots, the left one joined to the two on the right.
int ShareSprite() {
  if (UiSprites::Known("share")) return UiSprites::Get("share");
  return UiSprites::Draw("share", 96, [](Vector2 p) {
    const float px = 2.0f / 96;
    const Vector2 a{-0.5f, 0}, b{0.5f, 0.55f}, c{0.5f, -0.55f};
    auto segment = [&p](Vector2 from, Vector2 to) { return Capsule(p, from, to, 0.09f); };
    auto dot = [&p](Vector2 at) { return std::hypot(p.x - at.x, p.y - at.y) - 0.26f; };
    float shape = std::min({dot(a), dot(b), dot(c), segment(a, b), segment(a, c)});
    return Color{1, 1, 1, UiSprites::Coverage(shape, px)};
  });
}

// More games: four rounded tiles in a square.
int GamesSprite() {
  if (UiSprites::Known("games")) return UiSprites::Get("games");
  return UiSprites::Draw("games", 96, [](Vector2 p) {
    const float px = 2.0f / 96;
    const float x = std::fabs(p.x) - 0.46f, y = std::fabs(p.y) - 0.46f;  // each tile's centre
    float tile = std::hypot(std::max(std::fabs(x) - 0.2f, 0.0f), std::max(std::fabs(y) - 0.2f, 0.0f)) - 0.14f;
    return Color{1, 1, 1, UiSprites::Coverage(tile, px)};
  });
}

// One settings switch (placed by its top edge): a caption, a pill that shows its on or off look.
GameObject* Switch(const std::string& name, const std::string& caption, Transform* panel, float x, GameObject*& on,
                   GameObject*& off) {
  Label(panel, caption, 28, {0.5f, 1}, {x, -12}, {180, 34});
  GameObject* button = ChunkyButton(name, panel, {0.5f, 1}, {x, -48}, {150, 56}, Palette::white, 28);
  button->GetComponent<Image>()->color = Color{1, 1, 1, 0.01f};  // the looks below draw it
  button->GetComponent<Image>()->edgeHeight = 0;
  on = UiChild("on", button->transform, {0.5f, 0.5f}, {0, 0}, {150, 56});
  auto* onImage = on->AddComponent<Image>();
  onImage->color = playGreen;
  onImage->cornerRadius = 28;
  onImage->edgeHeight = 8;
  onImage->raycastTarget = false;
  Icon(on->transform, "check", {0.5f, 0.5f}, {-34, 0}, 38, Palette::white);
  Label(on->transform, "ON", 32, {0.5f, 0.5f}, {22, 0}, {70, 44});
  off = UiChild("off", button->transform, {0.5f, 0.5f}, {0, 0}, {150, 56});
  auto* offImage = off->AddComponent<Image>();
  offImage->color = switchOff;
  offImage->cornerRadius = 28;
  offImage->edgeHeight = 8;
  offImage->raycastTarget = false;
  Icon(off->transform, "cross", {0.5f, 0.5f}, {34, 0}, 34, Palette::white);
  Label(off->transform, "OFF", 32, {0.5f, 0.5f}, {-20, 0}, {80, 44});
  return button;
}

// One of the store links under the switches (placed by its top edge): an icon and a word on a chunky button
// that clicks, then calls `act` on the ad manager, which carries the links.
GameObject* StoreLink(const std::string& name, const std::string& caption, Transform* panel, float x, int sprite,
                      Color color, void (ManagerAds::*act)()) {
  GameObject* button = ChunkyButton(name, panel, {0.5f, 1}, {x, -120}, {184, 54}, color, 27);
  auto* icon = UiChild("icon", button->transform, {0.5f, 0.5f}, {-54, 0}, {38, 38})->AddComponent<Image>();
  icon->sprite = sprite;
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Label(button->transform, caption, 30, {0.5f, 0.5f}, {20, 1}, {112, 42});
  button->GetComponent<Button>()->onClick.AddListener([act] {
    PlayClick();
    if (ManagerAds::Ins) (ManagerAds::Ins->*act)();
  });
  return button;
}

}  // namespace

HomeScreenContent CreateHomeScreen(Scene& scene, Transform* canvas) {
  HomeScreenContent out;
  BuildScope scope(scene);
  GameObject* root = CreateUiObject("PopupHome", canvas);
  root->GetComponent<RectTransform>()->Stretch();
  auto* home = root->AddComponent<PopupHome>();
  out.home = home;
  // What scales in as the screen opens, clear of the banner's strip (the buttons'
  // bottom edges are counted from its top: on a 9:16 window all stands where it did). The settings
  // drawer is not in it: scaled about the middle, a drawer hidden just above the
  // top edge would come down into sight while the screen grows.
  GameObject* content = CreateUiObject("content", root->transform);
  content->GetComponent<RectTransform>()->Stretch();
  content->AddComponent<BannerInset>();
  content->AddComponent<ScaleIn>();
  Transform* c = content->transform;

  // The title, tilted a little like a sticker.
  GameObject* title = UiChild("title", c, {0.5f, 0.74f}, {0, 0}, {640, 150});
  title->transform->localRotation = Quat::Euler(0, 0, 4);
  Text* name = Label(title->transform, "FISTLINE", 124);
  name->effectDistance = {5, -5};
  Text* tagline = Label(c, "TAP TO PUNCH!", 40, {0.5f, 0.74f}, {0, -110}, {520, 56});
  tagline->color = Palette::yellow;

  out.playButton = ChunkyButton("Play", c, {0.5f, 0}, {0, 230}, {420, 140}, playGreen, 40);
  Icon(out.playButton->transform, "play", {0.5f, 0.5f}, {-120, 0}, 70, Palette::white);
  Label(out.playButton->transform, "PLAY", 80, {0.5f, 0.5f}, {40, 2}, {240, 100});
  out.playButton->GetComponent<Button>()->onClick.AddListener([home] { home->Btn_Play(); });

  out.shopButton = ChunkyButton("Hands", c, {0.5f, 0}, {-150, 50}, {190, 150}, shopOrange, 32);
  Icon(out.shopButton->transform, "hand", {0.5f, 0.5f}, {0, 18}, 76, Palette::white);
  Label(out.shopButton->transform, "HANDS", 34, {0.5f, 0}, {0, 30}, {170, 40});
  out.shopButton->GetComponent<Button>()->onClick.AddListener([home] { home->Btn_Skin(); });

  out.settingsButton = ChunkyButton("Settings", c, {0.5f, 0}, {150, 50}, {190, 150}, settingsBlue, 32);
  Icon(out.settingsButton->transform, "gear", {0.5f, 0.5f}, {0, 18}, 76, Palette::white);
  Label(out.settingsButton->transform, "SETTINGS", 34, {0.5f, 0}, {0, 30}, {176, 40});
  out.settingsButton->GetComponent<Button>()->onClick.AddListener([home] { home->Btn_Setting(); });

  // The settings drawer hangs from the top edge: open at (0, 0), and 200 up, just
  // out of sight, when closed.
  GameObject* panel = CreateUiObject("panelSound", root->transform);
  auto* panelRect = panel->GetComponent<RectTransform>();
  panelRect->anchorMin = panelRect->anchorMax = {0.5f, 1};
  panelRect->pivot = {0.5f, 1};
  panelRect->sizeDelta = {640, 188};  // with its edge, just under the 200 it hides by
  panelRect->anchoredPosition = {0, PopupHome::panelClosedY};
  auto* panelImage = panel->AddComponent<Image>();
  panelImage->color = panelNavy;
  panelImage->cornerRadius = 30;
  panelImage->edgeHeight = 10;
  home->panelSound = panelRect;
  out.soundButton = Switch("Sound", "SOUND", panel->transform, -205, home->soundOn, home->soundOff);
  out.musicButton = Switch("Music", "MUSIC", panel->transform, 0, home->musicOn, home->musicOff);
  out.vibraButton = Switch("Vibration", "VIBRATION", panel->transform, 205, home->vibraOn, home->vibraOff);
  out.soundButton->GetComponent<Button>()->onClick.AddListener([home] { home->BtnSMV(1); });
  out.musicButton->GetComponent<Button>()->onClick.AddListener([home] { home->BtnSMV(2); });
  out.vibraButton->GetComponent<Button>()->onClick.AddListener([home] { home->BtnSMV(3); });
  // Under the switches, where players look for them: rate the game, the developer's
  // other games, and share the game's address.
  out.rateButton = StoreLink("Rate", "RATE", panel->transform, -205, UiSprites::Get("star"), rateYellow, &ManagerAds::RateApp);
  out.moreButton = StoreLink("MoreGames", "GAMES", panel->transform, 0, GamesSprite(), adPurple, &ManagerAds::MoreGame);
  out.shareButton = StoreLink("Share", "SHARE", panel->transform, 205, ShareSprite(), shareTeal, &ManagerAds::ShareApp);
  return out;
}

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
  out.txtMoney = Label(pill->transform, "0", 40, {0.5f, 0.5f}, {22, 1}, {150, 50});
  out.txtMoney->alignment = TextAnchor::MiddleRight;

  // Just left of the balance it changes, in the top row: clear of the progress bar
  // and of the titles the screens after a level put under it.
  GameObject* change = UiChild("addMoney", pill->transform, {0, 0.5f}, {-160, 0}, {150, 50});
  Text* changeText = Label(change->transform, "+0", 40);
  changeText->color = Palette::yellow;
  changeText->alignment = TextAnchor::MiddleRight;
  change->SetActive(false);
  out.addMoney = change;

  // The first-run hint: the hand's fingertip (the rect's top) goes on the enemy, the
  // words under it. Nothing in it takes a press: the tap goes to the enemy.
  GameObject* hint = UiChild("punchHint", hud->transform, {0, 0}, {0, 0}, {420, 200});
  hint->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  PointerSprite();  // drawn once, before the icons that show it
  Icon(hint->transform, "pointer", {0.5f, 1}, {0, 0}, 110, Palette::white);
  GameObject* words = UiChild("words", hint->transform, {0.5f, 0}, {0, 0}, {420, 76});
  auto* wordsBack = words->AddComponent<Image>();
  wordsBack->color = pillDark;
  wordsBack->cornerRadius = 38;
  wordsBack->raycastTarget = false;
  Label(words->transform, "Tap an enemy to punch", 40, {0.5f, 0.5f}, {0, 2}, {390, 60});
  hint->SetActive(false);
  auto* punchHint = hud->AddComponent<PunchHint>();
  punchHint->pointer = hint;
  punchHint->words = words->GetComponent<RectTransform>();

  // After a revive the run stands until a touch: say so, over the road.
  GameObject* resume = UiChild("resumePrompt", hud->transform, {0.5f, 0.38f}, {0, 0}, {600, 220});
  Icon(resume->transform, "pointer", {0.5f, 1}, {0, 0}, 110, Palette::white);
  Text* tap = Label(resume->transform, "Tap to continue", 72, {0.5f, 0}, {0, 0}, {600, 100});
  tap->effectDistance = {4, -4};
  resume->SetActive(false);
  hud->AddComponent<ResumePrompt>()->prompt = resume;

  out.btnHome = ChunkyButton("btnHome", hud->transform, {0, 1}, {52, -46}, {72, 72}, settingsBlue, 36);
  GameObject* houseIcon = UiChild("house", out.btnHome->transform, {0.5f, 0.5f}, {0, 2}, {44, 44});
  auto* house = houseIcon->AddComponent<Image>();
  house->sprite = HouseSprite();
  house->raycastTarget = false;
  return out;
}

}  // namespace fl
