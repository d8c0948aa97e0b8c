// The player's body trigger on the whole game scene: what an armed or spent enemy
// body, trap or shot does when it reaches the player, and the finish.
#include "FightFixture.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/traps/Trap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"

namespace fl {
namespace {

class BodyContact : public FightFixture {
 public:
  // The level's first enemy and trap, and a shot from the bullet pool, each ready
  // to be carried onto the player.
  Transform* AnEnemy() {
    for (Enemy* e : CreateaMaps::ins->listEnemy)
      if (e && !e->isDead && e->gameObject->activeInHierarchy()) return e->transform;
    return nullptr;
  }
  Transform* ATrap() {
    Pool* pool = ManagerPool::ins->trapPool;
    for (int i = 0; i < pool->Count(); ++i)
      if (Transform* t = pool->At(i); t && t->GetComponentInChildren<Trap>()) return t;
    return nullptr;
  }
  Transform* AShot() {
    static const Template shot{"TestShot", [](GameObject& g) {
                                 g.tag = "Bullet";
                                 g.layer = Layers::Hittable;
                                 auto* rb = g.AddComponent<Rigidbody>();
                                 rb->isKinematic = true;
                                 auto* box = g.AddComponent<SphereCollider>();
                                 box->isTrigger = true;
                                 g.AddComponent<Bullet>();
                               }};
    Transform* t = ManagerPool::ins->bulletPool->Spawn(shot, {0, -50, 0}, Quat::identity);
    t->GetComponent<Bullet>()->OnStart();
    return t;
  }
  // Onto the player's body, where the next physics step finds the overlap.
  void CarryOntoPlayer(Transform* t) {
    DOKill(t);  // a homing trap's running tweens would carry it back toward where it was
    t->SetPosition(player->transform->position() + Vector3{0, 3, 0});  // clear of the ground
    Frames(3);
  }
};

TEST_F(BodyContact, ArmedThingsKillAndSpentOnesDoNot) {
  struct Case {
    const char* name;
    Transform* (BodyContact::*make)();
    void (*disarm)(Transform*);   // null: armed
    bool wantsPlay;               // false: the stage is Wait at the contact
    bool kills;
    Pool* (*pool)();
  };
  auto enemies = [] { return ManagerPool::ins->enemyPool; };
  auto traps = [] { return ManagerPool::ins->trapPool; };
  auto bullets = [] { return ManagerPool::ins->bulletPool; };
  const Case cases[] = {
      {"armed enemy", &BodyContact::AnEnemy, nullptr, true, true, enemies},
      {"dead enemy", &BodyContact::AnEnemy, [](Transform* t) { t->GetComponent<Enemy>()->isDead = true; }, true, false, enemies},
      {"armed trap", &BodyContact::ATrap, nullptr, true, true, traps},
      {"dead trap", &BodyContact::ATrap, [](Transform* t) { t->GetComponentInChildren<Trap>()->isDead = true; }, true, false, traps},
      {"armed shot", &BodyContact::AShot, nullptr, true, true, bullets},
      {"dead shot", &BodyContact::AShot, [](Transform* t) { t->GetComponent<Bullet>()->isDead = true; }, true, false, bullets},
      {"armed enemy while waiting", &BodyContact::AnEnemy, nullptr, false, false, enemies},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Transform* t = (this->*c.make)();
    ASSERT_NE(t, nullptr);
    if (c.disarm) c.disarm(t);
    if (!c.wantsPlay) GameController::ins->gs = GameStage::Wait;
    CarryOntoPlayer(t);
    EXPECT_EQ(player->isDead, c.kills);
    const auto deaths = sink.RecordsOf("playerDeath");
    ASSERT_EQ(deaths.size(), c.kills ? 1u : 0u);
    if (!c.kills) {
      EXPECT_TRUE(c.pool()->IsSpawned(t));
      continue;
    }
    const std::string cause = deaths[0].fields["cause"];
    EXPECT_TRUE(sink.Contains(cause));  // the log line naming what killed
    EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
    if (cause == "Enemy") {
      EXPECT_TRUE(c.pool()->IsSpawned(t));  // still there for half a second
      Run(0.55f);
      EXPECT_FALSE(c.pool()->IsSpawned(t));
    } else if (cause == "Trap") {
      EXPECT_FALSE(c.pool()->IsSpawned(t));  // at once
    } else {
      EXPECT_EQ(cause, "Bullet");
      Run(0.8f);  // (the revive screen, 1 s after the death, clears every shot)
      EXPECT_TRUE(c.pool()->IsSpawned(t));  // the shot stays
    }
  }
}

TEST_F(BodyContact, TheFinishWinsOnlyOnTheLastSegmentAndOnce) {
  GameObject* finish = engine->scene.CreateGameObject("finish");
  finish->tag = "Respawn";
  finish->layer = Layers::Finish;
  finish->transform->SetPosition({0, -100, 0});
  finish->AddComponent<BoxCollider>()->isTrigger = true;
  const int last = static_cast<int>(CreateaMaps::ins->listCube.size()) - 1;
  ASSERT_GT(last, 0);
  struct Case {
    int idCube;
    size_t wins;
  };
  for (const Case& c : {Case{0, 0}, Case{last - 1, 0}, Case{last, 1}, Case{last, 1}}) {
    SCOPED_TRACE(c.idCube);
    player->idCube = c.idCube;
    finish->transform->SetPosition({0, -100, 0});
    Frames(2);
    CarryOntoPlayer(finish->transform);
    EXPECT_EQ(sink.RecordsOf("win").size(), c.wins);
  }
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
}

}  // namespace
}  // namespace fl
