// Flat-shading layout (see FlatFaces.h).
#include "platform/render/FlatFaces.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace fl {

FlatFaces LayOutFlatFaces(const Mesh& mesh, bool weld) {
  FlatFaces out;
  const size_t count = mesh.positions.size();
  // Each vertex's stand-in: itself, or with `weld` the first vertex of its place and colour.
  std::vector<uint32_t> same(count);
  for (uint32_t i = 0; i < count; ++i) same[i] = i;
  if (weld) {
    std::map<std::array<uint32_t, 7>, uint32_t> first;
    for (uint32_t i = 0; i < count; ++i) {
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
      const float values[7] = {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, c.r, c.g, c.b, c.a};
      std::array<uint32_t, 7> key;
      std::memcpy(key.data(), values, sizeof values);  // bit for bit: only the very same corner welds
      same[i] = first.emplace(key, i).first->second;
    }
  }
  out.source.resize(count);
  for (uint32_t i = 0; i < count; ++i) out.source[i] = i;
  out.faceNormals.assign(count, Vector3(0.0f));
  std::vector<bool> claimed(count, false);
  out.indices.reserve(mesh.indices.size());
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t v[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    if (v[0] >= count || v[1] >= count || v[2] >= count) continue;  // a broken index draws nothing
    for (uint32_t& k : v) k = same[k];
    const Vector3 a = mesh.positions[v[0]], b = mesh.positions[v[1]], c = mesh.positions[v[2]];
    Vector3 n = glm::cross(b - a, c - a);
    const float length = std::sqrt(glm::dot(n, n));
    // A face without area covers no pixel; any normal does.
    n = length > 0 ? n / length : (v[2] < mesh.normals.size() ? mesh.normals[v[2]] : Vector3(0, 1, 0));
    // Turning the triangle (a, b, c) -> (b, c, a) keeps its winding: try each
    // vertex as the last one, one that already carries this normal first.
    int pick = -1;
    for (int k = 2; k >= 0 && pick < 0; --k)
      if (claimed[v[k]] && glm::dot(out.faceNormals[v[k]], n) > 0.99999f) pick = k;
    for (int k = 2; k >= 0 && pick < 0; --k)
      if (!claimed[v[k]]) pick = k;
    uint32_t last;
    if (pick < 0) {  // every corner already ends another face: end this one on a copy
      last = static_cast<uint32_t>(out.source.size());
      out.source.push_back(out.source[v[2]]);
      out.faceNormals.push_back(n);
      claimed.push_back(true);
      pick = 2;
    } else {
      last = v[pick];
      claimed[last] = true;
      out.faceNormals[last] = n;
    }
    out.indices.push_back(v[(pick + 1) % 3]);
    out.indices.push_back(v[(pick + 2) % 3]);
    out.indices.push_back(last);
  }
  // Vertices renumbered in the order the triangles first use them, those no
  // triangle uses (welded away) left out: a draw of a run of triangles (a facing
  // group's) then reads a narrow span of vertices, and a software rasteriser, which
  // shades every vertex from a draw's lowest index to its highest, shades no more.
  constexpr uint32_t unused = ~0u;
  std::vector<uint32_t> renumbered(out.source.size(), unused);
  FlatFaces compact;
  compact.indices.reserve(out.indices.size());
  for (const uint32_t k : out.indices) {
    if (renumbered[k] == unused) {
      renumbered[k] = static_cast<uint32_t>(compact.source.size());
      compact.source.push_back(out.source[k]);
      compact.faceNormals.push_back(out.faceNormals[k]);
    }
    compact.indices.push_back(renumbered[k]);
  }
  return compact;
}

}  // namespace fl
