// The feel of a blow on real figures: a landed punch flashes the figure and shows
// its spark where the fist met the zone; a kill and a punched-back shot jolt the
// view without cutting a heavier shake short, and a kill buzzes briefly when
// vibration is on.
#include "FightFixture.h"
#include "game/player/HitFeedback.h"
#include "game/player/ShakeCamera.h"
#include "game/player/VirtualCamera.h"
#include "platform/render/HitFlash.h"
#include "platform/storage/SettingsStore.h"

namespace fl {
namespace {

class HitFeedbackTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    GameObject* rig = engine.scene.CreateGameObject("rig");
    rig->AddComponent<VirtualCamera>();
    shake = rig->AddComponent<ShakeCamera>();
    engine.RunFrames(1);
    log.Clear();
  }
  float Gain() const { return shake->cam->noise.amplitudeGain; }
  // A punch that grazes the front face of the enemy's body zone.
  Vector3 PunchFront(Enemy& e) {
    const Bounds zone = Zone(e, HitEnemy::BodyPart::than)->GetComponent<Collider>()->bounds();
    const Vector3 at = zone.center - Vector3{0, 0, zone.extents.z};  // the fist's box half in
    Punch(at);
    return at;
  }
  ShakeCamera* shake = nullptr;
};

TEST_F(HitFeedbackTest, ALandedPunchFlashesTheFigureAndSparksWhereTheFistMetIt) {
  auto* e = SpawnEnemy("Enemy_Bandit", {0, 0, 50});
  e->Healt = 100;  // it takes the blow and stands
  const Bounds zone = Zone(*e, HitEnemy::BodyPart::than)->GetComponent<Collider>()->bounds();
  const Vector3 at = PunchFront(*e);
  ASSERT_EQ(e->Healt, 98);
  EXPECT_TRUE(e->GetComponent<HitFlash>()->flashing());
  // The spark is inside both boxes, at the zone's front face, not at its centre.
  Transform* spark = nullptr;
  for (int i = 0; i < pools->effectPool->Count(); ++i)
    if (Transform* t = pools->effectPool->At(i); t->gameObject->name.rfind("Effect_Hit", 0) == 0) spark = t;
  ASSERT_NE(spark, nullptr);
  EXPECT_LT(std::fabs(spark->position().z - (at.z + 0.1f)), 0.15f) << "halfway into the overlap";
  EXPECT_GT(Vec3::Distance(spark->position(), zone.center), zone.extents.z * 0.5f);
  EXPECT_FLOAT_EQ(Gain(), 0) << "a blow that does not kill does not shake";
  EXPECT_EQ(log.Count("vibrate 40 ms"), 0);
  Seconds(0.2f);
  EXPECT_FALSE(e->GetComponent<HitFlash>()->flashing());
}

TEST_F(HitFeedbackTest, AKillAndAPunchedShotJoltTheViewAndOnlyAKillBuzzes) {
  auto* e = SpawnEnemy("Enemy_Bandit", {0, 0, 50});
  PunchFront(*e);
  ASSERT_TRUE(e->isDead);
  EXPECT_FLOAT_EQ(Gain(), HitFeedback::joltGain);
  EXPECT_EQ(log.Count("vibrate 40 ms"), 1);
  Seconds(HitFeedback::joltTime + 0.05f);
  EXPECT_FLOAT_EQ(Gain(), 0) << "a knock, over in a blink";

  // Vibration off: the jolt without the buzz.
  PlayerPrefs::SetInt("vibrate", 0);
  PunchFront(*SpawnEnemy("Enemy_Bandit", {10, 0, 80}));
  EXPECT_FLOAT_EQ(Gain(), HitFeedback::joltGain);
  EXPECT_EQ(log.Count("vibrate 40 ms"), 1);
  Seconds(0.5f);

  // A boss's blow is running: a kill leaves it as it is.
  shake->Shake(5, 1);
  PunchFront(*SpawnEnemy("Enemy_Bandit", {-10, 0, 110}));
  EXPECT_FLOAT_EQ(Gain(), 5);
  EXPECT_GT(shake->timeShake, 0.9f);
  Seconds(1.1f);

  // A shot punched back jolts the view, and buzzes nothing.
  Bullet* shot = SpawnBullet("Bullet_Alien", {0, 3, 30});
  Punch(shot->transform->position());
  ASSERT_TRUE(shot->counter);
  EXPECT_FLOAT_EQ(Gain(), HitFeedback::joltGain);
  EXPECT_EQ(log.Count("vibrate 40 ms"), 1);
}

}  // namespace
}  // namespace fl
