// The hand shop: one cell per hand; a tap on an owned hand equips it. Money hands
// are won only by the random buy, whose price grows by 200 with every money hand
// owned and whose draw (`xsmb`) jumps a highlight frame between the locked money
// hands, slowing down, before one is unlocked and presented. Progress hands show
// the gauge that winning levels fills. A rewarded advertisement gives 100 money,
// five times a day.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/flow/ControlUI.h"
#include "platform/seq/Sequence.h"

namespace fl {

class Button;
class Image;
class Item;
class RectTransform;
class ScrollRect;
class Text;

class PopupShop : public ControlUI {
 public:
  static inline PopupShop* ins = nullptr;

  std::vector<Item*> listItem;              // one cell per hand, in listHand order; scene data
  std::vector<GameObject*> listItemShow;    // one preview per hand; only the selected one shows; scene data
  int32_t idSelect = 0;                     // id of the selected (equipped) hand
  float cost = 100;                         // money: the random buy's price
  ScrollRect* sr = nullptr;                 // the tabs' scroll view; scene data
  std::array<GameObject*, 2> select{};      // the tab markers; scene data
  std::array<Text*, 2> text{};              // the tab labels; scene data
  std::array<GameObject*, 2> content{};     // the tab contents, tab 0 the hand grid; scene data
  std::vector<int32_t> listIDLockHand;      // positions in listHandNormal of the locked money hands
  RectTransform* ct = nullptr;              // the hand grid's content, back at (0, 0) at every opening; scene data
  RectTransform* viewPort = nullptr;        // the scroll view's viewport; scene data
  GameObject* btnBuy = nullptr;             // the random buy's object (its button is off during the draw); scene data
  Button* buyRandom = nullptr;              // the random-buy button; scene data
  Button* btn_Ads = nullptr;                // the advertisement button, shown on tab 0 only; scene data
  Text* txtCost = nullptr;                  // the random buy's price; scene data
  Button* ads = nullptr;                    // disabled when no advertisement view is left today; scene data
  Text* txtCountAds = nullptr;              // views left today, "N/5"; scene data
  GameObject* effectXSMB = nullptr;         // the draw's highlight frame; scene data
  float time = 0.1f;                        // seconds: the draw's current step
  GameObject* btnBack = nullptr;            // the back button's object (off during the draw); scene data
  GameObject* viewBuy = nullptr;            // the panel presenting a won hand; scene data
  Image* viewImage = nullptr;               // the hand picture on that panel; scene data
  Text* viewName = nullptr;                 // the hand's name on that panel; scene data
  int32_t viewId = -1;                      // position of the hand the panel presents; -1 before any
  GameObject* noMoney = nullptr;            // the "Not enough coins" note over the random buy; scene data
  std::vector<int> spriteHand;              // hand pictures the logic does not use; scene data

  static constexpr float priceBase = 100;   // the first money hand bought
  static constexpr float priceStep = 200;   // added for every money hand owned
  static constexpr float adsReward = 100;   // money for one advertisement
  static constexpr int jumps = 30;          // highlight jumps of a draw
  static constexpr float noMoneyShown = 1.5f;  // seconds the "Not enough coins" note stays up
  static constexpr float tabBottom[2] = {180, 40};  // the viewport's bottom offset per tab
  // Stored with the charge, in the same write, while a paid draw has not yet stored
  // its hand: the price. The draw's hand reaches the save file before the note is
  // cleared, so a game that ends between the two leaves the note beside a save
  // holding the hand; the price tells the two apart (GameManager), since it counts
  // the money hands owned when it was paid.
  static constexpr const char* unfinishedDrawKey = "shopDrawUnfinished";

  // The random buy's price with `ownedMoneyHands` money hands owned.
  static float DrawPrice(size_t ownedMoneyHands) { return priceBase + priceStep * static_cast<float>(ownedMoneyHands); }

  void Awake() override;
  void OnDestroy() override;

  // Showing runs the opening steps: selection, sound, counters, cells, price, tab 0.
  void Show(bool value) override;
  void BtnChangeShop(int value);
  void CheckUnlock();
  void CheckSelect();
  void BuyRandom();
  Routine xsmb();
  void OpenViewBuy(int id);
  void Btn_Claim();
  // The panel's offer to wear the won hand at once: it becomes the selection.
  void Btn_Wear();
  void Btn_Ads();
  void Btn_Back();
  // Blinks the random-buy button red and white; nothing in the game starts it.
  Routine NhapNhay();

 private:
  void ShowCountAds();
  void NotEnoughMoney();
  void MoveEffectTo(int cell);
  void SetButtons(bool interactable);
};

}  // namespace fl
