// The play HUD reads at a glance: the money change shown at a win sits clear of the
// key slots, and a long level number keeps a readable size in its badge.
#include "game/GameInPlayFixture.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

using HudLayout = GameInPlayFixture;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudLayout, TheMoneyWonSitsClearOfTheKeySlots) {
  GameController::ins->UpdateMoney(50);
  Frames(1);
  GameObject* change = GameController::ins->addMoney;
  ASSERT_TRUE(change && change->activeInHierarchy());
  const Rect label = change->GetComponent<RectTransform>()->screenRect();
  ASSERT_FALSE(UI_ProcessMoveMap::ins->keyActive.empty());
  for (GameObject* key : UI_ProcessMoveMap::ins->keyActive)
    EXPECT_FALSE(Overlap(label, key->GetComponent<RectTransform>()->screenRect()));
  // Nor over the bar itself.
  EXPECT_FALSE(Overlap(label, UI_ProcessMoveMap::ins->GetComponent<RectTransform>()->screenRect()));
}

TEST_F(HudLayout, ALongLevelNumberKeepsAReadableSize) {
  for (int level : {7, 123, 123456789}) {
    SCOPED_TRACE(level);
    CreateaMaps::ins->level = level;
    UI_ProcessMoveMap::ins->UpdateLevel();
    Frames(2);
    Text* label = UI_ProcessMoveMap::ins->level;
    ASSERT_EQ(label->text, std::to_string(level));
    const Rect box = label->GetComponent<RectTransform>()->rect();
    // The digits fit the badge at no less than 24 canvas units.
    EXPECT_GE(box.width, label->preferredWidth() * 24 / label->fontSize);
    const float fitted = std::min(label->fontSize, label->fontSize * box.width / label->preferredWidth());
    EXPECT_GE(fitted, 24.0f);
  }
}

}  // namespace
}  // namespace fl
