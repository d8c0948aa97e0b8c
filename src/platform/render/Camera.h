// A perspective camera at its object's placement, looking along its forward.
// It owns the one conversion from the game's left-handed coordinates to GL's
// right-handed view space (worldToCameraMatrix mirrors z); nothing else knows.
// Screen points are window pixels with the origin bottom-left, the same as
// Input::mousePosition; the screen size is Input::screenWidth/Height.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace fl {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Six planes (nx, ny, nz, d) with normals pointing inside: a point p is inside
// when dot(n, p) + d >= 0 for every plane.
struct Frustum {
  std::array<Vector4, 6> planes{};
  // From a world-to-clip matrix (GL clip space).
  static Frustum FromMatrix(const Matrix4& worldToClip);
  bool Intersects(const Aabb& worldBox) const;
  bool Contains(Vector3 point) const;
};

class Camera : public Component {
 public:
  ~Camera() override;
  float fieldOfView = 60.0f;      // degrees, vertical
  float nearClipPlane = 0.3f;     // units
  float farClipPlane = 1000.0f;   // units
  uint32_t cullingMask = ~0u;     // the object layers it draws, a bit per layer (all by default)
  bool enabled = true;

  // The camera tagged "MainCamera" on an active object, else the first enabled
  // camera on an active object, in the current scene; null when there is none.
  static Camera* main();

  int pixelWidth() const;         // the screen size in pixels
  int pixelHeight() const;
  float aspect() const;

  Matrix4 worldToCameraMatrix() const;   // game world to GL view space (right-handed, looking down -z)
  Matrix4 projectionMatrix() const;      // GL clip space
  Matrix4 worldToClipMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  Frustum frustum() const { return Frustum::FromMatrix(worldToClipMatrix()); }

  // A ray from the camera through a screen point (window pixels, origin bottom-left).
  Ray ScreenPointToRay(Vector2 screenPoint) const;
  // x, y: window pixels (origin bottom-left); z: distance in front of the camera
  // along its forward, in units (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  // The inverse: a screen point at z units in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

 protected:
  void OnAttached() override;
  void OnBeforeDestroy() override;
};

}  // namespace fl
