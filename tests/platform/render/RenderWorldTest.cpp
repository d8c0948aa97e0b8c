// The order things are drawn in and what stands in for them: opaque batches near
// to far (each batch's instances too), see-through ones after them as they came,
// a mesh's distant stand-in only where the fog covers it whole, its smaller copies
// where it is small on screen, and of a mesh sorted by facing the faces in view.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

// Collects draw batches for a camera at the origin and checks their order, which renderers take
// part, and which mesh is used far away. Add sets things on the camera's axis, so z alone decides
// their distance, and Collect returns a fresh list from RenderWorld. Clearing the scene frees the
// camera as well, so SetUp must run again before the next Collect. RenderSettings is shared by the
// whole process and is therefore reset before and after each test.
class RenderWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::SetScreenSize(540, 960);
    RenderSettings::Reset();
    GameObject* o = scene.CreateGameObject("Camera");
    camera = o->AddComponent<Camera>();  // at the origin, looking along +z
  }
  void TearDown() override { RenderSettings::Reset(); }
  MeshRenderer* Add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, float z) {
    GameObject* o = scene.CreateGameObject("thing");
    o->transform->localPosition = {0, 0, z};
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  }
  std::vector<DrawBatch> Collect() {
    std::vector<DrawBatch> batches;
    scene.System<RenderWorld>().CollectBatches(*camera, batches);
    return batches;
  }
  // glm stores columns first: m[3] is the translation column and [2] its z.
  static float Z(const Matrix4& m) { return m[3][2]; }
  Scene scene;
  Camera* camera = nullptr;
};

TEST_F(RenderWorldTest, OpaqueNearToFarThenSeeThroughAsTheyCame) {
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto red = Material::Make(Color{1, 0, 0, 1}), blue = Material::Make(Color{0, 0, 1, 1});
  auto glass = Material::Make(Color{0, 1, 0, 0.5f});
  // Red's nearest box at 10 puts its whole batch ahead of blue at 20, although red also has boxes
  // at 30 and 50. The glass at 5 is nearest of all and still comes last, and its two keep the
  // order added, 40 then 5.
  Add(cube, glass, 40);
  Add(cube, red, 30);
  Add(cube, blue, 20);
  Add(cube, glass, 5);
  Add(cube, red, 10);
  Add(cube, red, 50);
  const std::vector<DrawBatch> batches = Collect();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].material, red);
  ASSERT_EQ(batches[0].instances.size(), 3u);
  EXPECT_EQ(Z(batches[0].instances[0]), 10);
  EXPECT_EQ(Z(batches[0].instances[1]), 30);
  EXPECT_EQ(Z(batches[0].instances[2]), 50);
  EXPECT_NEAR(batches[0].distances[0], 9.5f * 9.5f, 1e-3f);  // to the box's near face
  EXPECT_EQ(batches[1].material, blue);
  EXPECT_EQ(batches[2].material, glass);
  ASSERT_EQ(batches[2].instances.size(), 2u);
  EXPECT_EQ(Z(batches[2].instances[0]), 40);
  EXPECT_EQ(Z(batches[2].instances[1]), 5);
}

// Only renderers in the active hierarchy are listed, so a frame does not walk the
// pooled ones; switching an object, or its parent, on and off lists and unlists it.
TEST_F(RenderWorldTest, RenderersAreListedWhileTheirObjectIsActive) {
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto red = Material::Make(Color{1, 0, 0, 1});
  const RenderWorld& world = scene.System<RenderWorld>();
  MeshRenderer* loose = Add(cube, red, 10);
  GameObject* parent = scene.CreateGameObject("parent");
  // Switched off before the child exists, so the child's renderer is added without ever having
  // been active.
  parent->SetActive(false);
  GameObject* child = scene.CreateGameObject("child", parent->transform);
  child->transform->localPosition = {0, 0, 20};
  child->AddComponent<MeshRenderer>(cube, red);
  auto drawn = [&] {
    size_t n = 0;
    // Counts instances, since these boxes share mesh and material and land in one batch.
    for (const DrawBatch& b : Collect()) n += b.instances.size();
    return n;
  };
  EXPECT_EQ(world.renderers.size(), 1u);
  EXPECT_EQ(drawn(), 1u);
  parent->SetActive(true);
  EXPECT_EQ(world.renderers.size(), 2u);
  EXPECT_EQ(drawn(), 2u);
  loose->gameObject->SetActive(false);
  parent->SetActive(false);
  EXPECT_EQ(world.renderers.size(), 0u);
  EXPECT_EQ(drawn(), 0u);
  loose->gameObject->SetActive(true);
  EXPECT_EQ(drawn(), 1u);
  scene.Destroy(loose->gameObject);
  scene.FlushDestroyed();
  // A destroyed renderer left in the list would be a dangling pointer at the next collection.
  EXPECT_EQ(world.renderers.size(), 0u);
  parent->SetActive(true);
  EXPECT_EQ(drawn(), 1u);
}

TEST_F(RenderWorldTest, TheDistantStandInIsDrawnOnlyWhereFogCoversTheMeshWhole) {
  auto mesh = MeshBuilder::Box();
  auto standIn = MeshBuilder::Box({0.5f, 0.5f, 0.5f});
  mesh->distant = standIn;
  auto plain = Material::Make(Color{1, 1, 1, 1});
  auto clear = Material::Make(Color{1, 1, 1, 1});
  clear->fog = false;
  struct Case {
    const char* name;
    float z;
    bool fog;
    bool materialFogs;
    bool standIn;
  };
  const float end = RenderSettings::fogEndDistance;
  const Case cases[] = {
      {"inside the fog's reach", end - 10, true, true, false},
      {"its near face short of the fog's end", end + 0.4f, true, true, false},
      {"wholly past the fog's end", end + 0.6f, true, true, true},
      {"past it with fog off", end + 10, false, true, false},
      {"past it in a material without fog", end + 10, true, false, false},
  };
  for (const Case& c : cases) {
    scene.Clear();
    SetUp();
    // Has to follow SetUp, whose reset would overwrite it.
    RenderSettings::fog = c.fog;
    Add(mesh, c.materialFogs ? plain : clear, c.z);
    const std::vector<DrawBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1u) << c.name;
    EXPECT_EQ(batches[0].mesh, c.standIn ? standIn : mesh) << c.name;
  }
}

// Wholly past the fog's end and under the eye's height, a thing would be drawn in
// the fog's colour over the same colour: farther things are as fogged, and the sky
// below the horizon is its horizon colour when its ground is too. It is left out
// (and counted as culled) only then; anything fog does not touch keeps it.
TEST_F(RenderWorldTest, AThingLostInTheFogBelowTheHorizonIsLeftOut) {
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto plain = Material::Make(Color{1, 1, 1, 1});
  auto clear = Material::Make(Color{1, 1, 1, 1});
  clear->fog = false;
  struct Case {
    const char* name;
    float y, z;
    bool fog, fogFromSky;
    SkyMaterial sky;
    bool unfoggedElsewhere;  // a renderer without fog nearer by
    bool drawn;
  };
  const float end = RenderSettings::fogEndDistance;
  const SkyMaterial noon = SkyMaterial::Noon(), dawn = SkyMaterial::Dawn();
  ASSERT_TRUE(noon.ground == noon.horizon);
  ASSERT_FALSE(dawn.ground == dawn.horizon);
  const Case cases[] = {
      {"past the fog's end, under the eye", -5, end + 10, true, true, noon, false, false},
      {"its top above the eye", 0, end + 10, true, true, noon, false, true},
      {"inside the fog's reach", -5, end - 10, true, true, noon, false, true},
      {"fog off", -5, end + 10, false, true, noon, false, true},
      {"a fog colour of its own", -5, end + 10, true, false, noon, false, true},
      {"a sky whose ground is not its horizon", -5, end + 10, true, true, dawn, false, true},
      {"something without fog in the scene", -5, end + 10, true, true, noon, true, true},
  };
  for (const Case& c : cases) {
    scene.Clear();
    SetUp();
    RenderSettings::fog = c.fog;
    RenderSettings::fogColorFromSky = c.fogFromSky;
    RenderSettings::skybox = c.sky;
    Add(cube, plain, c.z)->transform->localPosition.y = c.y;
    if (c.unfoggedElsewhere) Add(cube, clear, 10);
    std::vector<DrawBatch> batches;
    const int culled = scene.System<RenderWorld>().CollectBatches(*camera, batches);
    size_t far = 0;
    for (const DrawBatch& b : batches)
      for (const Matrix4& m : b.instances) far += Z(m) == c.z;
    EXPECT_EQ(far, c.drawn ? 1u : 0u) << c.name;
    EXPECT_EQ(culled, c.drawn ? 0 : 1) << c.name;
  }
}

// A later queue draws after every earlier one, however near: a wide ground under
// what stands on it waits until they have covered most of it.
TEST_F(RenderWorldTest, OpaqueQueuesDrawInRisingOrder) {
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto ground = Material::Make(Color{0, 1, 0, 1}), thing = Material::Make(Color{1, 0, 0, 1});
  ground->renderQueue = Material::geometryQueue + 1;
  Add(cube, ground, 5);
  Add(cube, thing, 30);
  const std::vector<DrawBatch> batches = Collect();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].material, thing);
  EXPECT_EQ(batches[1].material, ground);
}

// Instances the fog adds nothing to (every corner nearer than its start, or no
// fog for them) come first in their batch and are counted, for a program without fog.
TEST_F(RenderWorldTest, InstancesClearOfFogComeFirstAndAreCounted) {
  auto cube = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto plain = Material::Make(Color{1, 1, 1, 1});
  auto clear = Material::Make(Color{1, 1, 1, 1});
  clear->fog = false;
  const float start = RenderSettings::fogStartDistance;
  struct Case {
    const char* name;
    std::vector<float> zs;
    bool fog;
    std::shared_ptr<Material> material;
    std::vector<float> expectedZs;
    size_t clearOfFog;
  };
  const Case cases[] = {
      {"near ones first, then the rest near to far", {start + 20, start - 5, start + 2, 3}, true, plain,
       {3, start - 5, start + 2, start + 20}, 2},
      {"a far corner past the start is not clear", {start - 0.4f, start - 1}, true, plain, {start - 1, start - 0.4f}, 1},
      {"fog off: all clear", {start + 50, 10}, false, plain, {10, start + 50}, 2},
      {"a material without fog: all clear", {start + 50, 10}, true, clear, {10, start + 50}, 2},
  };
  for (const Case& c : cases) {
    scene.Clear();
    SetUp();
    RenderSettings::fog = c.fog;
    for (float z : c.zs) Add(cube, c.material, z);
    const std::vector<DrawBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1u) << c.name;
    ASSERT_EQ(batches[0].instances.size(), c.expectedZs.size()) << c.name;
    for (size_t i = 0; i < c.expectedZs.size(); ++i) EXPECT_EQ(Z(batches[0].instances[i]), c.expectedZs[i]) << c.name;
    EXPECT_EQ(batches[0].clearOfFog, c.clearOfFog) << c.name;
  }
}

// A round primitive steps down to its coarser copies as its size on screen falls
// (540 x 960, 60 degrees: a unit spans 831 pixels one unit away).
TEST_F(RenderWorldTest, SmallerCopiesAreDrawnWhereTheMeshIsSmallOnScreen) {
  auto sphere = MeshBuilder::Primitive(PrimitiveType::Sphere);
  auto plain = Material::Make(Color{1, 1, 1, 1});
  struct Case {
    const char* name;
    float z;
    float scale;
    int step;  // 0 the full mesh, 1 its smaller copy, 2 that one's, 3 the smallest
  };
  const Case cases[] = {
      {"near: 28 pixels", 30, 1, 0},
      {"just over 20 pixels", 40, 1, 0},
      {"just under 20 pixels", 43, 1, 1},
      {"just over 9 pixels", 90, 1, 1},
      {"just under 9 pixels", 95, 1, 2},
      {"just over 4 pixels", 200, 1, 2},
      {"just under 4 pixels", 215, 1, 3},
      {"as far but four times the size", 140, 4, 0},
      {"past the fog's end, with no distant stand-in", 300, 1, 3},
  };
  for (const Case& c : cases) {
    scene.Clear();
    SetUp();
    Add(sphere, plain, c.z)->transform->localScale = Vector3(c.scale);
    const std::vector<DrawBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1u) << c.name;
    const Mesh* expected = sphere.get();
    for (int i = 0; i < c.step; ++i) expected = expected->smaller.get();
    EXPECT_EQ(batches[0].mesh.get(), expected) << c.name;
    EXPECT_TRUE(batches[0].faces.empty()) << c.name;
  }
}

// A mesh sorted by facing is drawn as the runs of faces turned to the camera, per
// instance and in the instances' near-to-far order; a mirrored one whole.
TEST_F(RenderWorldTest, FacingGroupsDrawOnlyTheFacesTurnedToTheCamera) {
  auto box = MeshBuilder::Box();
  box->SortFacesByFacing();
  ASSERT_EQ(box->facing.size(), 6u);
  auto plain = Material::Make(Color{1, 1, 1, 1});
  Add(box, plain, 40)->transform->localPosition = {10, 0, 40};  // right of the view, ahead
  Add(box, plain, 20)->transform->localScale = {-1, 1, 1};       // mirrored, nearer
  const std::vector<DrawBatch> batches = Collect();
  ASSERT_EQ(batches.size(), 1u);
  const DrawBatch& b = batches[0];
  ASSERT_EQ(b.instances.size(), 2u);
  ASSERT_EQ(b.faces.size(), 12u);
  for (int g = 0; g < 6; ++g) {  // the mirrored one comes first, whole
    EXPECT_EQ(b.faces[g].first, box->facing[g].firstTriangle);
    EXPECT_EQ(b.faces[g].count, 2u);
  }
  uint32_t drawn = 0;
  for (int g = 0; g < 6; ++g) {
    const Vector3 n = box->facing[g].normal;
    const bool seen = n.x < 0 || n.z < 0;  // from the origin: its -x and -z faces
    EXPECT_EQ(b.faces[6 + g].count, seen ? 2u : 0u) << "group " << g;
    drawn += b.faces[6 + g].count;
  }
  EXPECT_EQ(drawn, 4u);
}

}  // namespace
}  // namespace fl
