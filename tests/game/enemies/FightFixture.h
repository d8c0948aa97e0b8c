// A headless fight: the game's real enemy and projectile templates, pools and
// collision matrix, a player with its body trigger, a ground slab and one fist hit
// box that a test moves where it wants to punch.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/Layers.h"
#include "content/audio/AudioContent.h"
#include "content/level/LevelContent.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HitEnemy.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/storage/DataFolder.h"

namespace fl {

// SetUp leaves a started scene in the Play stage with an empty log. A test then spawns through the
// helpers, advances frames and reads the outcome from the objects, the pools and the log.
class FightFixture : public ::testing::Test {
 protected:
  TempDataFolder data;
  Engine engine;
  MemorySink log;
  // Declared after the sink it refers to, so it is destroyed first and never outlives it.
  ScopedSink logScope{log};
  GameController* gc = nullptr;
  Player* player = nullptr;
  ManagerPool* pools = nullptr;
  GameObject* fist = nullptr;
  static constexpr Vector3 away{0, -500, -500};  // where the fist waits between punches

  void SetUp() override {
    Log::SetStderr(false);
    Scene& s = engine.scene;
    Layers::SetupCollisionMatrix(s);
    s.CreateGameObject("GameManager")->AddComponent<GameManager>();
    CreateAudioContent(s);
    {
      BuildScope scope(s);
      GameObject* body = s.CreateGameObject("Player");
      body->tag = "Player";
      body->layer = Layers::PlayerBody;
      player = body->AddComponent<Player>();
      auto* rb = body->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
      auto* box = body->AddComponent<BoxCollider>();
      box->isTrigger = true;
      // Centre 3 and height 6 make the body reach from y = 0 to y = 6, with the player's origin at
      // its feet.
      box->center = {0, 3, 0};
      box->size = {2.5f, 6, 2};
      body->AddComponent<HitPlayer>()->pl = player;
      gc = s.CreateGameObject("GameController")->AddComponent<GameController>();
      gc->player = player;
      gc->cam = s.CreateGameObject("cam");
    }
    pools = CreateLevelContent(s, player).pools;
    GameObject* ground = s.CreateGameObject("ground");
    ground->tag = "Ground";
    ground->layer = Layers::Ground;
    auto* slab = ground->AddComponent<BoxCollider>();
    // Centre -0.5 with thickness 1 puts the walkable surface exactly at y = 0.
    slab->center = {0, -0.5f, 0};
    slab->size = {400, 1, 4000};
    fist = s.CreateGameObject("fist");
    fist->tag = "NamDam";
    fist->layer = Layers::Fist;
    auto* rb = fist->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the fist stays wherever a test puts it.
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* hitBox = fist->AddComponent<BoxCollider>();
    hitBox->isTrigger = true;
    hitBox->size = {0.4f, 0.4f, 0.4f};
    fist->transform->SetPosition(away);
    // Start-up gets one frame before the stage becomes Play, and the log is cleared last, so that
    // sounds counted later belong to the test alone.
    engine.RunFrames(1);
    gc->gs = GameStage::Play;
    log.Clear();
  }
  void TearDown() override { Log::SetStderr(true); }

  // Adding a half rounds to the nearest frame, since the cast cuts off the fraction: 1.6 s gives
  // 96.5, hence 96 frames.
  void Seconds(float s) { engine.RunFrames(static_cast<long>(s * 60 + 0.5f)); }

  template <class T = Enemy>
  T* SpawnEnemy(const std::string& kind, Vector3 at) {
    const Template* t = engine.scene.templates.Find(kind);
    EXPECT_NE(t, nullptr) << kind;
    // Half a turn about y makes the enemy look along -z, towards a player standing at a lower z.
    Transform* o = pools->enemyPool->Spawn(*t, at, Quat::Euler(0, 180, 0));
    auto* e = o->GetComponent<T>();
    // Started by hand, so health and state are ready on return and a test can override fields such
    // as timeAtk before any frame runs.
    e->OnStart();
    return e;
  }
  Bullet* SpawnBullet(const std::string& name, Vector3 at) {
    Transform* o = pools->bulletPool->Spawn(*engine.scene.templates.Find(name), at, Quat::identity);
    // The behaviour may sit on a child, so b->transform is not necessarily the root that the pool
    // tracks.
    auto* b = o->GetComponentInChildren<Bullet>();
    b->OnStart();
    return b;
  }
  // A punch: the fist's hit box, `size` across, appears at `at` for a few physics steps.
  void Punch(Vector3 at, Vector3 size = {0.4f, 0.4f, 0.4f}) {
    // Set on each punch, so a wide one does not carry over to the next.
    fist->GetComponent<BoxCollider>()->size = size;
    fist->transform->SetPosition(at);
    engine.RunFrames(2);
    // No frame runs after this move; the fist's absence takes effect in the next frames a test
    // runs.
    fist->transform->SetPosition(away);
  }
  HitEnemy* Zone(Enemy& e, HitEnemy::BodyPart part) {
    for (HitEnemy* z : e.layerOff)
      if (z->body == part) return z;
    // Callers use the result unchecked, so ask only for a part the enemy has.
    return nullptr;
  }
  int Sounds(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start: "hit" counts "hit1" but not
    // "HitPlayer". The count is a running total, so a second burst reads 2, not 1.
    for (const auto& r : log.RecordsOf("sound"))
      if (r.fields.value("name", "").rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

}  // namespace fl
