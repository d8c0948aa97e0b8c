// Cameras: projection, screen points and rays, and the frustum.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/Input.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"

namespace fl {

// For a world point p, the dot product of a row with (p, 1) is one clip coordinate, so row 3 plus
// row 0 gives w + x, which is at least zero exactly when p is inside the left plane. The order is
// left, right, bottom, top, near, far.
Frustum Frustum::FromMatrix(const Matrix4& m) {
  // Each plane is the last row of the matrix plus or minus another row (GL clip
  // space: -w <= x, y, z <= w).
  auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vector4& p : f.planes) {
    // Dividing all four components by the normal's length turns the plane test into a distance in
    // world units without changing its sign. A zero normal stays as it is, since dividing would
    // give NaN.
    const float len = glm::length(Vector3(p));
    if (len > 0) p /= len;
  }
  return f;
}

// Errs towards true: false means the whole box lies behind one plane, while a large box near a
// frustum corner can pass all six tests and still be outside.
bool Frustum::Intersects(const Aabb& box) const {
  for (const Vector4& p : planes) {
    // The box corner furthest along the plane's normal.
    const Vector3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                         p.z >= 0 ? box.max.z : box.min.z};
    if (glm::dot(Vector3(p), corner) + p.w < 0) return false;
  }
  return true;
}

bool Frustum::Contains(Vector3 point) const {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), point) + p.w < 0) return false;
  return true;
}

Camera::~Camera() = default;

Camera* Camera::main() {
  Scene* scene = Scene::Current();
  RenderWorld* world = scene ? scene->FindSystem<RenderWorld>() : nullptr;
  if (!world) return nullptr;
  Camera* first = nullptr;
  // The list is in attach order, so without a tagged camera the earliest attached usable one wins.
  for (Camera* c : world->cameras) {
    if (!c->enabled || !c->gameObject->activeInHierarchy()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const { return Input::screenWidth(); }
int Camera::pixelHeight() const { return Input::screenHeight(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
  // The game's view space is left-handed (looking along +z); GL's looks along -z.
  // Mirroring z here is the one place the two conventions meet.
  const Matrix4 cameraToWorld = TRS(transform->position(), transform->rotation(), Vec3::one);
  // A point 5 units ahead has z = 5 in the camera's own space and -5 after the mirror. The matrix
  // above uses unit scale, so scaling the camera's object doesn't stretch the view.
  const Matrix4 mirrorZ = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
  return mirrorZ * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
  const float tanHalf = std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
  // Maps pixels to -1..1 across the screen: at a width of 800, x = 600 gives 0.5.
  const float nx = 2.0f * p.x / pixelWidth() - 1.0f;
  const float ny = 2.0f * p.y / pixelHeight() - 1.0f;
  const Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};  // z = 1: one unit ahead
  const Quaternion r = transform->rotation();
  Ray ray;
  // The ray starts on the near plane, not at the camera, so distances along it count from there.
  ray.origin = transform->position() + r * (local * nearClipPlane);
  ray.direction = Vec3::Normalize(r * local);
  return ray;
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  const Vector4 clip = worldToClipMatrix() * Vector4(w, 1.0f);
  const float depth = glm::dot(w - transform->position(), transform->forward());
  // For this projection w equals the depth, so it vanishes in the plane through the camera, where
  // no screen position exists; the screen centre stands in. Behind the camera w is negative and x
  // and y come out mirrored, so check the sign of z before using them.
  if (std::fabs(clip.w) < 1e-12f) return {pixelWidth() * 0.5f, pixelHeight() * 0.5f, depth};
  const float nx = clip.x / clip.w, ny = clip.y / clip.w;
  return {(nx * 0.5f + 0.5f) * pixelWidth(), (ny * 0.5f + 0.5f) * pixelHeight(), depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  const float tanHalf = std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
  const float nx = 2.0f * s.x / pixelWidth() - 1.0f;
  const float ny = 2.0f * s.y / pixelHeight() - 1.0f;
  // The view's half-height grows with depth: at 60 degrees and z = 10 it is about 5.77 units. At z
  // = 0 every screen point gives the camera's own position.
  const Vector3 local{nx * tanHalf * aspect() * s.z, ny * tanHalf * s.z, s.z};
  return transform->position() + transform->rotation() * local;
}

void Camera::OnAttached() { gameObject->scene().System<RenderWorld>().cameras.push_back(this); }
// The render world holds plain pointers, so the camera must leave the list before it is freed, or
// main() would read a dead one.
void Camera::OnBeforeDestroy() {
  auto& v = gameObject->scene().System<RenderWorld>().cameras;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace fl
