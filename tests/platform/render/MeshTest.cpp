// Procedural meshes are closed, wound outward and agree with their normals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "platform/render/Mesh.h"

namespace fl {
namespace {

using Key = std::tuple<long, long, long>;
// Builds procedural shapes and checks their triangles directly, with no window. Corners are
// compared through keys rounded to 1/10000, so 0.5 becomes 5000, because one place may be stored
// as several vertices with different normals. Closed counts directed edges between those keys, and
// the shape test adds outward facing, normals and size. The remaining tests cover the open plane,
// merging, and the bounds of a transformed box.
Key Weld(Vector3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every edge (vertices welded by position) is used exactly once in each direction.
::testing::AssertionResult Closed(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      Key a = Weld(m.positions[m.indices[t + k]]), b = Weld(m.positions[m.indices[t + (k + 1) % 3]]);
      ++edges[{a, b}];
    }
  for (const auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    // In a closed surface the neighbour walks a shared edge the other way. A missing reverse means
    // a hole; a count of 2 means a doubled or wrongly turned triangle.
    if (count != 1 || reverse == edges.end() || reverse->second != 1)
      return ::testing::AssertionFailure() << "an edge used " << count << " times one way and "
                                           << (reverse == edges.end() ? 0 : reverse->second) << " the other";
  }
  return ::testing::AssertionSuccess();
}

struct Shape {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;  // expected bounds size
};

class ShapeTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ShapeTest, ClosedOutwardAndSized) {
  const Shape& s = GetParam();
  auto m = s.make();
  // Closed accepts a mesh with no edges, so emptiness has to be ruled out first.
  ASSERT_GT(m->triangleCount(), 0);
  ASSERT_EQ(m->normals.size(), m->positions.size());
  EXPECT_TRUE(Closed(*m)) << s.name;
  const Vector3 centre = m->bounds().center();
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    const Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                  c = m->positions[m->indices[t + 2]];
    const Vector3 face = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(face), 1e-7f) << s.name << ": a triangle without area";
    // The shapes are convex: outward means away from the centre.
    EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f - centre), 0) << s.name << " triangle " << t / 3;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(glm::length(m->normals[m->indices[t + k]]), 1.0f, 1e-4f);
      // Only the side is checked: a smooth normal may lean away from its face but not point behind
      // it.
      EXPECT_GT(glm::dot(m->normals[m->indices[t + k]], face), 0) << s.name << " triangle " << t / 3;
    }
  }
  const Vector3 size = m->bounds().max - m->bounds().min;
  EXPECT_NEAR(size.x, s.size.x, 1e-4f) << s.name;
  EXPECT_NEAR(size.y, s.size.y, 1e-4f) << s.name;
  EXPECT_NEAR(size.z, s.size.z, 1e-4f) << s.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(Shape{"box", [] { return MeshBuilder::Box({1, 2, 3}); }, {1, 2, 3}},
                      Shape{"sphere", [] { return MeshBuilder::Sphere(0.5f, 12, 8); }, {1, 1, 1}},
                      Shape{"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 12); }, {1, 2, 1}},
                      Shape{"cone", [] { return MeshBuilder::Cone(1, 2, 8); }, {2, 2, 2}},
                      Shape{"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 12, 4); }, {1, 3, 1}},
                      // The coarsest copies the round primitives draw where they are small.
                      Shape{"coarse sphere", [] { return MeshBuilder::Sphere(0.5f, 6, 4); }, {1, 1, std::sqrt(0.75f)}},
                      Shape{"coarse capsule", [] { return MeshBuilder::Capsule(0.5f, 2, 6, 2); }, {1, 2, std::sqrt(0.75f)}},
                      Shape{"coarse cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 6); }, {1, 2, std::sqrt(0.75f)}},
                      Shape{"merged with a mirror",
                            [] {
                              auto box = MeshBuilder::Box();
                              return Mesh::Merge({{box, TRS({0, 0, 0}, Quat::identity, {2, 1, 1}), {}},
                                                  {box, TRS({0, 0, 0}, Quat::Euler(0, 30, 0), {-1, 1, 1}), {}}});
                            },
                            {2, 1, std::cos(30 * Mathf::Deg2Rad) + std::sin(30 * Mathf::Deg2Rad)}}),
    [](const auto& testCase) {
      std::string n = testCase.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(MeshTest, PlaneFacesUpAndMergeCarriesColoursAndPlacement) {
  auto plane = MeshBuilder::Plane(4, 6, 3);
  // 3 x 3 cells of two triangles each.
  EXPECT_EQ(plane->triangleCount(), 18);
  for (size_t t = 0; t + 2 < plane->indices.size(); t += 3) {
    const Vector3 a = plane->positions[plane->indices[t]], b = plane->positions[plane->indices[t + 1]],
                  c = plane->positions[plane->indices[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);
  }
  auto merged = Mesh::Merge({{MeshBuilder::Box(), TRS({10, 0, 0}, Quat::identity, {1, 1, 1}), Color{1, 0, 0, 1}},
                             {MeshBuilder::Box(), TRS({0, 0, 0}, Quat::identity, {1, 1, 1}), Color{0, 1, 0, 1}}});
  EXPECT_EQ(merged->triangleCount(), 24);
  EXPECT_NEAR(merged->bounds().min.x, -0.5f, 1e-5f);
  EXPECT_NEAR(merged->bounds().max.x, 10.5f, 1e-5f);
  // One colour per vertex; the first and last then show that the pieces are joined in the order
  // given.
  ASSERT_EQ(merged->colors.size(), merged->positions.size());
  EXPECT_EQ(merged->colors.front(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(merged->colors.back(), (Color{0, 1, 0, 1}));
  EXPECT_NE(merged->id(), plane->id());
}

// Each round primitive steps down to coarser copies of itself for small sizes on
// screen: fewer triangles each step, the same outline within a facet's depth.
TEST(MeshTest, RoundPrimitivesCarryCoarserCopies) {
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Capsule}) {
    const Mesh* m = MeshBuilder::Primitive(type).get();
    int steps = 0;
    for (const Mesh* larger = m; larger->smaller; larger = larger->smaller.get(), ++steps) {
      const Mesh& s = *larger->smaller;
      EXPECT_LT(s.triangleCount(), larger->triangleCount());
      EXPECT_LT(s.smallerBelow, larger->smallerBelow);
      EXPECT_NEAR(s.bounds().max.y, m->bounds().max.y, 1e-4f);
      EXPECT_NEAR(s.bounds().max.x, m->bounds().max.x, 1e-4f);
      EXPECT_GT(s.bounds().max.z, 0.8f * m->bounds().max.z);
    }
    EXPECT_EQ(steps, 3) << static_cast<int>(type);
  }
  EXPECT_FALSE(MeshBuilder::Primitive(PrimitiveType::Cube)->smaller);
}

// Sorted by facing, a mesh keeps its triangles, and from any eye the faces counted
// as turned to it are exactly a superset of those a GPU would not cull.
TEST(MeshTest, FacingGroupsCountEveryFaceTheEyeSees) {
  auto box = MeshBuilder::Box();
  std::vector<Mesh::Part> parts{{box, TRS({0, 0, 0}, Quat::identity, {8, 20, 10}), {}}};
  for (float y = -6; y <= 6; y += 4)
    for (float z = -3; z <= 3; z += 3)
      for (float side : {-1.0f, 1.0f})  // mirrored on one side, as a block's windows are
        parts.push_back({box, TRS({side * 4.1f, y, z}, Quat::identity, {side * 0.2f, 2, 1.5f}), {}});
  parts.push_back({box, TRS({0, 11, 0}, Quat::Euler(0, 30, 0), {2, 2, 2}), {}});  // faces along no axis
  auto mesh = Mesh::Merge(parts);
  auto Triangles = [](const Mesh& m) {
    std::multiset<std::tuple<Key, Key, Key>> out;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const Key a = Weld(m.positions[m.indices[t]]), b = Weld(m.positions[m.indices[t + 1]]),
                c = Weld(m.positions[m.indices[t + 2]]);
      out.insert(std::min({std::make_tuple(a, b, c), std::make_tuple(b, c, a), std::make_tuple(c, a, b)}));
    }
    return out;
  };
  const auto before = Triangles(*mesh);
  const uint64_t version = mesh->version();
  mesh->SortFacesByFacing();
  EXPECT_EQ(Triangles(*mesh), before);
  EXPECT_GT(mesh->version(), version);  // the GPU copy is refreshed
  ASSERT_EQ(mesh->facing.size(), 7u);  // six axes and the rest
  EXPECT_EQ(mesh->facing.back().normal, Vector3(0.0f));
  EXPECT_EQ(mesh->facing.back().offsets.size(), 8u);  // the turned box's four sides; its top and bottom still look along y
  int seen = 0, hidden = 0;
  for (const Vector3 eye : {Vector3(30, 0, 0), Vector3(-30, 5, 40), Vector3(4.05f, 0, -20), Vector3(0, 50, 0),
                            Vector3(3, -2, 60), Vector3(-4.2f, 7, 0.5f)}) {
    for (size_t g = 0; g < mesh->facing.size(); ++g) {
      const Mesh::FacingGroup& group = mesh->facing[g];
      const uint32_t counted = Mesh::FacingCount(group, eye);
      ASSERT_LE(counted, group.offsets.size());
      for (uint32_t i = 0; i < group.offsets.size(); ++i) {
        const size_t t = 3 * (group.firstTriangle + i);
        const Vector3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
                      c = mesh->positions[mesh->indices[t + 2]];
        const bool faces = glm::dot(glm::cross(b - a, c - a), eye - a) > 0;
        if (faces) {
          EXPECT_LT(i, counted) << "group " << g << ", a face the eye sees is left out";
        }
        (i < counted ? seen : hidden) += 1;
      }
    }
  }
  EXPECT_GT(hidden, seen / 2);  // a good part is left out, or the sort buys nothing
}

// A run its maker declares hidden from a region forms groups of its own, counted
// as none from inside the region and face by face from anywhere else.
TEST(MeshTest, AHiddenRunIsLeftOutWholeFromInsideItsRegion) {
  auto box = MeshBuilder::Box();
  auto mesh = Mesh::Merge({{box, TRS({0, 0, 0}, Quat::identity, {8, 8, 8}), {}},
                           {box, TRS({4.1f, 0, 0}, Quat::identity, {0.2f, 2, 2}), {}}});
  // The knob on the +x wall, hidden from beyond x = -4 (the region x < -4).
  mesh->SortFacesByFacing({{12, 24, {Vector4(1, 0, 0, 4)}}});
  std::vector<const Mesh::FacingGroup*> knob;
  uint32_t total = 0;
  for (const Mesh::FacingGroup& g : mesh->facing) {
    total += static_cast<uint32_t>(g.offsets.size());
    if (!g.hiddenBehind.empty()) knob.push_back(&g);
  }
  EXPECT_EQ(total, 24u);
  ASSERT_EQ(knob.size(), 6u);  // its six faces, apart from the body's
  EXPECT_GE(knob.front()->firstTriangle, 12u);
  auto counted = [&](Vector3 eye) {
    uint32_t n = 0;
    for (const Mesh::FacingGroup* g : knob) n += Mesh::FacingCount(*g, eye);
    return n;
  };
  EXPECT_EQ(counted({-30, 0, 50}), 0u);     // beyond the far wall: its -z face is turned to the eye, yet hidden
  EXPECT_EQ(counted({30, 0, 50}), 4u);      // in front: its +x and +z faces
  EXPECT_EQ(counted({-3.9f, 0, 50}), 4u);   // just short of the region: face by face (+z, and -x inside the wall)
}

TEST(MeshTest, WorldBoundsFollowRotationAndScale) {
  const Aabb unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  const Aabb turned = unit.Transformed(TRS({1, 2, 3}, Quat::Euler(0, 45, 0), {2, 1, 1}));
  // Scale applies before the turn: half the width is (2 * 0.7071 + 0.7071) * 0.5 = 1.0607. At 45
  // degrees sine and cosine are equal, so z gets the same half, while y keeps 0.5.
  const float half = (2.0f * std::cos(Mathf::PI / 4) + std::sin(Mathf::PI / 4)) * 0.5f;
  EXPECT_NEAR(turned.min.x, 1 - half, 1e-4f);
  EXPECT_NEAR(turned.max.z, 3 + half, 1e-4f);
  EXPECT_NEAR(turned.max.y, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace fl
