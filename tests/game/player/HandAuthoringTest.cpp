// The designer's hand commands on a rigged pair of arms: finding the parts, applying
// and capturing presets, handing the parts to the player.
#include <gtest/gtest.h>

#include "game/player/AutoCreate.h"
#include "game/player/Hand.h"
#include "game/player/HandNormal.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

class HandAuthoring : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override { Log::SetStderr(true); }

  // An arm rigged `depth` bones deep along child 0, whose last bone has six
  // children (the sixth holds the hit box), and a chain deep enough for the
  // particle place below.
  GameObject* Arm(Transform* hand, const char* name, int depth) {
    Scene& scene = engine.scene;
    GameObject* arm = scene.CreateGameObject(name, hand);
    GameObject* bone = arm;
    for (int i = 0; i < depth; ++i) bone = scene.CreateGameObject("bone", bone->transform);
    GameObject* finger = nullptr;
    for (int i = 0; i < 6; ++i) {
      GameObject* c = scene.CreateGameObject(i == 5 ? "box" : "finger", bone->transform);
      if (i == 0) finger = c;
      if (i == 5) c->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 5; ++i) finger = scene.CreateGameObject("tip", finger->transform);
    return arm;
  }
  template <class H>
  H* Rig(int depth) {
    player = engine.scene.CreateGameObject("Player")->AddComponent<Player>();
    GameObject* root = engine.scene.CreateGameObject("hand", player->transform);
    Arm(root->transform, "tayTrai", depth);
    Arm(root->transform, "tayPhai", depth);
    return root->AddComponent<H>();
  }

  Engine engine;
  Player* player = nullptr;
};

TEST_F(HandAuthoring, OnStartFindsTheArmsBoxesAndParticlePlaces) {
  Hand* h = Rig<Hand>(4);
  h->OnStart();
  EXPECT_EQ(h->player, player);
  EXPECT_EQ(h->tayTrai->name, "tayTrai");
  EXPECT_EQ(h->tayPhai->name, "tayPhai");
  ASSERT_NE(h->boxTrai, nullptr);
  EXPECT_EQ(h->boxTrai->name, "box");
  EXPECT_NE(h->boxTrai->GetComponent<BoxCollider>(), nullptr);
  ASSERT_NE(h->posparTrai, nullptr);
  EXPECT_EQ(h->posparTrai->name, "tip");
  // A rig one bone shallower is what the money hands' commands expect.
  Hand* shallow = Rig<Hand>(3);
  shallow->OnStartNormal();
  ASSERT_NE(shallow->boxPhai, nullptr);
  EXPECT_EQ(shallow->boxPhai->name, "box");
}

TEST_F(HandAuthoring, PresetsApplyToTheArmsAndBoxesAndCaptureBack) {
  auto* k = engine.scene.CreateGameObject("AutoCreate")->AddComponent<AutoCreate>();
  EXPECT_EQ(AutoCreate::ins, k);
  k->tayTrai = {{-3, -4, 2}, {0, 0, 10}, {1, 1, 1}};
  k->tayPhai = {{3, -4, 2}, {0, 0, -10}, {1, 1, 1}};
  k->boxtrantrai = {{4.3f, 6, 0}, {0, 0, 0}, {2, 2, 2}};
  k->boxtranphai = {{4.3f, 6, 0}, {0, 0, 0}, {2, 2, 2}};
  k->boxtrai = {{0, 0.1f, 0}, {0.8f, 0.8f, 0.8f}};
  k->boxphai = {{0, 0.2f, 0}, {0.7f, 0.7f, 0.7f}};
  HandNormal* h = Rig<HandNormal>(3);
  h->k = k;
  h->OnStart();
  EXPECT_EQ(player->boxTrai, h->tayTrai);
  EXPECT_EQ(player->hitBoxPhai, h->boxPhai);
  h->CreateHand();
  EXPECT_EQ(h->tayPhai->transform->localPosition, Vector3(3, -4, 2));
  EXPECT_EQ(h->boxTrai->transform->localScale, Vector3(2, 2, 2));
  auto* box = h->boxPhai->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->center, Vector3(0, 0.2f, 0));
  EXPECT_EQ(box->size, Vector3(0.7f, 0.7f, 0.7f));
  EXPECT_EQ(h->boxTrai->tag, "NamDam");
  EXPECT_EQ(h->boxPhai->tag, "NamDam");
  h->void123();
  EXPECT_EQ(h->boxTrai->layer, 6);

  // Capturing keeps the authored rotation and takes position and scale.
  h->tayTrai->transform->localPosition = {-5, -5, 5};
  h->Get();
  EXPECT_EQ(k->tayTrai[0], Vector3(-5, -5, 5));
  EXPECT_EQ(k->tayTrai[1], Vector3(0, 0, 10));
  EXPECT_EQ(k->boxtrantrai[2], Vector3(2, 2, 2));
}

}  // namespace
}  // namespace fl
