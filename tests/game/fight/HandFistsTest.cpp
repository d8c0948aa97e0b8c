// Every hand of the table is a pair of fists the attack can use: worn, each one's
// left punch reaches a zone with its own hit box.
#include "game/fight/FightFixture.h"

#include "game/flow/GameManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/Hand.h"
#include "platform/anim/Animator.h"
#include "platform/pool/Pool.h"

namespace fl {
namespace {

// Remembers the objects of the colliders that entered its trigger.
class Struck : public Behaviour {
 public:
  std::vector<GameObject*> by;
  void OnTriggerEnter(Collider& other) override { by.push_back(other.gameObject); }
};

class HandFists : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    ManagerPool::ins->enemyPool->DespawnAll();
    ManagerPool::ins->trapPool->DespawnAll();
    CreateaMaps::ins->listEnemy.clear();
    engine->RunFrames(1);
  }
};

TEST_F(HandFists, EveryHandPunchesWithItsOwnHitBox) {
  const auto& hands = GameManager::ins->listHand;
  ASSERT_GE(hands.size(), 12u);
  for (size_t i = 0; i < hands.size(); ++i) {
    SCOPED_TRACE(hands[i]->name);
    player->EquipListHand(static_cast<int>(i));
    Frames(1);  // the previous pair goes at the frame's end
    ASSERT_EQ(player->hand->name, "Hand_" + std::to_string(i));
    int pairs = 0;  // one pair of fists on the player, whatever was worn before
    for (Transform* c : player->transform->children()) pairs += c->gameObject->name.rfind("Hand_", 0) == 0;
    EXPECT_EQ(pairs, 1);
    ASSERT_NE(player->hitBoxTrai, nullptr);
    EXPECT_TRUE(player->boxTrai->GetComponent<Animator>()->HasState("attack2"));

    const Vector3 me = player->transform->position();
    GameObject* zone = Zone({me.x, 3, me.z + 25});
    auto* struck = zone->AddComponent<Struck>();
    Tap(ScreenOf(zone->transform->position()));
    Run(0.3f);
    EXPECT_NE(std::find(struck->by.begin(), struck->by.end(), player->hitBoxTrai), struck->by.end());
    Destroy(zone);
    Run(0.5f);  // the fist is back at rest
  }
}

}  // namespace
}  // namespace fl
