// The traps on the whole game scene: when each kind acts, what a punch does to it,
// the sound setting, the explosive's chain, the log pile and the sand storm.
#include <algorithm>
#include <cmath>

#include "TrapFixture.h"
#include "game/flow/ControlUI.h"
#include "game/flow/PopupManager.h"
#include "game/traps/Trap_BienBao.h"
#include "game/traps/Trap_CocThuyTinh.h"
#include "game/traps/Trap_DaLan.h"
#include "game/traps/Trap_DongGo.h"
#include "game/traps/Trap_Droid.h"
#include "game/traps/Trap_SandStom.h"
#include "game/traps/Trap_TenLua.h"
#include "game/traps/Trap_ThuocNo.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"

namespace fl {
namespace {

using Traps = TrapFixture;

// Distance is measured in 3-D from the sign's origin to the player's.
TEST_F(Traps, RoadSignSwingsDownOnceInsideTwenty) {
  struct Case {
    float distance;
    bool swings;
  };
  for (const Case c : {Case{20.0f, false}, Case{19.9f, true}}) {
    SCOPED_TRACE(c.distance);
    sink.Clear();
    auto* sign = Place<Trap_BienBao>("Trap_BienBao", Ahead(c.distance));
    Run(1.5f);
    EXPECT_NEAR(sign->distance, c.distance, 1e-4f) << "the case sits on the edge";
    EXPECT_EQ(sign->isActive, c.swings);
    EXPECT_EQ(Sounds("jump"), c.swings ? 1 : 0);
    const Vector3 e = sign->transform->eulerAngles();
    const Vector3 down = Quat::EulerAngles(Quat::Euler(-90, 0, 0));
    EXPECT_NEAR(Vec3::Distance(e, c.swings ? down : Vec3::zero), 0, 1.0f) << e.x << " " << e.y << " " << e.z;
    ManagerPool::ins->trapPool->Despawn(sign->transform);
  }
}

// Idle at 80 or farther (no tweens, forced still), rolling in from nearer.
TEST_F(Traps, RollingStoneLiesStillAtEightyAndRollsInsideIt) {
  struct Case {
    float distance;
    bool rolls;
  };
  for (const Case c : {Case{80.5f, false}, Case{80.0f, false}, Case{79.0f, true}}) {
    SCOPED_TRACE(c.distance);
    auto* stone = Place<Trap_DaLan>("Trap_DaLan", Ahead(c.distance));
    const Vector3 start = stone->transform->position();
    for (int i = 0; i < 10; ++i) {
      stone->rb->velocity = {3, 0, -4};  // a knock between frames
      stone->rb->angularVelocity = {1, 0, 0};
      Frames(1);
      if (!c.rolls) {
        EXPECT_EQ(stone->rb->velocity, Vec3::zero);
        EXPECT_EQ(stone->rb->angularVelocity, Vec3::zero);
      }
    }
    const float moved = Vec3::Distance(stone->transform->position(), start);
    EXPECT_EQ(moved > 1, c.rolls) << moved;
    EXPECT_EQ(stone->au->isPlaying(), c.rolls);
    ManagerPool::ins->trapPool->Despawn(stone->transform);
  }
}

// The trap's own source follows the stored setting each time the pool hands it out.
TEST_F(Traps, OwnSourcesFollowTheSoundSetting) {
  struct Case {
    const char* name;
    bool mutes;  // the glass cup mutes, the others set the volume
  };
  const Case cases[] = {{"Trap_TenLua", false}, {"Trap_Droid", false}, {"Trap_DaLan", false},
                        {"Trap_ThuocNo", false}, {"Trap_CocThuyTinh", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int sound : {0, 1}) {
      PlayerPrefs::SetInt("sound", sound);
      Trap* trap = Place(c.name, Ahead(200));
      auto* au = trap->GetComponent<AudioSource>();
      ASSERT_NE(au, nullptr);
      if (c.mutes) {
        EXPECT_EQ(au->mute, sound == 0);
      } else {
        EXPECT_EQ(au->volume, sound ? 1.0f : 0.0f);
      }
      ManagerPool::ins->trapPool->Despawn(trap->transform);
    }
  }
}

// A trap's loop is heard from where the trap stands: faint far ahead, full close by.
TEST_F(Traps, LoopsAreHeardFromWhereTheTrapStands) {
  auto* silent = dynamic_cast<SilentAudioBackend*>(&engine->scene.System<AudioSystem>().backend());
  ASSERT_NE(silent, nullptr);
  Trap* cup = Place("Trap_CocThuyTinh", Ahead(200));
  auto* au = cup->GetComponent<AudioSource>();
  ASSERT_NE(au, nullptr);
  au->Play();
  Frames(2);
  const float far = silent->Loudness(cup->gameObject->name);
  cup->transform->SetPosition(Ahead(8));
  Frames(2);
  const float near = silent->Loudness(cup->gameObject->name);
  EXPECT_GT(far, 0.0f);
  EXPECT_LT(far, 0.1f * near) << far << " " << near;
  EXPECT_GT(near, 0.3f);
}

// A trap's loop is made when a device first plays it: a headless run, which plays
// on silent voices, never spends the time; made, it is one second of sound.
TEST_F(Traps, LoopsAreMadeOnlyWhenADeviceNeedsThem) {
  for (const char* name : {"Trap_TenLua", "Trap_Droid", "Trap_DaLan", "Trap_ThuocNo", "Trap_CocThuyTinh"}) {
    SCOPED_TRACE(name);
    Trap* trap = Place(name, Ahead(30));
    auto* au = trap->GetComponent<AudioSource>();
    ASSERT_NE(au, nullptr);
    ASSERT_NE(au->clip, nullptr);
    au->Play();
    Frames(2);
    EXPECT_TRUE(au->isPlaying());
    EXPECT_FALSE(au->clip->samplesMade());
    EXPECT_EQ(au->clip->samplesCount(), au->clip->sampleRate());
    const std::vector<float>& samples = au->clip->samples();
    ASSERT_EQ(static_cast<int>(samples.size()), au->clip->samplesCount());
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    ManagerPool::ins->trapPool->Despawn(trap->transform);
  }
}

// What a punch does to each kind: taken back or left, the effect, the sounds.
TEST_F(Traps, PunchOutcomeOfEachKind) {
  using Member = const Template* ManagerPool::*;
  struct Case {
    const char* name;
    bool removed;
    Member effect;
    std::vector<std::pair<const char*, int>> sounds;
    int totalSounds;
  };
  const Case cases[] = {
      {"Trap_BienBao", false, &ManagerPool::smokeEffect, {}, 0},
      {"Trap_CocThuyTinh", false, &ManagerPool::smokeEffect, {{"GLASSBREA", 1}}, 1},
      {"Trap_DaLan", true, &ManagerPool::daVo, {{"stonebreak", 1}}, 1},
      {"Trap_DaiBac", true, &ManagerPool::boomEffect, {{"bomb", 1}}, 1},
      {"Trap_DongGo", false, &ManagerPool::smokeEffect, {{"woodHit", 3}, {"HitTrap", 1}}, 4},
      {"Trap_Droid", true, &ManagerPool::boomEffect, {{"bomb", 1}}, 1},
      {"Trap_TenLua", true, &ManagerPool::boomEffect, {}, 0},
      {"Trap_ThuocNo", false, &ManagerPool::smokeEffect, {{"HitTrap", 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.Clear();
    Trap* trap = Place(c.name, Ahead(90));
    const Template* effect = ManagerPool::ins->*c.effect;
    const int before = Effects(effect);
    Strike(trap);
    EXPECT_TRUE(trap->isDead);
    EXPECT_EQ(Spawned(trap), !c.removed);
    EXPECT_EQ(Effects(effect), before + 1);
    for (const auto& [name, count] : c.sounds) EXPECT_EQ(Sounds(name), count) << name;
    EXPECT_EQ(AllSounds(), c.totalSounds);
    if (Spawned(trap)) ManagerPool::ins->trapPool->Despawn(trap->transform);
  }
}

// The body contact: an armed trap kills and goes back; a punched one is harmless.
// One game per case: a death hands the scene to the death sequence.
struct ContactCase {
  const char* name;
  bool punched;
  bool kills;
};
class TrapContact : public TrapFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(TrapContact, OnlyAnArmedTrapKills) {
  const ContactCase c = GetParam();
  Trap* trap = Place(c.name, Ahead(150));
  if (c.punched) Strike(trap);
  trap->transform->SetPosition(player->transform->position());
  Frames(3);
  EXPECT_EQ(player->isDead, c.kills);
  if (c.kills) {
    EXPECT_FALSE(Spawned(trap)) << "the trap that killed goes back to its pool";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrapContact,
                         ::testing::Values(ContactCase{"Trap_BienBao", false, true},
                                           ContactCase{"Trap_BienBao", true, false},
                                           ContactCase{"Trap_DongGo", false, true},
                                           ContactCase{"Trap_DongGo", true, false},
                                           ContactCase{"Trap_ThuocNo", false, true},
                                           ContactCase{"Trap_CocThuyTinh", true, false}),
                         [](const auto& testCase) {
                           return std::string(testCase.param.name) + (testCase.param.punched ? "Punched" : "Untouched");
                         });

TEST_F(Traps, ExplosiveCaughtInAnotherBlastDetonatesASecondLater) {
  auto* first = Place<Trap_ThuocNo>("Trap_ThuocNo", Ahead(100));
  auto* second = Place<Trap_ThuocNo>("Trap_ThuocNo", Ahead(140));
  Strike(first);  // 5 frames
  ASSERT_TRUE(first->isDead);
  Frames(48);
  // Just before the blast the second one is carried next to where the first flew.
  EXPECT_FALSE(second->isDead);
  second->transform->SetPosition(first->transform->position() + Vector3(2, 0, 0));
  Frames(10);  // the blast goes off at 1 s
  EXPECT_EQ(first->gameObject->tag, "NamDam");
  EXPECT_EQ(first->gameObject->layer, Layers::Fist);
  ASSERT_TRUE(second->isDead);
  EXPECT_EQ(Sounds("bomb"), 1);
  EXPECT_EQ(Sounds("HitTrap"), 2);
  Run(0.5f);
  EXPECT_FALSE(Spawned(first));  // gone half a second after its blast
  EXPECT_TRUE(Spawned(second));
  EXPECT_EQ(second->gameObject->tag, "Trap");
  Run(0.5f);
  EXPECT_EQ(Sounds("bomb"), 2);  // the second blast, a second after it was caught
  EXPECT_EQ(second->gameObject->tag, "NamDam");
  Run(0.6f);
  EXPECT_FALSE(Spawned(second));

  // Handed out again it is an armed, solid crate.
  auto* again = Place<Trap_ThuocNo>("Trap_ThuocNo", Ahead(100));
  EXPECT_FALSE(again->isDead);
  EXPECT_EQ(again->gameObject->tag, "Trap");
  EXPECT_EQ(again->gameObject->layer, Layers::Hittable);
  EXPECT_FALSE(again->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_FALSE(again->GetComponent<SphereCollider>()->enabled());
}

TEST_F(Traps, LogPilePunchedTwiceSoundsOnceAndRestacksOnReuse) {
  auto* pile = Place<Trap_DongGo>("Trap_DongGo", Ahead(90));
  ASSERT_FALSE(pile->listGo.empty());
  ASSERT_EQ(pile->listGo.size(), pile->listPos.size());
  auto* zone = pile->transform->GetChild(0)->GetComponent<BoxCollider>();
  const Vector3 at = pile->transform->position();
  Strike(pile);
  Strike(pile);
  pile->Hit();  // a direct second call is as harmless
  EXPECT_EQ(Sounds("woodHit"), 3);
  EXPECT_EQ(Sounds("HitTrap"), 1);
  EXPECT_FALSE(zone->enabled());
  Run(0.3f);
  for (GameObject* log : pile->listGo) EXPECT_GT(log->transform->position().z, at.z) << "logs tumble up the track";

  pile->OnStart();
  EXPECT_FALSE(pile->isDead);
  EXPECT_TRUE(zone->enabled());
  for (size_t i = 0; i < pile->listGo.size(); ++i) {
    EXPECT_NEAR(Vec3::Distance(pile->listGo[i]->transform->position(), pile->listPos[i]->position()), 0, 1e-3f);
    EXPECT_EQ(pile->listGo[i]->GetComponent<Rigidbody>()->velocity, Vec3::zero);
  }
}

TEST_F(Traps, SandStormDissolvesWhenPunchedAndOpensReviveAtThePlayer) {
  Pool* bullets = ManagerPool::ins->bulletPool;
  auto* storm = Place<Trap_SandStom>("Trap_SandStom", Ahead(60), bullets);
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->transform->localScale, Vector3(5));
  Frames(30);
  EXPECT_LT(storm->transform->position().z, Ahead(60).z) << "it follows the player";
  const int smoke = Effects(ManagerPool::ins->smokeEffect);
  Strike(storm);
  EXPECT_FALSE(Spawned(storm, bullets));
  ASSERT_EQ(Effects(ManagerPool::ins->smokeEffect), smoke + 1);
  Transform* cloud = LastEffect();
  EXPECT_EQ(cloud->localScale, Vector3(10));
  EXPECT_FALSE(player->isDead);
  Run(1.1f);
  EXPECT_FALSE(ManagerPool::ins->effectPool->IsSpawned(cloud)) << "the smoke goes back after its second";

  ControlUI* revive = PopupManager::ins->rv;
  if (!revive) {  // the start-up has no revive screen of its own yet: a plain one stands in
    GameObject* screen = engine->scene.CreateGameObject("reviveScreen");
    revive = PopupManager::ins->rv = screen->AddComponent<ControlUI>();
    screen->SetActive(false);
  }
  EXPECT_FALSE(revive->gameObject->activeSelf());
  storm = Place<Trap_SandStom>("Trap_SandStom", Ahead(8), bullets);
  sink.Clear();
  Run(1.0f);
  EXPECT_TRUE(revive->gameObject->activeSelf());
  EXPECT_FALSE(player->isDead) << "the storm opens the screen without the death sequence";
  EXPECT_FALSE(Spawned(storm, bullets)) << "the revive screen takes back every projectile";
  // The loss is in the trace with its cause, as a death by contact is.
  const auto deaths = sink.RecordsOf("playerDeath");
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].fields.value("cause", std::string()), "storm");
  EXPECT_EQ(deaths[0].fields.value("by", std::string()), "Trap_SandStom");
  EXPECT_EQ(deaths[0].fields.value("idCube", -1), player->idCube);
  EXPECT_NEAR(deaths[0].fields["position"][2].get<float>(), player->transform->position().z, 1e-3f);
  EXPECT_EQ(sink.RecordsOf("death").size(), 1u);
}

}  // namespace
}  // namespace fl
