// Triangle meshes on the CPU: positions, normals, per-vertex colours and indices,
// in the game's coordinates (left-handed, y up). Faces wind so that
// Cross(b - a, c - a) points out of the surface. Meshes are shared between
// renderers (std::shared_ptr); renderers with the same mesh and material are drawn
// in one instanced batch. No GL here: the headless simulator makes the same meshes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace fl {

// An axis-aligned box, in whatever space its owner says.
struct Aabb {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(Vector3 p);
  // The box around this one after `m` (a placement matrix).
  Aabb Transformed(const Matrix4& m) const;
};

class Mesh {
 public:
  Mesh();
  std::vector<Vector3> positions;   // units
  std::vector<Vector3> normals;     // unit length, one per position
  std::vector<Color> colors;        // one per position (multiplied with the material's colour); empty = white
  std::vector<uint32_t> indices;    // three per triangle
  // A cheaper mesh of the same outline, drawn in this one's place where fog covers
  // it whole (beyond the fog's end every pixel of it is the fog's colour, so its
  // details cost without showing); null: always this mesh.
  std::shared_ptr<const Mesh> distant;
  // A coarser mesh of the same shape, drawn in this one's place where the mesh
  // spans fewer than `smallerBelow` pixels on screen (its largest extent): there
  // its facets would be a pixel or two each. The coarser one may have its own.
  std::shared_ptr<const Mesh> smaller;
  float smallerBelow = 0;  // pixels

  // Triangles grouped by the axis their face looks along, and within a group in
  // rising order of their plane's offset along it (SortFacesByFacing). An eye sees
  // a face only from in front of its plane, so it sees the first few faces of each
  // group and nothing of the rest, which can be left out before the GPU would
  // shade their corners and then cull them (a block's many windows).
  struct FacingGroup {
    Vector3 normal{0, 0, 0};   // unit axis; zero for the faces along no axis (always drawn)
    uint32_t firstTriangle = 0;
    std::vector<float> offsets;  // per triangle: dot(normal, any corner), rising
    std::vector<Vector4> hiddenBehind;  // see Hidden; empty: never hidden whole
  };
  std::vector<FacingGroup> facing;  // empty: the mesh is drawn whole
  // A run of triangles that the mesh's maker knows to be out of sight of any eye
  // behind all of a set of planes, hidden there by the mesh's own opaque body (a
  // block's windows on one wall, seen from beyond the opposite wall).
  struct Hidden {
    uint32_t firstTriangle = 0, endTriangle = 0;  // in the order before sorting
    std::vector<Vector4> behind;  // (normal, offset): behind where dot(normal, eye) + offset < 0
  };
  // Reorders the triangles into facing groups (the vertices stay as they are); the
  // triangles of each hidden run form groups of their own.
  void SortFacesByFacing(const std::vector<Hidden>& hidden = {});
  // How many of a group's triangles face an eye at `eye` (mesh space): those whose
  // plane it is in front of, with a margin that only ever adds edge-on faces; none
  // where the group is hidden from the eye.
  static uint32_t FacingCount(const FacingGroup& group, Vector3 eye);

  uint64_t id() const { return id_; }            // unique for the program's life (GPU cache key)
  uint64_t version() const { return version_; }  // bumped by Touch: the GPU copy is refreshed
  const Aabb& bounds() const { return bounds_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Call after editing the arrays in place.
  void RecalculateBounds();
  void Touch();

  // A mesh made of several parts, each placed by its matrix and tinted by its
  // colour (batched buildings: one draw for a whole block).
  struct Part {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 transform{1.0f};
    Color color{1, 1, 1, 1};
  };
  static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts);

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  Aabb bounds_;
};

enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Capsule, Plane, Quad };

// Procedural low-poly shapes, centred on the origin unless said otherwise.
struct MeshBuilder {
  static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
  // Along y, from -height/2 to +height/2.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
  // Base at y = 0, tip at y = height.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
  // Along y; height includes both caps (height >= 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 4);
  // In the xz plane facing +y, width along x, depth along z.
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int divisions = 1);
  // In the xy plane facing -z (towards a camera looking along +z), 1 x 1.
  static std::shared_ptr<Mesh> Quad();
  // One shared unit-size instance per shape (Cube 1, Sphere diameter 1,
  // Cylinder and Capsule 1 wide and 2 tall, Cone 1 wide and 1 tall, Plane 10 x 10, Quad 1 x 1):
  // sharing lets every renderer of the shape be drawn in one batch.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
};

}  // namespace fl
