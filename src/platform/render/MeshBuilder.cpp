// Procedural low-poly shapes. Round shapes are lathed: rows of rings from top to
// bottom, each ring a height, a radius and the normal's up and outward parts;
// triangles between rings are wound outward and degenerate ones are skipped.
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

namespace fl {

namespace {

// Builds vertex and index lists for simple solids and flat shapes. The round builders only
// describe a profile as Ring rows and leave the sweep round the y axis to Lathe, while Box, Plane
// and Quad write their vertices themselves. Outside Box, triangles go through AddTriangle, which
// reads stored positions and normals, so vertices must be pushed first.
struct Ring {
  float y;        // units
  float radius;   // units
  float normalY;  // the normal's up part
  float normalR;  // the normal's outward part
};

// Adds a triangle unless it has no area, wound so that Cross(b - a, c - a) agrees
// with the vertices' normals (outward).
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vector3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
  const Vector3 n = glm::cross(pb - pa, pc - pa);
  // The squared length of n is four times the squared area, so triangles under 5e-7 square units
  // are dropped. This removes the collapsed half of each quad at a pole, where the columns share
  // one point.
  if (glm::dot(n, n) < 1e-12f) return;
  const Vector3 hint = m.normals[a] + m.normals[b] + m.normals[c];
  if (glm::dot(n, hint) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::shared_ptr<Mesh> Lathe(const std::vector<Ring>& rings, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  // The last column repeats the first at a full turn, so b = a + 1 needs no wrap-around: 8
  // segments give 9 vertices a ring.
  const int cols = segments + 1;
  for (const Ring& r : rings) {
    const float nl = std::sqrt(r.normalY * r.normalY + r.normalR * r.normalR);
    // Rings may give normals of any length: a cone of radius 3 and height 4 passes (3, 4), which
    // becomes (0.6, 0.8). A zero normal stays zero.
    const float ny = nl > 0 ? r.normalY / nl : 0, nr = nl > 0 ? r.normalR / nl : 0;
    for (int j = 0; j < cols; ++j) {
      const float phi = 2.0f * Mathf::PI * j / segments;
      const float cx = std::cos(phi), sz = std::sin(phi);
      m->positions.push_back({cx * r.radius, r.y, sz * r.radius});
      m->normals.push_back({cx * nr, ny, sz * nr});
    }
  }
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = static_cast<uint32_t>(i * cols + j), b = a + 1;
      const uint32_t d = static_cast<uint32_t>((i + 1) * cols + j), c = d + 1;
      AddTriangle(*m, a, b, c);
      AddTriangle(*m, a, c, d);
    }
  }
  m->RecalculateBounds();
  return m;
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes u, v with Cross(u, v) = normal.
  const std::array<std::array<Vector3, 3>, 6> faces = {{
      {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
      {Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
      {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)},
      {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
      {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
      {Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(1, 0, 0)},
  }};
  for (const auto& [n, u, v] : faces) {
    const uint32_t base = static_cast<uint32_t>(m->positions.size());
    // With size (2, 4, 6) the first corner of the +x face is (1, -1, -1) * h = (1, -2, -3).
    // Corners run counter-clockwise about n, so the fixed index order below faces outward.
    const Vector3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
    for (const Vector3& c : corners) {
      m->positions.push_back(c * h);
      m->normals.push_back(n);
    }
    m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
  // One ring would leave just the two poles, both of radius 0, and no triangle with any area.
  rings = std::max(2, rings);
  std::vector<Ring> rows;
  for (int i = 0; i <= rings; ++i) {
    const float theta = Mathf::PI * i / rings;
    rows.push_back({radius * std::cos(theta), radius * std::sin(theta), std::cos(theta), std::sin(theta)});
  }
  return Lathe(rows, segments);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Each rim is listed twice, with a cap normal and a side normal, to keep the edge sharp; the
  // strip between the twins has no area and yields no triangles.
  return Lathe({{h, 0, 1, 0}, {h, radius, 1, 0}, {h, radius, 0, 1},
                {-h, radius, 0, 1}, {-h, radius, -1, 0}, {-h, 0, -1, 0}},
               segments);
}

// Stands on y = 0 with its tip at height, unlike the cylinder, which is centred on the origin.
std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
  // The side's normal leans up by the slope: (height, radius) turned a quarter.
  return Lathe({{height, 0, radius, height}, {0, radius, radius, height}, {0, radius, -1, 0}, {0, 0, -1, 0}},
               segments);
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(1, capRings);
  // height counts the caps: height 2 and radius 0.5 give half = 0.5 and a top at y = 1. Below
  // twice the radius, half is 0 and a sphere results.
  const float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<Ring> rows;
  for (int k = 0; k <= capRings; ++k) {
    const float theta = 0.5f * Mathf::PI * k / capRings;
    rows.push_back({half + radius * std::cos(theta), radius * std::sin(theta), std::cos(theta), std::sin(theta)});
  }
  for (int k = 0; k <= capRings; ++k) {
    const float theta = 0.5f * Mathf::PI * (1.0f + static_cast<float>(k) / capRings);
    rows.push_back({-half + radius * std::cos(theta), radius * std::sin(theta), std::cos(theta), std::sin(theta)});
  }
  return Lathe(rows, segments);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int divisions) {
  auto m = std::make_shared<Mesh>();
  divisions = std::max(1, divisions);
  const int cols = divisions + 1;
  for (int i = 0; i <= divisions; ++i)
    for (int j = 0; j <= divisions; ++j) {
      m->positions.push_back({(static_cast<float>(j) / divisions - 0.5f) * width, 0,
                              (static_cast<float>(i) / divisions - 0.5f) * depth});
      m->normals.push_back({0, 1, 0});
    }
  for (int i = 0; i < divisions; ++i)
    for (int j = 0; j < divisions; ++j) {
      // a, b, c as listed winds towards -y, so AddTriangle swaps two corners to match the upward
      // normals.
      const uint32_t a = i * cols + j, b = a + 1, d = (i + 1) * cols + j, c = d + 1;
      AddTriangle(*m, a, b, c);
      AddTriangle(*m, a, c, d);
    }
  m->RecalculateBounds();
  return m;
}

std::shared_ptr<Mesh> MeshBuilder::Quad() {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m->normals.assign(4, Vector3(0, 0, -1));
  AddTriangle(*m, 0, 1, 2);
  AddTriangle(*m, 0, 2, 3);
  m->RecalculateBounds();
  return m;
}

namespace {
// A round shape with three coarser copies: `mid` where it spans under 20 pixels,
// `small` under 9, `tiny` under 4. At those sizes a facet of the finer shape is a
// few pixels, and the fewer, larger facets of the copy draw the same blob (an eye,
// a far figure); under 4 pixels a blob has no outline left to show.
std::shared_ptr<Mesh> WithCoarser(std::shared_ptr<Mesh> full, std::shared_ptr<Mesh> mid, std::shared_ptr<Mesh> small,
                                  std::shared_ptr<Mesh> tiny) {
  small->smaller = std::move(tiny);
  small->smallerBelow = 4.0f;
  mid->smaller = std::move(small);
  mid->smallerBelow = 9.0f;
  full->smaller = std::move(mid);
  full->smallerBelow = 20.0f;
  return full;
}
}  // namespace

std::shared_ptr<const Mesh> MeshBuilder::Primitive(PrimitiveType type) {
  static const std::array<std::shared_ptr<const Mesh>, 7> shared = {
      Box(),
      WithCoarser(Sphere(), Sphere(0.5f, 8, 6), Sphere(0.5f, 6, 4), Sphere(0.5f, 4, 4)),
      WithCoarser(Cylinder(), Cylinder(0.5f, 2.0f, 8), Cylinder(0.5f, 2.0f, 6), Cylinder(0.5f, 2.0f, 4)),
      WithCoarser(Cone(), Cone(0.5f, 1.0f, 8), Cone(0.5f, 1.0f, 6), Cone(0.5f, 1.0f, 4)),
      WithCoarser(Capsule(), Capsule(0.5f, 2.0f, 8, 3), Capsule(0.5f, 2.0f, 6, 2), Capsule(0.5f, 2.0f, 4, 1)),
      Plane(),
      Quad()};
  return shared[static_cast<size_t>(type)];
}

}  // namespace fl
