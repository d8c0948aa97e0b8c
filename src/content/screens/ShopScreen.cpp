// The hand shop's layout (see ShopScreen.h). Canvas units of the 720 x 1280 portrait
// reference; chunky rounded buttons with a darker bottom edge, bold outlined text.
#include "content/screens/ShopScreen.h"

#include <cmath>
#include <string>

#include "content/level/LevelShapes.h"
#include "content/screens/BannerInset.h"
#include "content/screens/ScaleIn.h"
#include "content/screens/ScreenParts.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/Hand.h"
#include "game/screens/Item.h"
#include "game/screens/PopupShop.h"
#include "game/screens/Popup_EndGame.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace fl {

namespace {

const Color backdrop = Color::Hex(0x1e1840);
const Color panel = Color::Hex(0x2e2760);
const Color cellMoney = Color::Hex(0xf3efff);
const Color cellProgress = Color::Hex(0xffe9b8);
const Color adsPurple = Color::Hex(0xb34fe0);
const Color frameYellow = Color::Hex(0xffd23f);
const Color gaugeBack{0.1f, 0.08f, 0.18f, 0.85f};
constexpr float cellSize = 136;     // a grid cell, with its selection frame
constexpr float cellGap = 12;
constexpr int columns = 4;          // 4 x 136 + 3 x 12 = 580: the view's 660 with room to breathe
constexpr float gridTop = 408;      // from the screen's top: four rows fit above the buttons, so the draw shows
constexpr float buttonsBottom = 24;  // the bottom buttons' lower edge, under the grid's 180

// A label in `color`.
Text* Caption(Transform* parent, const std::string& text, float size, Vector2 anchor, Vector2 position, Vector2 box,
            Color color = Palette::white) {
  Text* t = fl::Label(parent, text, size, anchor, position, box);
  t->color = color;
  return t;
}

// An image filling `o`: a rounded rectangle in `color`.
Image* Fill(GameObject* o, Color color, float radius, float edgeHeight = 0) {
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->edgeHeight = edgeHeight;
  return image;
}

Image* Picture(Transform* parent, const std::string& name, int sprite, Vector2 anchor, Vector2 position, float size,
               Color color = Palette::white) {
  auto* image = UiChild(name, parent, anchor, position, {size, size})->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// A frame of four bars around a `size` square, drawn over what it surrounds.
void Frame(Transform* parent, float size, float thickness, Color color) {
  const float h = size * 0.5f - thickness * 0.5f;
  for (Vector2 at : {Vector2{0, h}, Vector2{0, -h}})
    Fill(UiChild("bar", parent, {0.5f, 0.5f}, at, {size, thickness}), color, thickness * 0.5f)->raycastTarget = false;
  for (Vector2 at : {Vector2{h, 0}, Vector2{-h, 0}})
    Fill(UiChild("bar", parent, {0.5f, 0.5f}, at, {thickness, size}), color, thickness * 0.5f)->raycastTarget = false;
}

// The balance in the shop's corner; the play HUD is under the shop's backdrop. Like
// the HUD's counter it shows whole money while a charge counts down through fractions.
class ShopBalance : public Behaviour {
 public:
  Text* label = nullptr;
  void Update() override {
    if (label && GameController::ins)
      label->text = std::to_string(static_cast<long long>(std::trunc(GameController::ins->totalMoney)));
  }
};

// The random buy looks disabled while it cannot pay (the balance under the price, or
// nothing left to draw); it still takes the tap, which says why.
class BuyLook : public Behaviour {
 public:
  Image* face = nullptr;
  Text* price = nullptr;
  Color on, off;
  void Update() override {
    PopupShop* shop = PopupShop::ins;
    GameController* gc = GameController::ins;
    if (!shop || !gc || !face) return;
    const bool pays = gc->totalMoneyAnim >= shop->cost && !(shop->buyRandom && !shop->buyRandom->interactable);
    face->color = pays ? on : off;
    if (price) price->color = pays ? Palette::white : Color{1, 1, 1, 0.6f};
  }
};

// The rewards tab: each progress hand's gauge and state, refreshed when shown.
class RewardsTab : public Behaviour {
 public:
  struct Row {
    Image* fill = nullptr;
    Text* state = nullptr;
  };
  std::vector<Row> rows;  // one per progress hand, in listHandProgress order

  void OnEnable() override {
    if (!GameManager::ins) return;
    const auto& hands = GameManager::ins->listHandProgress;
    for (size_t i = 0; i < rows.size() && i < hands.size(); ++i) {
      const Hand* h = hands[i];
      if (!h) continue;
      rows[i].fill->fillAmount = std::min(h->progress, 1.0f);
      if (h->unlock)
        rows[i].state->text = "UNLOCKED!";
      else if (h->progress > 0)
        rows[i].state->text = std::to_string(static_cast<int>(std::lround(std::min(h->progress, 1.0f) * 100))) + "%";
      else
        rows[i].state->text = "LOCKED";
    }
  }
};

// One cell: the frame (behind), the card, the picture, the name, the lock cover and,
// for a progress hand, the gauge. The transparent root takes the presses.
Item* Cell(Transform* grid, int index, const Hand& hand, int picture, int milestone) {
  const int row = index / columns, column = index % columns;
  const float x = (column - (columns - 1) * 0.5f) * (cellSize + cellGap);
  const float y = -(row * (cellSize + cellGap) + 4);  // the cell's top edge
  GameObject* root = UiChild("Item_" + std::to_string(index), grid, {0.5f, 1}, {x, y}, {cellSize, cellSize});
  Fill(root, Color{1, 1, 1, 0.01f}, 0);
  root->AddComponent<Button>();
  auto* item = root->AddComponent<Item>();
  item->id = hand.id;
  item->th = hand.th;

  item->select = UiChild("select", root->transform, {0.5f, 0.5f}, {0, 0}, {cellSize, cellSize});
  Fill(item->select, frameYellow, 24)->raycastTarget = false;
  const bool progress = hand.th == TypeHand::Progress;
  GameObject* card = UiChild("card", root->transform, {0.5f, 0.5f}, {0, 3}, {cellSize - 16, cellSize - 22});
  Fill(card, progress ? cellProgress : cellMoney, 20, 7)->raycastTarget = false;
  item->img = Picture(card->transform, "img", picture, {0.5f, 0.5f}, {0, 11}, 88);
  item->cost = Caption(card->transform, hand.name, 19, {0.5f, 0}, {0, 7}, {116, 24}, Color::Hex(0x3b2f6e));
  item->cost->effect = TextEffect::None;

  item->isLock = UiChild("isLock", card->transform, {0.5f, 0.5f}, {0, 0}, {cellSize - 16, cellSize - 22});
  Fill(item->isLock, Color{0.12f, 0.1f, 0.22f, 0.72f}, 20)->raycastTarget = false;
  Picture(item->isLock->transform, "lock", UiSprites::Get("lock"), {0.5f, 0.5f}, {0, progress ? 18 : 5},
          progress ? 38 : 50);

  item->pro = UiChild("pro", card->transform, {0.5f, 0}, {0, 10}, {100, 16});
  Fill(item->pro, gaugeBack, 9)->raycastTarget = false;
  item->fill = Fill(UiChild("fill", item->pro->transform, {0.5f, 0.5f}, {0, 0}, {96, 12}), frameYellow, 6);
  item->fill->fillMethod = FillMethod::Horizontal;
  item->fill->raycastTarget = false;
  item->pro->SetActive(false);  // shown for progress hands at every opening
  if (progress) {
    // A reward hand names itself and the win that starts it: the name over the
    // gauge, the level on a ribbon across the card's top, over the lock.
    item->img->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, {70, 70});
    item->cost->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 27}, {116, 22});
    item->cost->transform->SetAsLastSibling();  // over the lock cover: the name reads while locked
    item->cost->color = Palette::white;
    item->cost->effect = TextEffect::Outline;
    GameObject* ribbon = UiChild("milestone", card->transform, {0.5f, 1}, {0, 12}, {112, 28});
    Fill(ribbon, frameYellow, 14, 4)->raycastTarget = false;
    Text* level = Caption(ribbon->transform, "LEVEL " + std::to_string(milestone), 19, {0.5f, 0.5f}, {0, 1}, {104, 24},
                          Color::Hex(0x3b2f6e));
    level->effect = TextEffect::None;
  }

  root->GetComponent<Button>()->onClick.AddListener([item] { item->OnClick(); });
  return item;
}

// The rewards tab's rows: each progress hand with its milestone and gauge.
void BuildRewards(GameObject* content, const GameManager& gm) {
  auto* tab = content->AddComponent<RewardsTab>();
  Caption(content->transform, "WIN LEVELS, EARN HANDS", 40, {0.5f, 1}, {0, -16}, {640, 50}, frameYellow);
  Text* how = Caption(content->transform, "From a milestone on, every win fills 10%.\nA video on the win screen adds 20% more.",
                    26, {0.5f, 1}, {0, -70}, {640, 70});
  how->wrap = true;
  for (size_t i = 0; i < gm.listHandProgress.size() && i < std::size(Popup_EndGame::milestoneLevels); ++i) {
    const Hand* h = gm.listHandProgress[i];
    GameObject* row = UiChild("reward", content->transform, {0.5f, 1}, {0, -160 - 150.0f * i}, {640, 136});
    Fill(row, panel, 26, 8)->raycastTarget = false;
    const int picture = h->id < static_cast<int>(gm.listSpriteHand.size()) ? gm.listSpriteHand[h->id] : 0;
    Fill(UiChild("spot", row->transform, {0, 0.5f}, {22, 0}, {116, 116}), Color{1, 1, 1, 0.12f}, 58)->raycastTarget = false;
    Picture(row->transform, "picture", picture, {0, 0.5f}, {20, 0}, 120);
    Text* name = Caption(row->transform, h->name, 34, {0, 0.5f}, {165, 34}, {440, 44});
    name->alignment = TextAnchor::MiddleLeft;
    Text* when = Caption(row->transform, "Win level " + std::to_string(Popup_EndGame::milestoneLevels[i]) + " to start", 24, {0, 0.5f},
                       {165, -2}, {440, 32}, Color::Hex(0xc9c2ff));
    when->alignment = TextAnchor::MiddleLeft;
    GameObject* gauge = UiChild("gauge", row->transform, {0, 0.5f}, {165, -40}, {300, 26});
    Fill(gauge, gaugeBack, 13)->raycastTarget = false;
    Image* fill = Fill(UiChild("fill", gauge->transform, {0.5f, 0.5f}, {0, 0}, {294, 20}), frameYellow, 10);
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    Text* state = Caption(row->transform, "LOCKED", 28, {1, 0.5f}, {-24, -40}, {150, 36});
    tab->rows.push_back({fill, state});
  }
}

}  // namespace

ShopScreenContent CreateShopScreen(Scene& scene, Transform* canvas) {
  ShopScreenContent out;
  GameManager* gm = GameManager::ins;
  BuildScope scope(scene);
  GameObject* root = CreateUiObject("PopupShop", canvas);
  root->GetComponent<RectTransform>()->Stretch();
  Backdrop(root->transform)->GetComponent<Image>()->color = backdrop;  // takes every press meant for what lies below
  auto* shop = root->AddComponent<PopupShop>();
  root->AddComponent<ScaleIn>();
  out.shop = shop;
  Transform* r = root->transform;

  // Header: back, title, balance. Elements placed at a corner or edge are placed by
  // that corner or edge.
  out.backButton = ChunkyButton("btnBack", r, {0, 1}, {36, -44}, {92, 88}, ScreenColors::settingsBlue, 30);
  Picture(out.backButton->transform, "arrow", UiSprites::Get("arrow"), {0.5f, 0.5f}, {0, 2}, 50)
      ->transform->localRotation = Quat::Euler(0, 0, 180);
  out.backButton->GetComponent<Button>()->onClick.AddListener([shop] { shop->Btn_Back(); });
  shop->btnBack = out.backButton;
  Text* title = Caption(r, "HANDS", 72, {0, 1}, {150, -40}, {280, 90});
  title->alignment = TextAnchor::MiddleLeft;
  title->effectDistance = {4, -4};
  GameObject* pill = UiChild("money", r, {1, 1}, {-30, -58}, {210, 58});
  Fill(pill, Color{0.1f, 0.08f, 0.18f, 0.8f}, 29)->raycastTarget = false;
  Picture(pill->transform, "coin", UiSprites::Get("coin"), {0, 0.5f}, {30, 0}, 48, Palette::yellow);
  Text* balance = Caption(pill->transform, "0", 38, {0.5f, 0.5f}, {20, 1}, {140, 48});
  balance->alignment = TextAnchor::MiddleRight;
  pill->AddComponent<ShopBalance>()->label = balance;

  // The preview of the selected hand: one per hand, only the selected one shown.
  GameObject* stage = UiChild("preview", r, {0.5f, 1}, {0, -146}, {660, 176});
  Fill(stage, panel, 40, 10)->raycastTarget = false;
  Fill(UiChild("spot", stage->transform, {0.5f, 0.5f}, {-150, 0}, {150, 150}), Color{1, 1, 1, 0.1f}, 75)
      ->raycastTarget = false;
  Picture(stage->transform, "rays", UiSprites::Get("star"), {0.5f, 0.5f}, {-150, 0}, 176, Color{1, 0.85f, 0.3f, 0.16f});
  if (gm)
    for (size_t i = 0; i < gm->listHand.size(); ++i) {
      const Hand* h = gm->listHand[i];
      GameObject* show = UiChild("show_" + std::to_string(i), stage->transform, {0.5f, 0.5f}, {0, 0}, {660, 176});
      const int picture = i < gm->listSpriteHand.size() ? gm->listSpriteHand[i] : 0;
      // The picture on the left, the name beside it.
      Picture(show->transform, "picture", picture, {0.5f, 0.5f}, {-150, 0}, 160);
      Caption(show->transform, h ? h->name : "", 44, {0.5f, 0.5f}, {110, 18}, {340, 56});
      Text* kind = Caption(show->transform, h && h->th == TypeHand::Progress ? "EARNED BY WINNING" : "WORN IN EVERY FIGHT",
                         24, {0.5f, 0.5f}, {110, -30}, {340, 32}, Color::Hex(0xc9c2ff));
      kind->effect = TextEffect::None;
      show->SetActive(false);
      shop->listItemShow.push_back(show);
    }

  // The tabs.
  const char* tabNames[2] = {"GLOVES", "REWARDS"};
  for (int t = 0; t < 2; ++t) {
    GameObject* tab = UiChild(std::string("tab") + std::to_string(t), r, {0.5f, 1}, {t == 0 ? -165.0f : 165.0f, -334},
                              {310, 64});
    Fill(tab, panel, 24);
    tab->AddComponent<Button>()->onClick.AddListener([shop, t] { shop->BtnChangeShop(t); });
    shop->text[t] = Caption(tab->transform, tabNames[t], 38, {0.5f, 0.5f}, {0, 2}, {280, 56});
    shop->select[t] = UiChild("select", tab->transform, {0.5f, 0}, {0, 4}, {200, 8});
    Fill(shop->select[t], frameYellow, 4)->raycastTarget = false;
    out.tabButtons.push_back(tab);
  }

  // Below the tabs, the body ends above the advertisement banner's strip; in it the
  // scroll view's bottom offset leaves room for the buttons on tab 0.
  GameObject* body = CreateUiObject("body", r);
  body->GetComponent<RectTransform>()->Stretch();
  body->GetComponent<RectTransform>()->SetOffsetMin({0, AdOverlay::bannerHeight});
  body->AddComponent<BannerInset>();
  Transform* b = body->transform;
  GameObject* view = CreateUiObject("viewPort", b);
  auto* viewRect = view->GetComponent<RectTransform>();
  viewRect->Stretch();
  viewRect->SetOffsetMax({-30, -gridTop});
  viewRect->SetOffsetMin({30, PopupShop::tabBottom[0]});
  viewRect->clipChildren = true;
  Fill(view, Color{0, 0, 0, 0.01f}, 0);  // drags start anywhere in the view
  auto* scroll = view->AddComponent<ScrollRect>();
  shop->sr = scroll;
  shop->viewPort = viewRect;
  const int rows = gm ? (static_cast<int>(gm->listHand.size()) + columns - 1) / columns : 0;
  for (int t = 0; t < 2; ++t) {
    GameObject* content = CreateUiObject(t == 0 ? "grid" : "rewards", view->transform);
    auto* rt = content->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, t == 0 ? rows * (cellSize + cellGap) - cellGap + 8.0f : 780.0f};
    shop->content[t] = content;
  }
  shop->ct = shop->content[0]->GetComponent<RectTransform>();
  scroll->content = shop->ct;
  if (gm) {
    for (size_t i = 0; i < gm->listHand.size(); ++i) {
      if (!gm->listHand[i]) continue;
      const int picture = i < gm->listSpriteHand.size() ? gm->listSpriteHand[i] : 0;
      // A progress hand's milestone: the win that starts it, by its place among them.
      int milestone = 0;
      for (size_t k = 0; k < gm->listHandProgress.size() && k < std::size(Popup_EndGame::milestoneLevels); ++k)
        if (gm->listHandProgress[k] == gm->listHand[i]) milestone = Popup_EndGame::milestoneLevels[k];
      Item* item = Cell(shop->content[0]->transform, static_cast<int>(i), *gm->listHand[i], picture, milestone);
      shop->listItem.push_back(item);
      out.cells.push_back(item->gameObject);
    }
    BuildRewards(shop->content[1], *gm);
  }

  // The draw's highlight: a thick glowing frame over the cell it lands on.
  shop->effectXSMB = UiChild("effectXSMB", shop->content[0]->transform, {0.5f, 0.5f}, {0, 0}, {cellSize + 10, cellSize + 10});
  Fill(shop->effectXSMB, Color{1, 0.9f, 0.3f, 0.28f}, 24)->raycastTarget = false;
  Frame(shop->effectXSMB->transform, cellSize + 10, 12, frameYellow);
  shop->effectXSMB->SetActive(false);

  // The bottom buttons of tab 0: the random buy with its price, the advertisement.
  out.buyButton = ChunkyButton("btnBuy", b, {0.5f, 0}, {-110, buttonsBottom}, {420, 124}, ScreenColors::playGreen, 36);
  Caption(out.buyButton->transform, "RANDOM HAND", 40, {0.5f, 0.5f}, {0, 24}, {380, 50});
  Picture(out.buyButton->transform, "coin", UiSprites::Get("coin"), {0.5f, 0.5f}, {-52, -26}, 42, Palette::yellow);
  shop->txtCost = Caption(out.buyButton->transform, "100", 40, {0.5f, 0.5f}, {30, -26}, {140, 46});
  shop->txtCost->alignment = TextAnchor::MiddleLeft;
  shop->btnBuy = out.buyButton;
  shop->buyRandom = out.buyButton->GetComponent<Button>();
  shop->buyRandom->onClick.AddListener([shop] { shop->BuyRandom(); });
  auto* look = out.buyButton->AddComponent<BuyLook>();
  look->face = out.buyButton->GetComponent<Image>();
  look->price = shop->txtCost;
  look->on = ScreenColors::playGreen;
  look->off = ScreenColors::switchOff;
  // What a tap that cannot pay says: a red note just over the button.
  shop->noMoney = UiChild("noMoney", out.buyButton->transform, {0.5f, 1}, {0, 70}, {400, 64});
  Fill(shop->noMoney, ScreenColors::loseRed, 32, 6)->raycastTarget = false;
  Caption(shop->noMoney->transform, "Not enough coins", 38, {0.5f, 0.5f}, {0, 2}, {370, 54});
  shop->noMoney->SetActive(false);

  out.adsButton = ChunkyButton("btnAds", b, {0.5f, 0}, {230, buttonsBottom}, {220, 124}, adsPurple, 36);
  Picture(out.adsButton->transform, "video", UiSprites::Get("video"), {0.5f, 0.5f}, {-58, 22}, 50);
  Caption(out.adsButton->transform, "+100", 36, {0.5f, 0.5f}, {24, 22}, {110, 46}, Palette::yellow);
  shop->txtCountAds = Caption(out.adsButton->transform, "5/5", 34, {0.5f, 0.5f}, {0, -28}, {160, 42});
  shop->btn_Ads = out.adsButton->GetComponent<Button>();
  shop->ads = shop->btn_Ads;  // the same control: the daily limit holds
  shop->btn_Ads->onClick.AddListener([shop] { shop->Btn_Ads(); });

  // The presentation of a won hand, over everything.
  shop->viewBuy = CreateUiObject("viewBuy", r);
  shop->viewBuy->GetComponent<RectTransform>()->Stretch();
  Fill(shop->viewBuy, Color{0.04f, 0.03f, 0.1f, 0.82f}, 0);
  shop->viewBuy->AddComponent<ScaleIn>();
  GameObject* card = UiChild("card", shop->viewBuy->transform, {0.5f, 0.5f}, {0, 20}, {580, 640});
  Fill(card, panel, 44, 12)->raycastTarget = false;
  Caption(card->transform, "NEW HAND!", 70, {0.5f, 1}, {0, -36}, {500, 90}, frameYellow);
  Picture(card->transform, "rays", UiSprites::Get("star"), {0.5f, 0.5f}, {0, 70}, 400, Color{1, 0.85f, 0.3f, 0.3f});
  shop->viewImage = Picture(card->transform, "viewImage", 0, {0.5f, 0.5f}, {0, 70}, 224);
  shop->viewName = Caption(card->transform, "", 54, {0.5f, 0}, {0, 196}, {520, 70});
  shop->viewName->effectDistance = {3, -3};
  // Wear it now, or keep it for later (it is owned either way).
  out.wearButton = ChunkyButton("btnWear", card->transform, {0.5f, 0}, {0, 86}, {360, 104}, ScreenColors::playGreen, 34);
  Icon(out.wearButton->transform, "hand", {0.5f, 0.5f}, {-118, 0}, 56, Palette::white);
  Caption(out.wearButton->transform, "WEAR IT!", 52, {0.5f, 0.5f}, {34, 2}, {230, 64});
  out.wearButton->GetComponent<Button>()->onClick.AddListener([shop] { shop->Btn_Wear(); });
  out.claimButton = UiChild("btnClaim", card->transform, {0.5f, 0}, {0, 20}, {260, 56});
  Fill(out.claimButton, Color{1, 1, 1, 0}, 0);  // a text button: the label is its look
  out.claimButton->AddComponent<Button>();
  Caption(out.claimButton->transform, "LATER", 36, {0.5f, 0.5f}, {0, 0}, {220, 48}, Color{1, 1, 1, 0.8f});
  out.claimButton->GetComponent<Button>()->onClick.AddListener([shop] { shop->Btn_Claim(); });
  shop->viewBuy->SetActive(false);
  // Hidden until the screen manager shows it, so it takes no press meant for home.
  root->SetActive(false);
  return out;
}

}  // namespace fl
