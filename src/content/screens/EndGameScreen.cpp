// The end-of-level screen's layout: a "LEVEL COMPLETE!" banner, the reward panel
// with the money counting up and the key of a boss level, the bar of the hand
// being earned with its pictures and percentage, the double-reward and decline
// buttons, Next, and the unlock panel over all of it.
#include <string>

#include "content/screens/CountUp.h"
#include "content/screens/OverlayScreens.h"
#include "content/screens/ScaleIn.h"
#include "content/screens/ScreenParts.h"
#include "content/level/LevelShapes.h"
#include "game/flow/GameManager.h"
#include "game/player/Hand.h"
#include "game/screens/Popup_EndGame.h"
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
constexpr int progressHands = 4;  // the hands levels 20, 40, 60 and 80 start
const Color barBack = Color::Hex(0x1a1534);
const Color barFill = Color::Hex(0x4ee07a);
const Color handDim{1, 1, 1, 0.22f};
const Color silhouette{1, 1, 1, 0.28f};
constexpr float panelTop = 300;    // canvas units above the centre: the reward panel hangs from here
constexpr float panelFull = 560;   // its height with the hand bar
constexpr float panelShort = 270;  // and without: the money and the key alone

// Keeps the reward panel's top edge in place and fits its height to what it holds:
// the hand bar makes it tall, without the bar no empty space is left below the money.
class PanelFit : public Behaviour {
 public:
  GameObject* bar = nullptr;
  void Update() override {
    auto* rt = GetComponent<RectTransform>();
    const float h = bar && bar->activeSelf() ? panelFull : panelShort;
    if (!rt || rt->sizeDelta.y == h) return;
    rt->sizeDelta.y = h;
    rt->anchoredPosition.y = panelTop - h / 2;
  }
};

// A picture of a progress hand: a dim silhouette with its bright copy filling up
// from the bottom as the hand is earned (the copy is child 0, as the screen expects).
Image* HandPicture(Transform* parent, int index) {
  GameObject* o = UiChild("hand" + std::to_string(index), parent, {0.5f, 0.5f}, {0, 0}, {140, 140});
  auto* dim = o->AddComponent<Image>();
  dim->sprite = UiSprites::Get("hand");
  dim->color = handDim;
  dim->preserveAspect = true;
  dim->raycastTarget = false;
  GameObject* bright = UiChild("fill", o->transform, {0.5f, 0.5f}, {0, 0}, {140, 140});
  auto* full = bright->AddComponent<Image>();
  full->sprite = dim->sprite;
  full->preserveAspect = true;
  full->raycastTarget = false;
  full->fillMethod = FillMethod::Vertical;
  full->fillOrigin = static_cast<int>(FillOrigin::Bottom);
  full->fillAmount = 0;
  // The hand's own picture when the hand table has one: a dark silhouette that
  // fills up in the hand's colours.
  const GameManager* gm = GameManager::ins;
  const Hand* hand = gm && index < static_cast<int>(gm->listHandProgress.size()) ? gm->listHandProgress[index] : nullptr;
  if (hand && hand->id >= 0 && hand->id < static_cast<int>(gm->listSpriteHand.size())) {
    dim->sprite = full->sprite = gm->listSpriteHand[hand->id];
    dim->color = silhouette;
    return dim;
  }
  // Otherwise the plain hand icon, each in its own colour so the four read apart.
  const Color tints[progressHands] = {Color::Hex(0xff5d8f), Color::Hex(0x4fc3ff), Color::Hex(0xffc21a),
                                      Color::Hex(0xb36bff)};
  full->color = tints[index % progressHands];
  return dim;
}

}  // namespace

EndGameContent CreateEndGameScreen(Scene& scene, Transform* canvas) {
  EndGameContent out;
  BuildScope scope(scene);
  GameObject* root = CreateUiObject("Popup_EndGame", canvas);
  root->GetComponent<RectTransform>()->Stretch();
  auto* screen = root->AddComponent<Popup_EndGame>();
  out.screen = screen;
  Backdrop(root->transform);

  GameObject* body = OverlayBody(root->transform);

  // The banner, tilted a little like the home screen's title.
  GameObject* banner = UiChild("banner", body->transform, {0.5f, 0.5f}, {0, 370}, {640, 120});
  banner->transform->localRotation = Quat::Euler(0, 0, 3);
  Text* title = Label(banner->transform, "LEVEL COMPLETE!", 80);
  title->color = Palette::yellow;
  title->effectDistance = {5, -5};

  GameObject* panel = Panel("panel", body->transform, {0.5f, 0.5f}, {0, panelTop - panelFull / 2}, {620, panelFull}, panelNavy, 36);
  Label(panel->transform, "REWARD", 40, {0.5f, 1}, {0, -46}, {400, 50})->color = Color::Hex(0xc9c2ff);
  // The money won, a coin beside it; the label counts up to what the screen writes.
  GameObject* money = UiChild("money", panel->transform, {0.5f, 1}, {-50, -130}, {400, 100});
  Icon(money->transform, "coin", {0, 0.5f}, {20, 0}, 88, Palette::yellow);
  Text* amount = Label(money->transform, "0", 92, {0, 0.5f}, {120, 2}, {280, 100});
  amount->color = Palette::yellow;
  amount->alignment = TextAnchor::MiddleLeft;
  screen->txtMoney = amount;
  money->AddComponent<CountUp>()->label = amount;
  // The key a boss level earned, beside the money.
  GameObject* key = UiChild("keyAdd", panel->transform, {0.5f, 1}, {215, -130}, {130, 100});
  Icon(key->transform, "key", {0.5f, 0.5f}, {-20, 0}, 80, Palette::gold);
  Label(key->transform, "+1", 44, {0.5f, 0.5f}, {40, -24}, {70, 50})->color = Palette::gold;
  screen->keyAdd = key;

  // The hand being earned: its picture, the bar and the percentage.
  GameObject* bar = UiChild("bar", panel->transform, {0.5f, 0}, {0, 20}, {560, 300});
  Label(bar->transform, "NEW HAND", 36, {0.5f, 1}, {0, -10}, {400, 40})->color = Color::Hex(0xc9c2ff);
  GameObject* pictures = UiChild("pictures", bar->transform, {0.5f, 0.5f}, {0, 15}, {140, 140});
  for (int i = 0; i < progressHands; ++i) screen->listFillProgress.push_back(HandPicture(pictures->transform, i));
  GameObject* track = UiChild("track", bar->transform, {0.5f, 0}, {0, 40}, {480, 44});
  auto* trackImage = track->AddComponent<Image>();
  trackImage->color = barBack;
  trackImage->cornerRadius = 22;
  trackImage->raycastTarget = false;
  GameObject* fillObject = UiChild("fill", track->transform, {0.5f, 0.5f}, {0, 0}, {472, 36});
  auto* fill = fillObject->AddComponent<Image>();
  fill->color = barFill;
  fill->cornerRadius = 18;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  screen->fill = fill;
  screen->txtFill = Label(track->transform, "0%", 34, {0.5f, 0.5f}, {0, 1}, {200, 40});
  screen->bar = bar;
  panel->AddComponent<PanelFit>()->bar = bar;

  // The double reward and its refusal, then Next.
  GameObject* ads = ChunkyButton("btnAds", body->transform, {0.5f, 0.5f}, {0, -330}, {440, 116}, adPurple, 36);
  Icon(ads->transform, "video", {0.5f, 0.5f}, {-150, 0}, 64, Palette::white);
  Label(ads->transform, "x2 REWARD", 56, {0.5f, 0.5f}, {40, 2}, {300, 80});
  ads->GetComponent<Button>()->onClick.AddListener([screen] { screen->Btn_Ads(); });
  screen->btnAds = ads;
  GameObject* no = UiChild("NoThanks", body->transform, {0.5f, 0.5f}, {0, -425}, {300, 56});
  no->AddComponent<Image>()->color = Color{1, 1, 1, 0};  // a text button: the label is its look
  no->AddComponent<Button>();
  Label(no->transform, "NO THANKS", 36)->color = Color{1, 1, 1, 0.8f};
  no->GetComponent<Button>()->onClick.AddListener([screen] { screen->Btn_No(); });
  screen->btnNo = no;
  out.nextButton = ChunkyButton("Next", body->transform, {0.5f, 0.5f}, {0, -528}, {400, 120}, playGreen, 40);
  Label(out.nextButton->transform, "NEXT", 76, {0.5f, 0.5f}, {-30, 2}, {220, 96});
  Icon(out.nextButton->transform, "arrow", {0.5f, 0.5f}, {120, 0}, 64, Palette::white);
  out.nextButton->GetComponent<Button>()->onClick.AddListener([screen] { screen->Btn_Next(); });

  // The unlock panel, over everything else of the screen.
  GameObject* unlock = CreateUiObject("panelUnlock", root->transform);
  unlock->GetComponent<RectTransform>()->Stretch();
  unlock->AddComponent<Image>()->color = Color{0.05f, 0.03f, 0.12f, 0.8f};
  GameObject* card = Panel("card", unlock->transform, {0.5f, 0.5f}, {0, 40}, {600, 720}, panelInner, 40);
  card->AddComponent<ScaleIn>();
  Text* unlocked = Label(card->transform, "NEW HAND UNLOCKED!", 56, {0.5f, 1}, {0, -70}, {560, 80});
  unlocked->color = Palette::yellow;
  Icon(card->transform, "star", {0.5f, 0.5f}, {0, 30}, 380, Color{1, 0.86f, 0.3f, 0.35f});
  GameObject* picture = UiChild("handUnlock", card->transform, {0.5f, 0.5f}, {0, 30}, {260, 260});
  auto* handImage = picture->AddComponent<Image>();
  handImage->sprite = UiSprites::Get("hand");
  handImage->preserveAspect = true;
  handImage->raycastTarget = false;
  screen->handUnlock = handImage;
  out.unlockClose = ChunkyButton("Great", card->transform, {0.5f, 0}, {0, 100}, {340, 120}, playGreen, 36);
  Label(out.unlockClose->transform, "GREAT!", 64, {0.5f, 0.5f}, {0, 2}, {280, 90});
  out.unlockClose->GetComponent<Button>()->onClick.AddListener([screen] { screen->BtnBackEndGame(); });
  screen->panelUnlock = unlock;
  unlock->SetActive(false);

  root->SetActive(false);
  return out;
}

}  // namespace fl
