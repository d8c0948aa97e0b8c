// Vectors, quaternions and the helpers game code uses, in the game's convention:
// left-handed, y up, z forward along the track, x right; Euler angles in degrees,
// applied z, then x, then y. Rotations act on vectors by the usual quaternion
// product, so Euler(0, 90, 0) turns +z into +x and Euler(90, 0, 0) turns +z into -y.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fl {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
  }
  bool operator==(const Color&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Epsilon = 1e-6f;
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Lerp(float a, float b, float t);           // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);              // t wrapped into [0, length)
float DeltaAngle(float a, float b);               // shortest signed difference in degrees
bool Approximately(float a, float b);
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
float Distance(Vector3 a, Vector3 b);
float Magnitude(Vector3 v);
Vector3 Normalize(Vector3 v);                     // zero stays zero
Vector3 Lerp(Vector3 a, Vector3 b, float t);      // t clamped to [0, 1]
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector3 Cross(Vector3 a, Vector3 b);
float Dot(Vector3 a, Vector3 b);
Vector3 Scale(Vector3 a, Vector3 b);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};
// Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(Vector3 degrees);
Quaternion Euler(float x, float y, float z);
// The inverse of Euler: angles in [0, 360).
Vector3 EulerAngles(Quaternion q);
// The rotation whose +z is `forward` and whose +y is as close to `up` as it can be.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped, shortest way
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
// Normalised linear blend, the cheap interpolation ragdoll blending uses.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
// Inline: every derived world rotation and every rotation set through a parent is
// normalised, and inlined the square root and divides overlap with the caller's work.
inline Quaternion Normalize(Quaternion q) {
  float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  return l > 1e-8f ? Quaternion(q.w / l, q.x / l, q.y / l, q.z / l) : identity;
}
float Angle(Quaternion a, Quaternion b);          // degrees
inline Quaternion Inverse(Quaternion q) { return glm::inverse(q); }
}  // namespace Quat

// Composes translation, rotation and scale into a matrix (column vectors).
Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace fl
