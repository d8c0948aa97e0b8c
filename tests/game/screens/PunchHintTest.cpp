// The first-run punch hint on the whole game: on level 1 it points at the nearest
// enemy in reach while play goes on, a punch that lands ends it for good (stored),
// and it never shows on another level or once learnt.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameInPlayFixture.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/screens/PunchHint.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

class PunchHintTest : public GameInPlayFixture {
 protected:
  PunchHint* hint() const { return game.canvas->GetComponentInChildren<PunchHint>(true); }
  bool Showing() const { return hint()->pointer->activeInHierarchy(); }
  // The player's tap on the enemy's body, a press and its release, as a finger does it.
  void TapOn(const Enemy& e) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(e.mainCol->bounds().center);
    const Vector2 at = ScreenToCanvas({s.x, s.y});
    engine->script.Add({engine->frame() + 1, InputScript::Event::Down, at, {}});
    engine->script.Add({engine->frame() + 3, InputScript::Event::Up, at, {}});
  }
};

TEST_F(PunchHintTest, PointsAtTheNearestEnemyInReachUntilAPunchLandsThenNeverAgain) {
  ASSERT_EQ(CreateaMaps::ins->level, 1);
  Frames(1);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(hint()->pointer->GetComponentInChildren<Text>()->text, "Tap an enemy to punch");
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);  // nothing waits for it
  Enemy* target = hint()->target;
  ASSERT_NE(target, nullptr);
  const float z = player->transform->position().z;
  const float d = target->transform->position().z - z;
  EXPECT_LT(std::fabs(d), player->rangeAttack);
  for (const Enemy* e : CreateaMaps::ins->listEnemy) {  // none nearer ahead
    if (e->gameObject->activeInHierarchy() && e->transform->position().z - z >= 0) {
      EXPECT_GE(std::fabs(e->transform->position().z - z), std::fabs(d) - 1e-3f);
    }
  }
  // The fingertip (the rect's top centre) is on the enemy, give or take its bob.
  const Vector3 aim = Camera::main()->WorldToScreenPoint(target->mainCol->bounds().center);
  const Rect r = hint()->pointer->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.center().x, aim.x, 2);
  EXPECT_LT(r.yMax(), aim.y + 60);
  EXPECT_GT(r.yMax(), aim.y - 60);

  TapOn(*target);
  for (int i = 0; i < 90 && !hint()->learnt; ++i) Frames(1);
  ASSERT_TRUE(hint()->learnt) << "the punch did not land";
  EXPECT_LT(target->Healt, target->baseHealt);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(PlayerPrefs::GetInt(PunchHint::storedKey, 0), 1);
  EXPECT_EQ(sink.RecordsOf("hint").size(), 1u);

  // A new start of level 1 from the same stored settings: no hint.
  engine.reset();
  StartPlaying();
  Frames(30);
  EXPECT_TRUE(hint()->learnt);
  EXPECT_FALSE(Showing());
}

class PunchHintOnLevelTwo : public PunchHintTest {
 public:
  void SetUp() override {
    storedLevel = 2;
    StartPlaying();
  }
};

TEST_F(PunchHintOnLevelTwo, NeverShows) {
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    ASSERT_FALSE(Showing());
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PunchHint::storedKey, 0), 0);
}

}  // namespace
}  // namespace fl
