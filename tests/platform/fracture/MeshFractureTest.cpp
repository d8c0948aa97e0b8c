// Shattering an object into fragments: the cut keeps every triangle where it was,
// the pieces fly outward under real physics, fade, and are freed.
#include <gtest/gtest.h>

#include "platform/fracture/MeshFracture.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace fl {
namespace {

// Gives each test its own engine and mutes the log on stderr while it runs. The engine is a member
// initializer, so it exists before SetUp is called.
class Fracture : public ::testing::Test {
 public:
  void SetUp() override { Log::SetStderr(false); }
  void TearDown() override {
    // The engine goes while stderr is still muted, so whatever its teardown logs stays quiet as
    // well.
    engine.reset();
    Log::SetStderr(true);
  }
  // A turned, scaled box with a sphere on top: two renderers, one see-through.
  GameObject* Cup() {
    GameObject* root = engine->scene.CreateGameObject("cup");
    root->transform->SetPosition({3, 1, 7});
    root->transform->localRotation = Quat::Euler(0, 30, 0);
    GameObject* box = engine->scene.CreateGameObject("box", root->transform);
    // The uneven scale under a turned root means that pieces land in place only if the whole
    // transform chain is carried over, not just the position.
    box->transform->localScale = {2, 1, 0.5f};
    box->AddComponent<MeshRenderer>(MeshBuilder::Primitive(PrimitiveType::Cube), glass);
    GameObject* ball = engine->scene.CreateGameObject("ball", root->transform);
    ball->transform->localPosition = {0, 1, 0};
    ball->AddComponent<MeshRenderer>(MeshBuilder::Primitive(PrimitiveType::Sphere), Material::Make({1, 0, 0, 1}));
    return root;
  }
  // Bounds every mesh vertex in world space. With no vertices the result is a default Aabb.
  static Aabb WorldBounds(const std::vector<MeshRenderer*>& renderers) {
    Aabb all;
    bool first = true;
    for (const MeshRenderer* r : renderers)
      for (Vector3 p : r->mesh->positions) {
        const Vector3 w = r->transform->TransformPoint(p);
        // The first point seeds both corners. Otherwise the box's default value would be counted
        // as if it were a vertex.
        if (first) all.min = all.max = w, first = false;
        all.Encapsulate(w);
      }
    return all;
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::shared_ptr<Material> glass = Material::Make({0.7f, 0.9f, 1, 0.5f});
};

TEST_F(Fracture, PiecesKeepEveryTriangleInPlaceAndFlyOutward) {
  GameObject* cup = Cup();
  const std::vector<MeshRenderer*> source = cup->GetComponentsInChildren<MeshRenderer>();
  int triangles = 0;
  for (auto* r : source) triangles += r->mesh->triangleCount();
  const Aabb before = WorldBounds(source);

  FractureSettings s;
  s.piecesPerMesh = 5;
  s.layer = 5;  // pieces pass through each other, as on a game's debris layer
  // The pieces start close together where the source stood. Contacts between them could turn them
  // from their outward paths and upset the distance check at the end.
  engine->scene.System<PhysicsWorld>().IgnoreLayerCollision(5, 5, true);
  GameObject* root = MeshFracture::Shatter(*cup, s);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(cup->activeSelf());
  // Two renderers cut into five pieces each make ten direct children of the new root.
  EXPECT_EQ(root->transform->childCount(), 2 * s.piecesPerMesh);

  const std::vector<MeshRenderer*> pieces = root->GetComponentsInChildren<MeshRenderer>();
  int cut = 0;
  Vector3 middle{0, 0, 0};
  // Sums the triangles and the piece positions in one pass. The mean of the positions then serves
  // as the centre that the pieces fly away from.
  for (auto* r : pieces) cut += r->mesh->triangleCount(), middle += r->transform->position();
  middle /= static_cast<float>(pieces.size());
  EXPECT_EQ(cut, triangles);
  // Taken before any frame runs, so the pieces still have to fill exactly the space of the source.
  const Aabb after = WorldBounds(pieces);
  EXPECT_LT(Vec3::Distance(after.min, before.min), 1e-4f);
  EXPECT_LT(Vec3::Distance(after.max, before.max), 1e-4f);
  for (auto* r : pieces) {
    auto* body = r->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Taking away the upward share leaves the part that points away from the middle. A positive
    // dot product with the piece's offset is enough; the exact direction is not fixed.
    const Vector3 outward = body->velocity - Vec3::up * s.upSpeed;
    EXPECT_GT(Vec3::Dot(outward, r->transform->position() - middle), 0);
  }
  // Real physics carries them: after a moment every piece has moved.
  std::vector<Vector3> start;
  for (auto* r : pieces) start.push_back(r->transform->position());
  // At 60 frames a second this is 0.2 s, so a piece needs an average speed above 2.5 units per
  // second to pass the 0.5 check.
  engine->RunFrames(12);
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_GT(Vec3::Distance(pieces[i]->transform->position(), start[i]), 0.5f);
}

TEST_F(Fracture, PiecesFadeOnTheirOwnMaterialAndAreFreed) {
  GameObject* cup = Cup();
  FractureSettings s;
  // The fade runs from 0.5 s to 1.5 s, which is from frame 30 to frame 90.
  s.fadeDelay = 0.5f;
  s.fadeTime = 1;
  s.useGravity = false;
  GameObject* root = MeshFracture::Shatter(*cup, s);
  ASSERT_NE(root, nullptr);
  auto* fade = root->GetComponent<FractureFade>();
  ASSERT_NE(fade, nullptr);
  MeshRenderer* glassPiece = nullptr;
  // The ball's material has alpha 1, so only pieces of the box can match here.
  for (auto* r : root->GetComponentsInChildren<MeshRenderer>())
    if (r->material->color.a < 1) glassPiece = r;
  ASSERT_NE(glassPiece, nullptr);
  // Compares the pointers: a piece sharing the source's material would fade everything else that
  // uses it.
  EXPECT_NE(glassPiece->material, glass) << "the source's material is not faded";

  engine->RunFrames(60);  // 1 s: half way through the fade
  // Half of the fade has passed, and it scales the material's own alpha: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(glassPiece->material->color.a, 0.25f, 0.03f);
  EXPECT_FLOAT_EQ(glass->color.a, 0.5f);
  // The name is copied while the root is alive. After the next 40 frames, 100 in all, the root is
  // past the end of its fade at frame 90 and the pointer must not be used.
  const std::string name = root->name;
  engine->RunFrames(40);
  EXPECT_EQ(engine->scene.Find(name), nullptr);
  EXPECT_FALSE(cup->destroyed()) << "the source object itself is kept";
}

TEST_F(Fracture, NothingVisibleShattersNothing) {
  GameObject* cup = Cup();
  // Only the renderers are switched off. The cup stays active, so the last check on it shows that
  // a refused shatter leaves its source alone.
  for (auto* r : cup->GetComponentsInChildren<MeshRenderer>()) r->enabled = false;
  EXPECT_EQ(MeshFracture::Shatter(*cup), nullptr);
  EXPECT_TRUE(cup->activeSelf());
  // An object with no renderer at all takes the same null result as one whose renderers are
  // disabled.
  GameObject* bare = engine->scene.CreateGameObject("bare");
  EXPECT_EQ(MeshFracture::Shatter(*bare), nullptr);
}

}  // namespace
}  // namespace fl
