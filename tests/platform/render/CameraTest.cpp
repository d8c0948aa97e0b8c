// Cameras without GL: rays and projections agree with each other and with the
// game's handedness; the frustum keeps what is in view and culls the rest.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

// Puts a camera at chosen poses on a 540x960 screen and checks its arithmetic without drawing. The
// pose test sends points to the screen and back along rays, so the conversions are checked against
// one another. Later tests cover which camera Camera::main() picks and what
// RenderWorld::CollectBatches keeps for a given camera. The scene owns the cameras and renderers,
// so clearing it makes pointers to them stale. Vectors are compared one component at a time within
// eps.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  // The pixel numbers below rest on this size: the centre is (270, 480) and the aspect ratio
  // 0.5625.
  void SetUp() override { Input::SetScreenSize(540, 960); }
  Camera* MakeCamera(Vector3 position, Vector3 euler, float fov = 60.0f) {
    GameObject* o = scene.CreateGameObject("Camera");
    o->transform->localPosition = position;
    o->transform->localRotation = Quat::Euler(euler);
    auto* c = o->AddComponent<Camera>();
    c->fieldOfView = fov;
    return c;
  }
  Scene scene;
};

struct Pose {
  const char* name;
  Vector3 position, euler;
  float fov;
};

class CameraPoseTest : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraPoseTest, CentreRayIsForwardAndPointsRoundTrip) {
  const Pose pose = GetParam();
  Camera* cam = MakeCamera(pose.position, pose.euler, pose.fov);
  const Vector3 forward = cam->transform->forward();
  const Ray centre = cam->ScreenPointToRay({270, 480});
  ExpectNear(centre.direction, forward);
  // z comes back as the distance in front of the camera in world units, here 7.
  ExpectNear(cam->WorldToScreenPoint(pose.position + forward * 7.0f), {270, 480, 7});

  // Screen right is the camera's right and screen up its up: the handedness check.
  const Vector3 right = cam->WorldToScreenPoint(pose.position + forward * 5.0f + cam->transform->right());
  const Vector3 up = cam->WorldToScreenPoint(pose.position + forward * 5.0f + cam->transform->up());
  // One unit aside at depth 5 moves the point by 480 / (5 * tan(fov / 2)) pixels: 166 at 60
  // degrees and still 125 at the widest pose of 75, so both limits leave ample room.
  EXPECT_GT(right.x, 300);
  EXPECT_NEAR(right.y, 480, 1e-2f);
  EXPECT_GT(up.y, 510);
  EXPECT_NEAR(up.x, 270, 1e-2f);

  // A ray through any pixel comes back to that pixel, and the top edge of the
  // screen is half the field of view above forward.
  for (Vector2 p : {Vector2(0, 0), Vector2(540, 960), Vector2(100, 800), Vector2(500, 30)}) {
    const Ray ray = cam->ScreenPointToRay(p);
    const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(12.0f));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint({p.x, p.y, back.z}), ray.GetPoint(12.0f), 1e-3f);
  }
  // Pins fieldOfView as the vertical angle; on this portrait screen 60 degrees high is only about
  // 36 wide.
  const Ray top = cam->ScreenPointToRay({270, 960});
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, forward))), pose.fov * 0.5f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest,
                         ::testing::Values(Pose{"AtTheOrigin", {0, 0, 0}, {0, 0, 0}, 60},
                                           Pose{"BehindAndLookingDown", {3, 5, -8}, {25, 0, 0}, 60},
                                           Pose{"HighAndTurned", {-2, 9, 4}, {40, 135, 0}, 45},
                                           Pose{"TurnedAndRolled", {1, 2, 3}, {-10, -70, 15}, 75}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject->SetActive(false);
  // An inactive object loses its claim despite the tag; below, a disabled component does too,
  // which leaves no candidate and gives null.
  EXPECT_EQ(Camera::main(), first);
  first->enabled = false;
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullingKeepsBoxesInViewAndBatchesByMeshAndMaterial) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->farClipPlane = 100.0f;
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto red = Material::Shared(Color{1, 0, 0, 1}), blue = Material::Shared(Color{0, 0, 1, 1});
  struct Case {
    const char* name;
    Vector3 position;
    bool kept;
  };
  // Boxes reach 0.5 from their centre. With the far plane at 100, the one at 102 starts at 101.5
  // and the one at 100.3 starts at 99.8. At depth 10 the view reaches about 3.25 to each side, so
  // the box at x -3.3 still extends in to -2.8, and about 5.77 up, so the one at y 9, starting at
  // 8.5, is out.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"beyond the far plane", {0, 0, 102}, false},
      {"straddling the far plane", {0, 0, 100.3f}, true},
      {"left of the view", {-20, 0, 10}, false},
      {"straddling the left edge", {-3.3f, 0, 10}, true},
      {"above the view", {0, 9, 10}, false},
      {"wholly before the near plane", {0, 0, -0.4f}, false},
      {"through the near plane", {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    scene.Clear();
    // Clear freed the previous camera too, so the pointer and its far plane are set anew for each
    // case.
    cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->farClipPlane = 100.0f;
    GameObject* o = scene.CreateGameObject(c.name);
    o->transform->localPosition = c.position;
    o->AddComponent<MeshRenderer>(cube, red);
    std::vector<DrawBatch> batches;
    const int culled = scene.System<RenderWorld>().CollectBatches(*cam, batches);
    EXPECT_EQ(batches.size(), c.kept ? 1u : 0u) << c.name;
    EXPECT_EQ(culled, c.kept ? 0 : 1) << c.name;
  }

  scene.Clear();
  cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  auto add = [&](Vector3 p, std::shared_ptr<Material> m) {
    GameObject* o = scene.CreateGameObject("box");
    o->transform->localPosition = p;
    return o->AddComponent<MeshRenderer>(cube, m);
  };
  add({0, 0, 5}, red);
  add({1, 0, 5}, red);
  add({-1, 0, 5}, blue);
  // This box and the next two lie within the view, so only being disabled, inactive or destroyed
  // can keep them out.
  MeshRenderer* disabled = add({0, 1, 5}, red);
  disabled->enabled = false;
  add({0, -1, 5}, red)->gameObject->SetActive(false);
  GameObject* freed = add({0, 2, 5}, red)->gameObject;
  scene.Destroy(freed);
  // Completes the pending destruction by hand, as no frame loop runs here.
  scene.FlushDestroyed();
  std::vector<DrawBatch> batches;
  scene.System<RenderWorld>().CollectBatches(*cam, batches);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].material, red);
  EXPECT_EQ(batches[0].instances.size(), 2u);
  EXPECT_EQ(batches[1].material, blue);
  EXPECT_EQ(batches[1].instances.size(), 1u);
}

}  // namespace
}  // namespace fl
