// Pooled jointed figures on real Bullet: the Bullet objects of an idle figure stay
// in the world, parked, so handing the figure out again adds nothing; an idle one
// touches nothing and is told of nothing, and a handed-out one collides as new.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/pool/Pool.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace fl {
namespace {

constexpr float dt = Time::fixedDeltaTime;

struct EnterLog : Behaviour {
  std::vector<std::string> others;
  void OnTriggerEnter(Collider& other) override { others.push_back(other.gameObject->name); }
};

class PooledFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* ground = scene.CreateGameObject("ground");
    ground->transform->localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    // Three bones stacked and hinged, and a trigger zone on the top one, as the
    // enemies' figures carry their hit zones; kinematic (standing) until let go.
    figure.name = "Figure";
    figure.build = [](GameObject& root) {
      Rigidbody* above = nullptr;
      for (int k = 0; k < 3; ++k) {
        GameObject* bone = root.scene().CreateGameObject("bone" + std::to_string(k), root.transform);
        bone->transform->localPosition = {0, 0.9f * k, 0};
        bone->AddComponent<BoxCollider>()->size = {0.5f, 0.8f, 0.5f};
        auto* body = bone->AddComponent<Rigidbody>();
        body->isKinematic = true;
        if (above) bone->AddComponent<HingeJoint>()->connectedBody = above;
        above = body;
        if (k == 2) {
          GameObject* zone = root.scene().CreateGameObject("zone", bone->transform);
          auto* box = zone->AddComponent<BoxCollider>();
          box->size = {0.8f, 0.8f, 0.8f};
          box->isTrigger = true;
          zone->AddComponent<EnterLog>();
        }
      }
    };
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  GameObject* Gate(Vector3 at) {
    GameObject* gate = scene.CreateGameObject("gate");
    gate->transform->localPosition = at;
    gate->layer = gateLayer;  // rays below look past it
    auto* box = gate->AddComponent<BoxCollider>();
    box->size = {6, 2, 6};
    box->isTrigger = true;
    gate->AddComponent<EnterLog>();
    return gate;
  }
  static constexpr int gateLayer = 1;
  static constexpr int solidLayers = 1 << 0;
  static Transform* Bone(Transform* figure, int k) { return figure->Find("bone" + std::to_string(k)); }
  static void LetGo(Transform* figure) {
    for (int k = 0; k < 3; ++k) Bone(figure, k)->gameObject->GetComponent<Rigidbody>()->isKinematic = false;
  }
  static EnterLog& ZoneLog(Transform* figure) { return *figure->Find("bone2/zone")->gameObject->GetComponent<EnterLog>(); }

  Scene scene;
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  Pool& pool = scene.System<PoolManager>().Get("Figures");
  Template figure;
};

TEST_F(PooledFigureTest, HandingOutAPooledFigureAgainAddsNothingToTheWorld) {
  pool.Preload(figure, 1);
  Transform* f = pool.Spawn(figure, {0, 3, 0}, Quat::identity);  // its first use makes its Bullet objects
  LetGo(f);
  Steps(5);
  pool.Despawn(f);
  Steps(1);
  const int all = world.objectCount();
  EXPECT_EQ(all, 1 + 3 + 1);                // the ground, three bones and the zone
  EXPECT_EQ(world.liveObjectCount(), 1);   // the idle figure's are parked: no step works on them
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE("use " + std::to_string(use));
    Transform* again = pool.Spawn(figure, {2.0f * use, 3, 0}, Quat::identity);
    ASSERT_EQ(again, f);
    LetGo(f);
    // Falls and comes to rest on the ground like a new one: the lowest bone stands
    // on it, not in it nor through it.
    Steps(150);
    EXPECT_EQ(world.objectCount(), all);
    EXPECT_EQ(world.liveObjectCount(), all);
    const Vector3 lowest = Bone(f, 0)->position();
    EXPECT_GT(lowest.y, 0.2f);
    EXPECT_LT(lowest.y, 0.6f);
    EXPECT_NEAR(lowest.x, 2.0f * use, 1.5f);
    pool.Despawn(f);
    Steps(1);
    EXPECT_EQ(world.objectCount(), all);
    EXPECT_EQ(world.liveObjectCount(), 1);
  }
}

TEST_F(PooledFigureTest, AnIdleFigureTouchesNothingAndIsToldOfNothing) {
  GameObject* gate = Gate({0, 1.5f, 0});
  EnterLog& gateLog = *gate->GetComponent<EnterLog>();
  // Standing in the gate: both sides are told.
  Transform* f = pool.Spawn(figure, {0, 0.1f, 0}, Quat::identity);
  Steps(2);
  EXPECT_EQ(ZoneLog(f).others, std::vector<std::string>{"gate"});
  EXPECT_EQ(gateLog.others.size(), 4u);  // three bones and the zone

  // Taken back where it stands, in the path of a falling ball and of a ray.
  pool.Despawn(f);
  gateLog.others.clear();
  ZoneLog(f).others.clear();
  const Vector3 idlePose = Bone(f, 1)->position();
  GameObject* ball = scene.CreateGameObject("ball");
  ball->transform->localPosition = {0, 6, 0};
  ball->AddComponent<SphereCollider>()->radius = 0.3f;
  ball->AddComponent<Rigidbody>();
  Steps(120);
  EXPECT_EQ(gateLog.others, std::vector<std::string>{"ball"});  // the ball alone
  EXPECT_TRUE(ZoneLog(f).others.empty());
  EXPECT_NEAR(ball->transform->position().y, 0.3f, 0.05f);  // fell through the idle bones onto the ground
  EXPECT_EQ(Bone(f, 1)->position(), idlePose);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0.24f, 10, 0.24f}, Vec3::down, 20, solidLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "ground");

  // Handed out there again, it is met and told again.
  gateLog.others.clear();
  scene.Destroy(ball);
  scene.FlushDestroyed();
  ASSERT_EQ(pool.Spawn(figure, {0, 0.1f, 0}, Quat::identity), f);
  Steps(2);
  EXPECT_EQ(ZoneLog(f).others, std::vector<std::string>{"gate"});
  EXPECT_EQ(gateLog.others.size(), 4u);
  ASSERT_TRUE(world.Raycast({0.24f, 10, 0.24f}, Vec3::down, 20, solidLayers, hit));
  EXPECT_EQ(hit.gameObject()->name, "bone2");
}

}  // namespace
}  // namespace fl
