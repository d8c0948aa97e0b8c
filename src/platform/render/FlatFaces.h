// A mesh's vertices laid out for flat shading on the GPU: every triangle's last
// vertex (the one a GPU takes a `flat` attribute from) carries the triangle's own
// normal, so a face can be lit once, at that vertex, instead of at every pixel.
// Triangles that agree on a normal share their vertices (a box needs no copies);
// a vertex that two faces would both need is copied. The vertices come in the
// order the triangles first use them, and none goes unused. No GL here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace fl {

struct FlatFaces {
  std::vector<uint32_t> source;      // per laid-out vertex: the mesh vertex it copies
  std::vector<Vector3> faceNormals;  // per laid-out vertex: the normal of the faces that end on it (unit; zero if none)
  std::vector<uint32_t> indices;     // the mesh's triangles over the laid-out vertices, same winding, same order
};

// `weld`: corners at the same place with the same colour are one vertex first (the
// normals of a flat-shaded mesh's corners go unused, only the faces' count), so a box
// is shaded at fewer corners than its 24; the source vertex is the first of them.
FlatFaces LayOutFlatFaces(const Mesh& mesh, bool weld = false);

}  // namespace fl
