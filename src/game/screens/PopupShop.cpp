// The hand shop: opening, tabs, selection, the random buy with its draw, the
// presentation of a won hand, the advertisement for money and the way back.
#include "game/screens/PopupShop.h"

#include <string>

#include "game/ManagerInstance.h"
#include "game/ads/ManagerAds.h"
#include "game/audio/AudioManager.h"
#include "game/audio/NameSounds.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupManager.h"
#include "game/player/Hand.h"
#include "game/player/Player.h"
#include "game/screens/Item.h"
#include "game/screens/PopupHome.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

namespace {

// Runs the hand shop. Show copies each hand's state from GameManager into its cell and prices the
// random buy. BuyRandom charges at once and leaves the rest to the coroutine xsmb, which moves a
// highlight between locked hands, draws the winner, unlocks, presents and saves it, then gives the
// buttons back. The steps share listIDLockHand, which CheckUnlock must fill before pricing or
// drawing. Wearing a hand is a separate path: idSelect is set, then CheckSelect shows and saves
// the choice.
const Color tabBlue{0, 0.5f, 0.9f, 1};
const Color countRed{1, 0.2f, 0.2f, 1};

void Shown(GameObject* o, bool value) {
  if (o) o->SetActive(value);
}
// An object that is null or has no Button is passed over.
void Interactable(GameObject* o, bool value) {
  if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->interactable = value;
}
// A missing list counts as empty, so without a GameManager the price in Show comes out as the base
// of 100.
size_t CountOf(const std::vector<Hand*>* list) { return list ? list->size() : 0; }

}  // namespace

void PopupShop::Awake() { RegisterInstance(ins, this); }

void PopupShop::OnDestroy() { UnregisterInstance(ins, this); }

void PopupShop::Show(bool value) {
  ControlUI::Show(value);
  if (!value) return;
  GameManager* gm = GameManager::ins;
  idSelect = gm ? gm->LoadIdHandSelected() : 0;
  PlaySound(NameSounds::pop);
  Shown(viewBuy, false);
  Shown(effectXSMB, false);
  Shown(noMoney, false);
  Interactable(btnBuy, true);
  ShowCountAds();
  for (size_t i = 0; i < listItem.size(); ++i) {
    Item* cell = listItem[i];
    if (!cell) continue;
    // The state is copied before the cell's OnStart below, so the cell starts from the hand as it
    // is now. A cell without a matching hand keeps the values it had.
    if (gm && i < gm->listHand.size() && gm->listHand[i]) {
      const Hand& h = *gm->listHand[i];
      cell->unLock = h.unlock;
      cell->id = h.id;
      cell->th = h.th;
      cell->progress = h.progress;
    }
    if (cell->th == TypeHand::Progress) Shown(cell->pro, true);
    cell->OnStart();
    const bool selected = idSelect == cell->id;
    Shown(cell->select, selected);
    if (i < listItemShow.size()) Shown(listItemShow[i], selected);
  }
  if (ct) ct->anchoredPosition = {0, 0};
  // This has to run before the price, which takes owned hands as all money hands minus the locked
  // ones. With nine hands and six locked, three are owned and the price is 100 + 3 * 200 = 700.
  CheckUnlock();
  cost = DrawPrice(CountOf(gm ? &gm->listHandNormal : nullptr) - listIDLockHand.size());
  if (txtCost) txtCost->text = GameController::FloatText(cost);
  BtnChangeShop(0);
}

void PopupShop::ShowCountAds() {
  const int32_t count = GameManager::ins ? GameManager::ins->countWatchAds : 0;
  if (txtCountAds) {
    txtCountAds->text = std::to_string(count) + "/5";
    // At zero the count turns red and the button below is disabled with it.
    txtCountAds->color = count != 0 ? Color{1, 1, 1, 1} : countRed;
  }
  if (ads) ads->interactable = count > 0;
}

void PopupShop::BtnChangeShop(int value) {
  // Tabs change only while the stage is Wait. The call at the end of Show is held to this too, so
  // outside Wait the opening leaves the tabs as they were.
  if (!GameController::ins || GameController::ins->gs != GameStage::Wait) return;
  PlayClick();
  for (int t = 0; t < 2; ++t) {
    Shown(select[t], t == value);
    if (text[t]) text[t]->color = t == value ? tabBlue : Color{1, 1, 1, 1};
    Shown(content[t], t == value);
    // The scroll view must be pointed at the content now showing, or it would go on scrolling the
    // hidden one. Both contents are put back to their start position, so a tab opens unscrolled.
    if (sr && t == value && content[t]) sr->content = content[t]->GetComponent<RectTransform>();
    if (RectTransform* r = content[t] ? content[t]->GetComponent<RectTransform>() : nullptr) r->anchoredPosition = {0, 0};
  }
  if (buyRandom) buyRandom->gameObject->SetActive(value == 0);
  if (btn_Ads) btn_Ads->gameObject->SetActive(value == 0);
  // Only the bottom edge moves; the x offset is kept. Tab 0 leaves 180 at the bottom, while tab 1,
  // where both buttons above are hidden, leaves only 40.
  if (viewPort) viewPort->SetOffsetMin({viewPort->offsetMin().x, tabBottom[value == 0 ? 0 : 1]});
}

void PopupShop::CheckUnlock() {
  listIDLockHand.clear();
  if (!GameManager::ins) return;
  const auto& normal = GameManager::ins->listHandNormal;
  // Positions are stored, not hand ids, because the draw uses them directly as indexes.
  for (size_t i = 0; i < normal.size(); ++i)
    if (normal[i] && !normal[i]->unlock) listIDLockHand.push_back(static_cast<int32_t>(i));
}

// Callers set idSelect first; this then brings markers, previews, the save and the player into
// line with it.
void PopupShop::CheckSelect() {
  for (size_t i = 0; i < listItem.size(); ++i) {
    if (!listItem[i]) continue;
    const bool selected = idSelect == listItem[i]->id;
    Shown(listItem[i]->select, selected);
    if (i < listItemShow.size()) Shown(listItemShow[i], selected);
  }
  if (GameManager::ins) GameManager::ins->SaveIdHandSelected();
  if (GameController::ins && GameController::ins->player) GameController::ins->player->SelectShop();
  Debug::Log("123");
}

void PopupShop::BuyRandom() {
  PlayClick();
  GameController* gc = GameController::ins;
  GameManager* gm = GameManager::ins;
  if (!gc || !gm) return;
  // Having exactly the price is enough: 300 buys a hand that costs 300.
  if (gc->totalMoneyAnim < cost) {
    NotEnoughMoney();
    return;
  }
  // Rebuilt on each buy, since the list still holds the hand won by the previous draw. When
  // nothing is locked the buy ends here, before any money is taken.
  CheckUnlock();
  if (listIDLockHand.empty()) {
    if (buyRandom) buyRandom->interactable = false;
    Debug::Log("BuyFull");
    return;
  }
  // Noted in the same write as the charge, so a game that ends before the hand is
  // stored gets the money back rather than nothing, and never a refund unpaid.
  {
    // The batch lasts until the closing brace, so the note and the charge must both stay inside
    // this block.
    PlayerPrefs::Batch oneWrite;
    PlayerPrefs::SetFloat(unfinishedDrawKey, cost);
    gc->money = -cost;
    gc->UpdateMoney(-cost);
  }
  StartCoroutine(xsmb());
  Debug::Log(std::to_string(listIDLockHand.size()) + "," + std::to_string(gm->listHandNormal.size()));
  // The price with the hand being drawn already counted as owned.
  cost = DrawPrice(gm->listHandNormal.size() - listIDLockHand.size() + 1);
  // With nine money hands and six still locked, 9 - 6 + 1 = 4 gives 100 + 4 * 200 = 900, the price
  // of the buy after this one.
  if (txtCost) txtCost->text = GameController::FloatText(cost);
}

// Nothing is charged; the player hears and reads why the buy did nothing.
void PopupShop::NotEnoughMoney() {
  PlaySound(NameSounds::woodHit);
  if (!noMoney) return;
  noMoney->SetActive(true);
  // A second refusal restarts the full 1.5 seconds; without the cancel, the first timer would hide
  // the note early.
  CancelInvoke("HideNoMoney");
  Invoke("HideNoMoney", noMoneyShown, [this] { Shown(noMoney, false); });
}

// Buy and back go off together, so neither can start a second draw nor leave the shop during one.
// Each way out of xsmb has to turn them on again.
void PopupShop::SetButtons(bool interactable) {
  Interactable(btnBuy, interactable);
  Interactable(btnBack, interactable);
}

void PopupShop::MoveEffectTo(int cell) {
  if (!effectXSMB || cell < 0 || cell >= static_cast<int>(listItem.size()) || !listItem[cell]) return;
  // As a child of the cell at anchored (0, 0), the frame sits on the cell and scrolls along with
  // the grid.
  effectXSMB->transform->SetParent(listItem[cell]->transform, false);
  if (auto* r = effectXSMB->GetComponent<RectTransform>()) r->anchoredPosition = {0, 0};
}

Routine PopupShop::xsmb() {
  SetButtons(false);
  Shown(effectXSMB, true);
  int i = 0;
  time = 0.1f;
  co_await Wait(0.1f);
  // Thirty jumps, slowing down: ten at 0.1 s, ten at 0.15 s, then 0.01 s longer each.
  while (!listIDLockHand.empty()) {
    const int p = Random::Range(0, static_cast<int>(listIDLockHand.size()));
    PlaySound(NameSounds::tiktak);
    MoveEffectTo(listIDLockHand[p]);
    // i counts the jump just made. With the opening wait, ten waits last 0.1 s; those after jumps
    // 10 to 19 last 0.15 s, and those after 20 to 29 climb from 0.16 to 0.25 s. That is about 4.55
    // s before the thirtieth jump ends the loop.
    i += 1;
    if (i < 10)
      time = 0.1f;
    else if (i < 20)
      time = 0.15f;
    else if (i < jumps)
      time += 0.01f;
    if (i >= jumps) break;
    co_await Wait(time);
  }
  GameManager* gm = GameManager::ins;
  // This early way out must undo what the top of the routine did: buttons off, frame showing.
  if (listIDLockHand.empty() || !gm) {
    SetButtons(true);
    Shown(effectXSMB, false);
    co_return;
  }
  co_await Wait(0.5f);

  // The result is drawn on its own, not taken from the last jump.
  const int a = Random::Range(0, static_cast<int>(listIDLockHand.size()));
  // a is a place in the locked list, k the position stored there: with {2, 5, 7} and a = 1, k is
  // 5. The same k indexes listHandNormal, listHand and listItem below, so money hands must hold
  // the same positions in all three.
  const int k = listIDLockHand[a];
  PlaySound(NameSounds::star);
  MoveEffectTo(k);
  Hand* won = k < static_cast<int>(gm->listHandNormal.size()) ? gm->listHandNormal[k] : nullptr;
  if (won) won->unlock = true;
  if (k < static_cast<int>(gm->listHand.size()) && gm->listHand[k]) gm->listHand[k]->unlock = true;
  if (k < static_cast<int>(listItem.size()) && listItem[k]) listItem[k]->unLock = true;
  co_await Wait(0.5f);

  OpenViewBuy(k);
  // Cells are matched by hand id here, and only the won hand's cell refreshes its lock.
  for (Item* cell : listItem)
    if (cell && won && cell->id == won->id) cell->CheckUnlock();
  // The hand first, then the note: see unfinishedDrawKey.
  gm->SaveH();
  PlayerPrefs::DeleteKey(unfinishedDrawKey);
  co_await Wait(2.0f);

  Shown(effectXSMB, false);
  // Buttons come back two seconds after the hand is stored, so another buy cannot overlap this
  // draw.
  SetButtons(true);
}

void PopupShop::OpenViewBuy(int id) {
  GameManager* gm = GameManager::ins;
  // Kept for Btn_Wear, and set even if the name or picture cannot be shown. It is a position in
  // listHand, not a hand's id.
  viewId = id;
  if (viewName && gm && id >= 0 && id < static_cast<int>(gm->listHand.size()) && gm->listHand[id])
    viewName->text = gm->listHand[id]->name;
  if (viewImage && gm && id >= 0 && id < static_cast<int>(gm->listSpriteHand.size())) {
    viewImage->sprite = gm->listSpriteHand[id];
    // At the picture's own size.
    if (UiImage* picture = UiTextures::Instance().Get(viewImage->sprite))
      if (auto* r = viewImage->GetComponent<RectTransform>())
        r->sizeDelta = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
  }
  Shown(viewBuy, true);
}

// Closing the panel is all that is needed: the draw itself unlocks and saves the hand.
void PopupShop::Btn_Claim() {
  PlayClick();
  Shown(viewBuy, false);
}

void PopupShop::Btn_Wear() {
  PlayClick();
  Shown(viewBuy, false);
  GameManager* gm = GameManager::ins;
  if (!gm || viewId < 0 || viewId >= static_cast<int>(gm->listHand.size()) || !gm->listHand[viewId]) return;
  // Only an owned hand is worn, as a tap on its cell would.
  if (!gm->listHand[viewId]->unlock) return;
  // The position is turned into the hand's own id, which is what the cells are compared with.
  idSelect = gm->listHand[viewId]->id;
  CheckSelect();
}

void PopupShop::Btn_Ads() {
  PlayClick();
  if (!ManagerAds::Ins) return;
  // The screen is looked up when the answer comes, a frame or more later.
  ManagerAds::Ins->ShowRewardedVideo("addmoney_shop", [](bool rewarded) {
    // An advertisement that earned nothing pays nothing and uses up none of the day's views.
    if (!rewarded) return;
    if (GameController* gc = GameController::ins) {
      gc->UpdateMoney(adsReward);
      gc->money = adsReward;
    }
    if (GameManager* gm = GameManager::ins) {
      gm->countWatchAds -= 1;
      PlayerPrefs::SetInt("countads", gm->countWatchAds);
    }
    if (PopupShop::ins) PopupShop::ins->ShowCountAds();
  });
}

void PopupShop::Btn_Back() {
  PlayClick();
  if (!PopupManager::ins) return;
  if (PopupManager::ins->home) PopupManager::ins->home->Show(true);
  PopupManager::ins->ShowPopup(MenuPopup::Close);
}

Routine PopupShop::NhapNhay() {
  Image* image = btnBuy ? btnBuy->GetComponent<Image>() : nullptr;
  // Two rounds of red and white at 0.1 s each take 0.4 s and end on white. Without an Image the
  // waits still run.
  for (int blink = 0; blink < 2; ++blink) {
    if (image) image->color = Color{1, 0, 0, 1};
    co_await Wait(0.1f);
    if (image) image->color = Color{1, 1, 1, 1};
    co_await Wait(0.1f);
  }
}

}  // namespace fl
