// Mesh data, bounds and merging.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <cmath>

namespace fl {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

void Aabb::Encapsulate(Vector3 p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

Aabb Aabb::Transformed(const Matrix4& m) const {
  // Arvo's method: the new extents are the absolute matrix times the old ones.
  Vector3 c = center(), e = extents();
  Vector3 nc = Vector3(m * Vector4(c, 1.0f));
  Vector3 ne{0, 0, 0};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) ne[row] += std::fabs(m[col][row]) * e[col];
  return {nc - ne, nc + ne};
}

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex: a default box is the point at the origin and would stretch the
  // bounds to include it.
  bounds_ = {positions[0], positions[0]};
  for (const Vector3& p : positions) bounds_.Encapsulate(p);
}

void Mesh::Touch() {
  RecalculateBounds();
  ++version_;
}

void Mesh::SortFacesByFacing(const std::vector<Hidden>& hidden) {
  // Six axis groups, then the rest.
  const std::array<Vector3, 6> axes = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                       Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
  struct Face {
    int region;  // index into `hidden`, or -1
    int group;
    float offset;
    uint32_t a, b, c;
  };
  std::vector<Face> faces;
  faces.reserve(indices.size() / 3);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    // A triangle with no area, a bad index or no matching axis keeps these values: group 6 and the
    // lowest offset, so FacingCount always counts it.
    Face f{-1, 6, -FLT_MAX, indices[t], indices[t + 1], indices[t + 2]};
    // Runs in `hidden` count triangles in the order before this sort, so they must describe the
    // current indices. Where runs overlap, the last one wins.
    const uint32_t triangle = static_cast<uint32_t>(t / 3);
    for (size_t h = 0; h < hidden.size(); ++h)
      if (triangle >= hidden[h].firstTriangle && triangle < hidden[h].endTriangle) f.region = static_cast<int>(h);
    if (f.a < positions.size() && f.b < positions.size() && f.c < positions.size()) {
      const Vector3 p = positions[f.a];
      Vector3 n = glm::cross(positions[f.b] - p, positions[f.c] - p);
      const float length = glm::length(n);
      if (length > 0) n /= length;
      // The threshold accepts normals within about 0.8 degrees of an axis.
      for (int g = 0; g < 6; ++g)
        if (glm::dot(n, axes[g]) > 0.9999f) {
          f.group = g;
          f.offset = glm::dot(axes[g], p);
        }
    }
    faces.push_back(f);
  }
  // Triangles outside the hidden runs (region -1) come first. FacingCount's binary search needs
  // the offsets rising within each group.
  std::stable_sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) {
    if (x.region != y.region) return x.region < y.region;
    return x.group != y.group ? x.group < y.group : x.offset < y.offset;
  });
  indices.clear();
  facing.clear();
  for (size_t i = 0; i < faces.size(); ++i) {
    const Face& f = faces[i];
    const Vector3 normal = f.group < 6 ? axes[f.group] : Vector3(0.0f);  // the rest: offsets below any eye's
    if (i == 0 || f.region != faces[i - 1].region || normal != facing.back().normal)
      facing.push_back({normal, static_cast<uint32_t>(i), {}, f.region < 0 ? std::vector<Vector4>{} : hidden[f.region].behind});
    facing.back().offsets.push_back(f.offset);
    indices.insert(indices.end(), {f.a, f.b, f.c});
  }
  ++version_;
}

uint32_t Mesh::FacingCount(const FacingGroup& group, Vector3 eye) {
  // The empty check matters: all_of over no planes is true and would hide the group from every
  // eye.
  if (!group.hiddenBehind.empty() &&
      std::all_of(group.hiddenBehind.begin(), group.hiddenBehind.end(),
                  [&](const Vector4& p) { return glm::dot(Vector3(p), eye) + p.w < 0; }))
    return 0;
  const float along = glm::dot(group.normal, eye);
  // Float rounding can only widen the count: a face on the edge is drawn, and GL culls it.
  const float margin = 1e-3f * (1.0f + std::fabs(along));
  // With offsets 1, 2, 5 and an eye at 3 along the normal, the limit is 3.004 and the first two
  // triangles count.
  return static_cast<uint32_t>(std::upper_bound(group.offsets.begin(), group.offsets.end(), along + margin) -
                               group.offsets.begin());
}

std::shared_ptr<Mesh> Mesh::Merge(const std::vector<Part>& parts) {
  auto out = std::make_shared<Mesh>();
  // Sized once: grown a part at a time, the lists held up to twice what they use
  // for as long as the mesh lives.
  size_t vertices = 0, indices = 0;
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    vertices += part.mesh->positions.size();
    indices += part.mesh->indices.size() / 3 * 3;
  }
  out->positions.reserve(vertices);
  out->normals.reserve(vertices);
  out->colors.reserve(vertices);
  out->indices.reserve(indices);
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    const Mesh& m = *part.mesh;
    const uint32_t base = static_cast<uint32_t>(out->positions.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    // A mirroring placement turns faces inside out unless the winding flips too.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    for (size_t i = 0; i < m.positions.size(); ++i) {
      out->positions.push_back(Vector3(part.transform * Vector4(m.positions[i], 1.0f)));
      Vector3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : Vector3(0, 1, 0);
      out->normals.push_back(Vec3::Normalize(n));
      Color c = i < m.colors.size() ? m.colors[i] : Color{};
      out->colors.push_back({c.r * part.color.r, c.g * part.color.g, c.b * part.color.b, c.a * part.color.a});
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      out->indices.push_back(base + m.indices[t]);
      // With base 8, triangle (0, 1, 2) becomes (8, 9, 10), or (8, 10, 9) when mirrored.
      out->indices.push_back(base + m.indices[t + (mirrored ? 2 : 1)]);
      out->indices.push_back(base + m.indices[t + (mirrored ? 1 : 2)]);
    }
  }
  out->RecalculateBounds();
  return out;
}

}  // namespace fl
