// What a figure's look does on its own: the near-plane cull hides the whole
// figure before the camera's near plane can cut into any of its parts, and shows
// again only the parts it hid; the hit flash whitens every part for a moment and
// gives each its own material back, also when the figure is taken away mid-flash.
#include <gtest/gtest.h>

#include "platform/app/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/HitFlash.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NearCameraCull.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

class FigureLook : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::SetScreenSize(540, 960);
    scene.CreateGameObject("Camera")->AddComponent<Camera>();  // at the origin, looking along +z
    figure = scene.CreateGameObject("figure");
    for (float y : {0.0f, 1.5f}) {
      GameObject* part = scene.CreateGameObject("part", figure->transform);
      part->transform->localPosition = {0, y, 0};
      parts.push_back(part->AddComponent<MeshRenderer>(MeshBuilder::Primitive(PrimitiveType::Cube), red));
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 60.0f);
  }
  bool Drawn() const { return parts[0]->enabled && parts[1]->enabled; }
  Scene scene;
  FrameLoop loop{scene};
  GameObject* figure = nullptr;
  std::vector<MeshRenderer*> parts;
  std::shared_ptr<Material> red = Material::Make(Color{1, 0, 0, 1});
};

TEST_F(FigureLook, TheNearPlaneCullHidesTheWholeFigureBeforeAnyPartIsCut) {
  auto* cull = figure->AddComponent<NearCameraCull>();
  struct Step {
    float z;    // the figure's root along the view (its parts' boxes reach 0.5 toward the camera)
    bool shown;
  };
  // The near plane is 0.3 and the margin 0.6: a box whose near face comes within 0.9 goes.
  const Step steps[] = {{20, true}, {1.5f, true}, {1.3f, false}, {0.2f, false}, {-3, false}, {1.5f, true}};
  // (Wholly 3 behind is not yet left behind: it shows again when it comes back.)
  for (const Step& s : steps) {
    SCOPED_TRACE(s.z);
    figure->transform->SetPosition({0, 0, s.z});
    Frames(1);
    EXPECT_EQ(Drawn(), s.shown);
    EXPECT_EQ(cull->hidden(), !s.shown);
    EXPECT_EQ(parts[0]->enabled, parts[1]->enabled) << "the figure goes whole, never part by part";
  }
  // A ragdoll's parts lie far from its root: the camera passing the root hides nothing.
  parts[0]->transform->localPosition = {0, 0, 12};
  parts[1]->transform->localPosition = {0, 1.5f, 12};
  figure->transform->SetPosition({0, 0, -5});
  Frames(1);
  EXPECT_TRUE(Drawn());
  parts[0]->transform->localPosition = {0, 0, 0};
  parts[1]->transform->localPosition = {0, 1.5f, 0};
  // Left behind (wholly more than 5 back), it stays hidden and is checked no more,
  // until its pool hands it out again.
  figure->transform->SetPosition({0, 0, -8});
  Frames(1);
  figure->transform->SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_FALSE(Drawn());
  figure->SetActive(false);
  figure->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Drawn());
  // A part the figure keeps hidden itself stays hidden when the figure shows again.
  parts[1]->enabled = false;
  figure->transform->SetPosition({0, 0, 0.5f});
  Frames(1);
  EXPECT_FALSE(parts[0]->enabled);
  figure->transform->SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_TRUE(parts[0]->enabled);
  EXPECT_FALSE(parts[1]->enabled);
}

TEST_F(FigureLook, AHitFlashWhitensEveryPartForAMomentAndGivesItsOwnBack) {
  auto* flash = figure->AddComponent<HitFlash>();
  Frames(1);
  flash->Flash();
  for (MeshRenderer* p : parts) {
    ASSERT_NE(p->material, red);
    EXPECT_GT(p->material->color.g, 0.5f) << "whitened";
    EXPECT_GT(p->material->emissive.r, 0.0f) << "it glows in shade too";
  }
  EXPECT_EQ(parts[0]->material, parts[1]->material) << "one shared flash copy: the parts still batch";
  Frames(3);
  flash->Flash();  // a second blow holds the flash
  Frames(4);
  EXPECT_TRUE(flash->flashing());
  Frames(3);
  EXPECT_FALSE(flash->flashing());
  for (MeshRenderer* p : parts) EXPECT_EQ(p->material, red);
  // Taken away mid-flash, the figure comes back in its own colours.
  flash->Flash();
  figure->SetActive(false);
  for (MeshRenderer* p : parts) EXPECT_EQ(p->material, red);
}

}  // namespace
}  // namespace fl
