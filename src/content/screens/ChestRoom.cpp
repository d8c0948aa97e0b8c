// The chest room's layout: a heading, the three key slots, nine chests in a grid
// that wobble while closed and open to show their coins, the advertisement for
// three more keys, and the button that leads on to the end-of-level screen.
#include <cmath>
#include <string>

#include "content/level/LevelShapes.h"
#include "content/screens/OverlayScreens.h"
#include "content/screens/ScreenParts.h"
#include "game/screens/Chest.h"
#include "game/screens/PopupChest.h"
#include "platform/anim/Animator.h"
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
constexpr int chestColumns = 3;
constexpr int chestRows = 3;          // nine chests: more than the six a visit can open
constexpr float chestPitch = 185;     // canvas units between chest centres
constexpr float wobbleDegrees = 4;    // a closed chest rocks this far each way
const Color chestBrown = Color::Hex(0xb86a2c);
const Color slotDim{1, 1, 1, 0.18f};
const Color openGlow = Color::Hex(0xfff1a8);

// One chest: the chest picture is the button; `open` covers it with the coins found.
Chest* MakeChest(Transform* parent, int index, Vector2 at) {
  GameObject* o = UiChild("Chest" + std::to_string(index), parent, {0.5f, 0.5f}, at, {150, 150});
  auto* face = o->AddComponent<Image>();
  face->sprite = UiSprites::Get("chest");
  face->color = chestBrown;
  face->preserveAspect = true;
  o->AddComponent<Button>();
  auto* chest = o->AddComponent<Chest>();
  o->GetComponent<Button>()->onClick.AddListener([chest] { chest->Open(); });

  // The wobble: each chest rocks on its own beat, so the room looks alive.
  auto* anim = o->AddComponent<Animator>();
  const float phase = static_cast<float>(index) * 0.37f;
  anim->AddState({"wobble", 1.6f, true, "", [phase](Animator& a, float t) {
                    const float s = std::sin((t / 1.6f + phase) * 6.2831853f);
                    a.transform->localRotation = Quat::Euler(0, 0, wobbleDegrees * s);
                  }});
  anim->Play("wobble", 0);
  chest->anim = anim;

  GameObject* open = UiChild("open", o->transform, {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto* glow = open->AddComponent<Image>();
  glow->color = openGlow;
  glow->cornerRadius = 40;
  glow->edgeHeight = 10;
  glow->edgeColor = Color::Hex(0xd9a020);
  glow->raycastTarget = false;
  Icon(open->transform, "coin", {0.5f, 0.5f}, {0, 26}, 70, Palette::yellow);
  Text* amount = Label(open->transform, "0", 48, {0.5f, 0}, {0, 8}, {140, 56});
  amount->color = Palette::white;
  chest->txtMoney = amount;
  chest->open = open;
  open->SetActive(false);
  return chest;
}

}  // namespace

ChestContent CreateChestRoom(Scene& scene, Transform* canvas) {
  ChestContent out;
  BuildScope scope(scene);
  GameObject* root = CreateUiObject("PopupChest", canvas);
  root->GetComponent<RectTransform>()->Stretch();
  auto* room = root->AddComponent<PopupChest>();
  out.screen = room;
  Backdrop(root->transform)->GetComponent<Image>()->color = Color{0.06f, 0.03f, 0.16f, 0.78f};

  GameObject* body = OverlayBody(root->transform);

  GameObject* heading = UiChild("heading", body->transform, {0.5f, 0.5f}, {0, 400}, {660, 110});
  heading->transform->localRotation = Quat::Euler(0, 0, 3);
  Text* title = Label(heading->transform, "OPEN CHESTS!", 84);
  title->color = Palette::yellow;
  title->effectDistance = {5, -5};

  // The keys: three dim slots, a gold key in each one still held.
  GameObject* keys = Panel("keys", body->transform, {0.5f, 0.5f}, {0, 290}, {360, 110}, panelNavy, 55);
  for (int i = 0; i < PopupChest::keysPerVisit; ++i) {
    const Vector2 at{-110.0f + 110.0f * i, 0};
    Icon(keys->transform, "key", {0.5f, 0.5f}, at, 80, slotDim);
    room->keyActive.push_back(Icon(keys->transform, "key", {0.5f, 0.5f}, at, 80, Palette::gold)->gameObject);
  }

  GameObject* grid = Panel("grid", body->transform, {0.5f, 0.5f}, {0, -50}, {600, 560}, panelInner, 40);
  for (int r = 0; r < chestRows; ++r)
    for (int c = 0; c < chestColumns; ++c) {
      const Vector2 at{(c - 1) * chestPitch, (1 - r) * chestPitch};
      room->listChest.push_back(MakeChest(grid->transform, r * chestColumns + c, at));
    }

  GameObject* ads = ChunkyButton("btnAds", body->transform, {0.5f, 0.5f}, {0, -400}, {460, 116}, adPurple, 36);
  Icon(ads->transform, "video", {0.5f, 0.5f}, {-160, 0}, 64, Palette::white);
  Label(ads->transform, "+3", 60, {0.5f, 0.5f}, {-50, 2}, {100, 80});
  Icon(ads->transform, "key", {0.5f, 0.5f}, {30, 0}, 64, Palette::gold);
  Label(ads->transform, "KEYS", 52, {0.5f, 0.5f}, {130, 2}, {150, 80});
  ads->GetComponent<Button>()->onClick.AddListener([room] { room->Btn_Ads(); });
  room->btnAds = ads;
  ads->SetActive(false);

  out.backButton = ChunkyButton("Back", body->transform, {0.5f, 0.5f}, {0, -525}, {380, 120}, playGreen, 38);
  Label(out.backButton->transform, "DONE", 68, {0.5f, 0.5f}, {-24, 2}, {220, 90});
  Icon(out.backButton->transform, "arrow", {0.5f, 0.5f}, {115, 0}, 56, Palette::white);
  out.backButton->GetComponent<Button>()->onClick.AddListener([room] { room->Btn_Back(); });

  root->SetActive(false);
  return out;
}

}  // namespace fl
