// The tap attack on the whole game scene: how far the tapped zone is decides the
// punch's speed, the fist goes out to 4.3 left of and 6 below the zone's object and
// back, the hit box is live for a quarter of a second; taps that must not punch.
#include <cmath>

#include "FightFixture.h"
#include "game/enemies/Bullet.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "platform/anim/Animator.h"
#include "platform/pool/Pool.h"
#include "platform/ui/RectTransform.h"

namespace fl {
namespace {

class PlayerAttack : public FightFixture {
 public:
  void SetUp() override {
    FightFixture::SetUp();
    // Nothing of the level stands between the camera and the zones the cases place.
    ManagerPool::ins->enemyPool->DespawnAll();
    ManagerPool::ins->trapPool->DespawnAll();
    CreateaMaps::ins->listEnemy.clear();
    engine->RunFrames(1);
    sink.Clear();
  }
};

TEST(PlayerAttackBands, EqualTimeFollowsTheSignedDistance) {
  struct Case {
    float d, previous, expected;
  };
  const Case cases[] = {{-50, 3, 8}, {0, 3, 8}, {29.9f, 3, 8}, {30, 8, 6}, {59.9f, 8, 6}, {60, 8, 4},
                        {89.9f, 8, 4}, {90, 6, 6}, {90, 4, 4}, {90.1f, 8, 3}, {130, 8, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Player::EqualTimeFor(c.d, c.previous), c.expected) << "d " << c.d << " previous " << c.previous;
}

TEST_F(PlayerAttack, ThePunchGoesOutAndBackInTheTimeItsDistanceGives) {
  struct Case {
    float d;          // the zone's object along z from the player
    float boxAhead;   // the zone's box ahead of its object (a target behind stays in view)
    float equalTime;
    bool punches;
  };
  const Case cases[] = {{25, 0, 8, true}, {75, 0, 4, true}, {130, 0, 3, false}, {-10, 30, 8, true}};
  constexpr float dt = 0.001f;  // fine frames, so times read to a millisecond
  for (const Case& c : cases) {
    SCOPED_TRACE("d " + std::to_string(c.d));
    const Vector3 me = player->transform->position();
    GameObject* zone = Zone({me.x, 3, me.z + c.d}, {0, 0, c.boxAhead});
    Transform* fist = player->boxTrai->transform;
    const Vector3 rest = player->posTayTrai->position();
    player->equalTime = 1;  // a value no band gives, so the case's band shows
    sink.Clear();
    Tap(ScreenOf(zone->transform->position() + Vector3{0, 0, c.boxAhead}), 2, dt);
    ASSERT_EQ(player->hitInfo.transform, zone->transform);
    EXPECT_EQ(player->equalTime, c.equalTime);
    const float start = Time::time;
    if (!c.punches) {
      Frames(300, dt);
      EXPECT_FALSE(player->isAtkTrai);
      EXPECT_EQ(PunchSounds(), 0);
      EXPECT_LT(Vec3::Distance(fist->position(), rest), 1e-3f);
    } else {
      const Vector3 target = zone->transform->position() - Vector3{4.3f, 6, 0};
      EXPECT_LT(Vec3::Distance(player->posAtk, target), 1e-4f);
      EXPECT_TRUE(player->isAtkTrai);
      EXPECT_TRUE(LeftBox()->enabled());
      float arrived = -1, back = -1, off = -1;
      for (int i = 0; i < 1000 && (back < 0 || off < 0); ++i) {
        Frames(1, dt);
        if (arrived < 0 && Vec3::Distance(fist->position(), target) < 1e-3f) arrived = Time::time;
        if (arrived >= 0 && back < 0 && Vec3::Distance(fist->position(), rest) < 1e-3f) back = Time::time;
        if (off < 0 && !LeftBox()->enabled()) off = Time::time;
      }
      const float out = 0.567f / c.equalTime;
      EXPECT_NEAR(arrived - start, out, 0.003f);
      EXPECT_NEAR(back - arrived, 2 * out, 0.003f);
      EXPECT_NEAR(off - start, 0.25f, 0.003f);
      EXPECT_FALSE(player->isAtkTrai);
      EXPECT_EQ(PunchSounds(), 1);
    }
    Destroy(zone);
    Frames(1);
  }
}

// A far punch carries the hit box about 10 units a physics step, more than a shot
// and the box are across together: every shot on its way is still punched, once.
TEST_F(PlayerAttack, AFastPunchPunchesEveryShotOnItsWayOnce) {
  const Vector3 me = player->transform->position();
  GameObject* zone = Zone({me.x, 3, me.z + 75});
  const Vector3 from = LeftBox()->transform->position();
  const Vector3 to = zone->transform->position();
  Tap(ScreenOf(to));
  ASSERT_EQ(player->equalTime, 4);
  sink.Clear();
  std::vector<Bullet*> shots;
  for (float k = 0.3f; k < 0.95f; k += 0.1f) {
    Transform* t = ManagerPool::ins->bulletPool->Spawn(*engine->scene.templates.Find("Bullet_Alien"),
                                                      Vec3::Lerp(from, to, k), Quat::identity);
    shots.push_back(t->GetComponent<Bullet>());
    shots.back()->OnStart();
  }
  Run(0.2f);
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_TRUE(shots[i]->counter) << "shot " << i;
  EXPECT_EQ(sink.RecordsOf("deflect").size(), shots.size());
  Destroy(zone);
}

TEST_F(PlayerAttack, ATapOnNothingSwingsInPlaceWithALiveHitBox) {
  Transform* fist = player->boxTrai->transform;
  const Vector3 rest = fist->position();
  Tap({Input::screenWidth() * 0.5f, Input::screenHeight() * 0.95f});  // the sky
  EXPECT_EQ(player->hitInfo.collider, nullptr);
  EXPECT_EQ(PunchSounds(), 1);
  EXPECT_TRUE(player->isAtkTrai);
  EXPECT_TRUE(LeftBox()->enabled());
  EXPECT_EQ(player->boxTrai->GetComponent<Animator>()->currentState(), "attack2");
  EXPECT_EQ(player->boxTrai->GetComponent<Animator>()->GetFloat("attack2"), 1);
  Run(0.3f);
  EXPECT_FALSE(LeftBox()->enabled());
  EXPECT_FALSE(player->isAtkTrai);
  EXPECT_LT(Vec3::Distance(fist->position(), rest), 1e-4f);
}

TEST_F(PlayerAttack, APunchThatMeetsNothingOrFallsShortShowsAWhiff) {
  struct Case {
    const char* name;
    float d;            // the zone ahead of the player; 0 taps the sky
    bool dodges;        // the zone is gone before the fist arrives
    int whiffs;
    float whiffAhead;   // where along z (from the player) the whiff shows
    bool atOnce;        // shown with the tap, not when the punch's live time ends
  };
  const Case cases[] = {{"a landed punch", 25, false, 0, 0, false},
                        {"a target that moved away", 25, true, 1, 25, false},
                        {"a target out of reach", 130, false, 1, 120, true},
                        {"a swing at nothing", 0, false, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 me = player->transform->position();
    GameObject* zone = Zone({me.x, 3, me.z + (c.d > 0 ? c.d : 60)});
    sink.Clear();
    Tap(c.d > 0 ? ScreenOf(zone->transform->position()) : Vector2{Input::screenWidth() * 0.5f, Input::screenHeight() * 0.95f});
    if (c.dodges) zone->SetActive(false);
    EXPECT_EQ(sink.RecordsOf("whiff").size(), c.atOnce ? 1u : 0u);
    Run(0.4f);
    const auto whiffs = sink.RecordsOf("whiff");
    ASSERT_EQ(whiffs.size(), static_cast<size_t>(c.whiffs));
    if (c.whiffs > 0) {
      EXPECT_NEAR(whiffs[0].fields["position"][2].get<float>() - me.z, c.whiffAhead, 0.5f);
    }
    Destroy(zone);
    Frames(1);
  }
}

TEST_F(PlayerAttack, TapsThatMustNotPunch) {
  struct Case {
    const char* name;
    void (*prepare)(PlayerAttack&);
    bool rayCast;  // the tap still casts its ray (and sets equalTime)
  };
  const Case cases[] = {
      {"during a punch", [](PlayerAttack& t) { t.Tap(t.ScreenOf(t.player->transform->position() + Vector3{0, 3, 25})); },
       true},
      {"while dead", [](PlayerAttack& t) { t.player->isDead = true; }, false},
      {"in Wait", [](PlayerAttack&) { GameController::ins->gs = GameStage::Wait; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Zone(player->transform->position() + Vector3{0, 3, 25});
    c.prepare(*this);
    sink.Clear();
    player->equalTime = 1;
    Tap(ScreenOf(zone->transform->position() + Vector3{0, 0, 0}));
    EXPECT_EQ(PunchSounds(), 0);
    EXPECT_EQ(sink.RecordsOf("punch").size(), 0u);
    EXPECT_EQ(sink.RecordsOf("tap").size(), c.rayCast ? 1u : 0u);
    EXPECT_EQ(player->equalTime, c.rayCast ? 8 : 1);
    Run(0.6f);
    player->isDead = false;
    GameController::ins->gs = GameStage::Play;
    Destroy(zone);
    Frames(1);
  }
}

TEST_F(PlayerAttack, AReleaseThatEndsAButtonPressIsTheButtons) {
  // The in-play home button: its release clicks it and must not punch.
  ASSERT_TRUE(GameController::ins->btnHome->activeInHierarchy());
  const Vector2 button = GameController::ins->btnHome->GetComponent<RectTransform>()->screenRect().center();
  Tap(button);
  EXPECT_EQ(sink.RecordsOf("tap").size(), 0u);
  EXPECT_EQ(PunchSounds(), 0);
  EXPECT_FALSE(player->isAtkTrai);
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);  // the click went home
}

TEST_F(PlayerAttack, TheEquippedHandHasTheFistsTheAttackUses) {
  ASSERT_NE(player->hand, nullptr);
  Transform* hand = player->hand->transform;
  EXPECT_EQ(hand->parent(), player->transform);
  struct Side {
    GameObject* arm;
    GameObject* hitBox;
    int child;
    Transform* rest;
  };
  for (const Side& s : {Side{player->boxTrai, player->hitBoxTrai, 0, player->posTayTrai},
                        Side{player->boxPhai, player->hitBoxPhai, 1, player->posTayPhai}}) {
    SCOPED_TRACE(s.child);
    ASSERT_NE(s.arm, nullptr);
    EXPECT_EQ(hand->GetChild(s.child)->gameObject, s.arm);
    ASSERT_NE(s.hitBox, nullptr);
    EXPECT_EQ(s.hitBox->tag, "NamDam");
    EXPECT_EQ(s.hitBox->layer, Layers::Fist);
    auto* box = s.hitBox->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->enabled());
    auto* animator = s.arm->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("attack2"));
    // Moving the root to posAtk puts the hit box on the zone's object.
    EXPECT_LT(Vec3::Distance(s.hitBox->transform->position() - s.arm->transform->position(), Player::fistOffset), 1e-4f);
    EXPECT_LT(Vec3::Distance(s.arm->transform->position(), s.rest->position()), 1e-4f);
    // At rest the glove shows in the lower half of the play view.
    const Vector2 p = ScreenOf(s.hitBox->transform->position());
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, Input::screenWidth());
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, Input::screenHeight() * 0.5f);
  }
}

}  // namespace
}  // namespace fl
