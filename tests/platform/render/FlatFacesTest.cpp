// The flat-shading layout: every face ends on a vertex that carries its own normal,
// the triangles stay the same (same corners, same winding), faces that agree share
// vertices, and the vertices come in the order the triangles first use them.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/render/FlatFaces.h"

namespace fl {
namespace {

struct Shape {
  const char* name;
  std::function<std::shared_ptr<const Mesh>()> make;
  size_t maxCopies;  // vertices the layout may add
};

class FlatFacesTest : public ::testing::TestWithParam<Shape> {};

// Every laid-out triangle is the original turned round (same corners, same winding)
// and ends on a vertex that carries its own face's normal.
void ExpectSameFacesEndingOnTheirNormals(const Mesh& mesh, const FlatFaces& layout) {
  ASSERT_EQ(layout.indices.size(), mesh.indices.size());
  ASSERT_EQ(layout.source.size(), layout.faceNormals.size());
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    Vector3 before[3], after[3];
    for (int k = 0; k < 3; ++k) {
      before[k] = mesh.positions[mesh.indices[t + k]];
      ASSERT_LT(layout.indices[t + k], layout.source.size());
      after[k] = mesh.positions[layout.source[layout.indices[t + k]]];
    }
    // A turn keeps the winding.
    int turn = -1;
    for (int s = 0; s < 3 && turn < 0; ++s)
      if (after[0] == before[s] && after[1] == before[(s + 1) % 3] && after[2] == before[(s + 2) % 3]) turn = s;
    ASSERT_GE(turn, 0) << "triangle " << t / 3 << " changed its corners or its winding";
    const Vector3 face = Vec3::Normalize(glm::cross(before[1] - before[0], before[2] - before[0]));
    const Vector3 carried = layout.faceNormals[layout.indices[t + 2]];
    EXPECT_NEAR(glm::dot(face, carried), 1.0f, 1e-4f) << "triangle " << t / 3;
  }
}

// The triangles use every vertex, each first used after the ones before it: a run
// of triangles reads a span of vertices no wider than it needs.
void ExpectVerticesInTheOrderFirstUsed(const FlatFaces& layout) {
  uint32_t next = 0;
  for (size_t t = 0; t < layout.indices.size(); ++t) {
    ASSERT_LE(layout.indices[t], next) << "corner " << t << " skips a vertex no triangle has used yet";
    if (layout.indices[t] == next) ++next;
  }
  EXPECT_EQ(next, layout.source.size()) << "vertices no triangle uses";
}

size_t CornersShaded(const FlatFaces& layout) {
  return std::set<uint32_t>(layout.indices.begin(), layout.indices.end()).size();
}

TEST_P(FlatFacesTest, EachFaceEndsOnItsOwnNormalWithTheSameCornersAndWinding) {
  const std::shared_ptr<const Mesh> made = GetParam().make();
  const Mesh& mesh = *made;
  const FlatFaces layout = LayOutFlatFaces(mesh);
  ExpectSameFacesEndingOnTheirNormals(mesh, layout);
  ExpectVerticesInTheOrderFirstUsed(layout);
  EXPECT_LE(layout.source.size(), mesh.positions.size() + GetParam().maxCopies);
  // Welded, the same faces on no more corners (and on fewer where faces met at a
  // corner each with its own copy, as a box's do), each of one colour.
  const FlatFaces welded = LayOutFlatFaces(mesh, true);
  ExpectSameFacesEndingOnTheirNormals(mesh, welded);
  ExpectVerticesInTheOrderFirstUsed(welded);
  EXPECT_LE(CornersShaded(welded), CornersShaded(layout));
  if (!mesh.colors.empty())
    for (size_t t = 0; t < mesh.indices.size(); ++t) {
      // The corner drawn has the colour of a corner of the original triangle at that place.
      const uint32_t drawn = welded.source[welded.indices[t]];
      bool matches = false;
      for (size_t k = t - t % 3; k < t - t % 3 + 3; ++k)
        matches = matches || (mesh.positions[mesh.indices[k]] == mesh.positions[drawn] &&
                              mesh.colors[mesh.indices[k]] == mesh.colors[drawn]);
      EXPECT_TRUE(matches) << "corner " << t;
    }
}

TEST(FlatFacesTest, WeldingSharesABoxsCornersButNotAcrossColours) {
  EXPECT_LE(CornersShaded(LayOutFlatFaces(*MeshBuilder::Box(), true)), 14u);  // 8 corners, a few copies
  EXPECT_EQ(CornersShaded(LayOutFlatFaces(*MeshBuilder::Box())), 24u);
  // Two boxes touching along a face, in two colours: no corner of one serves the other.
  auto box = MeshBuilder::Primitive(PrimitiveType::Cube);
  auto two = Mesh::Merge({{box, TRS({0, 0, 0}, Quat::identity, {1, 1, 1}), Color{1, 0, 0, 1}},
                          {box, TRS({1, 0, 0}, Quat::identity, {1, 1, 1}), Color{0, 0, 1, 1}}});
  const FlatFaces welded = LayOutFlatFaces(*two, true);
  for (size_t t = 0; t < two->indices.size(); ++t)
    EXPECT_EQ(two->colors[welded.source[welded.indices[t]]], two->colors[two->indices[t]]) << "corner " << t;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FlatFacesTest,
    ::testing::Values(
        // A box's two triangles of a face agree: they share their four corners.
        Shape{"Box", [] { return MeshBuilder::Box(); }, 0},
        Shape{"Quad", [] { return MeshBuilder::Quad(); }, 0},
        Shape{"Plane", [] { return MeshBuilder::Plane(10, 10, 4); }, 0},
        // Round shapes share corners between faces that lean apart: some are copied,
        // at most one for each face.
        Shape{"Sphere", [] { return MeshBuilder::Sphere(); }, 168},
        Shape{"Cylinder", [] { return MeshBuilder::Cylinder(); }, 48},
        Shape{"Cone", [] { return MeshBuilder::Cone(); }, 36},
        Shape{"Capsule", [] { return MeshBuilder::Capsule(); }, 192},
        Shape{"MergedBoxes",
              [] {
                auto box = MeshBuilder::Primitive(PrimitiveType::Cube);
                return Mesh::Merge({{box, TRS({0, 0, 0}, Quat::identity, {1, 2, 1}), Color{1, 0, 0, 1}},
                                    {box, TRS({2, 0, 0}, Quat::Euler(0, 30, 0), {-1, 1, 1}), Color{0, 1, 0, 1}}});
              },
              0}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

TEST(FlatFacesTest, ABrokenIndexDrawsNothingAndAFaceWithoutAreaKeepsAUnitNormal) {
  Mesh mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}};
  mesh.normals.assign(4, Vector3(0, 0, -1));
  mesh.indices = {0, 1, 2, /* out of range */ 0, 1, 9, /* no area */ 0, 1, 3};
  const FlatFaces layout = LayOutFlatFaces(mesh);
  ASSERT_EQ(layout.indices.size(), 6u);
  for (uint32_t i : layout.indices) EXPECT_LT(i, layout.source.size());
  EXPECT_NEAR(glm::length(layout.faceNormals[layout.indices[5]]), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace fl
