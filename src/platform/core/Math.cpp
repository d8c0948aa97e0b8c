// Unity-convention math on GLM.
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fl {

namespace Mathf {
// Scalar, vector and quaternion helpers that take and return angles in degrees, turning to radians
// only around the trigonometry. The Lerp and Slerp forms hold t to 0..1, while the Unclamped ones
// extrapolate. Quat::Euler and Quat::EulerAngles build and take apart the same rotation order, so
// they have to change together.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Lands exactly on the target once it is within maxDelta, so repeated steps never overshoot; a
// negative maxDelta moves away from it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float Repeat(float t, float length) {
  // Flooring carries negative values up into the range: -30 with length 360 gives -30 + 360 = 330.
  float r = t - std::floor(t / length) * length;
  // A tiny negative t can round up to length itself, which is returned as 0 to keep the end
  // excluded.
  return Clamp(r, 0.0f, length) == length ? 0.0f : r;
}
float DeltaAngle(float a, float b) {
  // The shortest signed turn from a to b: 350 to 10 gives Repeat(-340) = 20, and 10 to 350 gives
  // 340 - 360 = -20. A half turn stays +180.
  float d = Repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
bool Approximately(float a, float b) {
  // The tolerance is 1e-5 up to a magnitude of 10 and grows with the values beyond that, to 0.001
  // at 1000.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}
}  // namespace Mathf

namespace Vec3 {
float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
float Magnitude(Vector3 v) { return glm::length(v); }
Vector3 Normalize(Vector3 v) {
  float m = glm::length(v);
  // Vectors too short to have a reliable direction become zero, which LookRotation relies on to
  // detect a missing forward.
  return m > 1e-5f ? v / m : Vector3(0);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  float m = glm::length(v);
  return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float m = glm::length(d);
  // The zero test matters when maxDistanceDelta is negative, as d / m would otherwise divide by
  // zero.
  if (m <= maxDistanceDelta || m == 0.0f) return target;
  return current + d / m * maxDistanceDelta;
}
Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, Vector3 axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalize(axis));
}
Quaternion Euler(Vector3 d) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}
Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }

static float Wrap360(float deg) {
  // fmod keeps the sign, so -90 needs the added turn to become 270.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Rounding noise just below a full turn reads as 0 instead of almost 360.
  if (r >= 359.9999f) r = 0.0f;
  return r;
}

Vector3 EulerAngles(Quaternion q) {
  // Rotation matrix R = Ry * Rx * Rz; read x from R[2][1] = -sin(x)
  // (row 1, column 2 in maths notation: m[col][row] in GLM).
  glm::mat3 m = glm::mat3_cast(Normalize(q));
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  sx = Mathf::Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Here only y and z combined can be recovered: x 90, y 30, z 10 comes back as x 90, y 20, z 0.
    z = 0.0f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Vec3::Normalize(forward);
  // Without a usable forward there is no direction to face.
  if (glm::length(f) < 1e-5f) return identity;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-5f) {
    // Forward parallel to up: pick any right-angle axis.
    r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
    // Crossing again gives the part of the helper axis at right angles to f: looking straight up,
    // r becomes +x and u becomes -z.
    r = glm::cross(f, r);
  }
  r = Vec3::Normalize(r);
  // Recomputed from f and r, so forward is kept exactly and the given up only sets the roll.
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: x, y, z axes
  return glm::normalize(glm::quat_cast(m));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}
Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (glm::dot(a, b) < 0) b = -b;
  // A straight blend of components leaves unit length, hence the Normalize.
  return Normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                              a.z + (b.z - a.z) * t));
}
float Angle(Quaternion a, Quaternion b) {
  // atan2 of the relative rotation stays exact for small angles, where acos does not.
  Quaternion d = glm::inverse(a) * b;
  float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // fabs treats d and -d alike and keeps the result within 0..180.
  return 2.0f * std::atan2(v, std::fabs(d.w)) * Mathf::Rad2Deg;
}
}  // namespace Quat

Matrix4 TRS(Vector3 p, Quaternion r, Vector3 s) {
  Matrix4 m = glm::mat4_cast(r);
  // Scaling the rotation's columns applies scale before rotation, and the translation in the last
  // column comes after both.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(p, 1.0f);
  return m;
}

}  // namespace fl
