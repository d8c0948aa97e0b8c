// Mesh data, bounds and merging.
#include "platform/render/Mesh.h"

#include <atomic>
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
  bounds_ = {positions[0], positions[0]};
  for (const Vector3& p : positions) bounds_.Encapsulate(p);
}

void Mesh::Touch() {
  RecalculateBounds();
  ++version_;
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
      out->indices.push_back(base + m.indices[t + (mirrored ? 2 : 1)]);
      out->indices.push_back(base + m.indices[t + (mirrored ? 1 : 2)]);
    }
  }
  out->RecalculateBounds();
  return out;
}

}  // namespace fl
