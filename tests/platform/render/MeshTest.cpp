// Procedural meshes are closed, wound outward and agree with their normals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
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
                      Shape{"merged with a mirror",
                            [] {
                              auto box = MeshBuilder::Box();
                              // The -1 scale mirrors the second box and reverses its winding,
                              // which Merge must undo for the outward check to hold. Turned by 30
                              // degrees, its unit square spans cos 30 + sin 30 = 1.366 in x and z:
                              // less than the first box's 2 but more than its 1, which gives the
                              // expected size.
                              return Mesh::Merge({{box, TRS({0, 0, 0}, Quat::identity, {2, 1, 1}), {}},
                                                  {box, TRS({0, 0, 0}, Quat::Euler(0, 30, 0), {-1, 1, 1}), {}}});
                            },
                            {2, 1, std::cos(30 * Mathf::Deg2Rad) + std::sin(30 * Mathf::Deg2Rad)}}),
    [](const auto& testCase) {
      std::string n = testCase.param.name;
      // GoogleTest names may hold only letters, digits and underscores: "merged with a mirror"
      // becomes merged_with_a_mirror.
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
