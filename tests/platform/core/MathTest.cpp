// Rotations and vector helpers in the game's convention (left-handed, y up, z forward).
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace fl;

namespace {
// Compares component by component with an absolute tolerance. The checks are EXPECTs, so a failing
// component does not stop the others, and a failure is reported at the lines here and not at the
// caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Rotation, EulerTurnsKnownAxes) {
  struct Case {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 180, 0}, Vec3::forward, Vec3::back},
      {{0, 90, 0}, Vec3::forward, Vec3::right},   // yaw right
      {{90, 0, 0}, Vec3::forward, Vec3::down},    // pitch down
      {{0, 0, 90}, Vec3::right, Vec3::up},        // roll
      {{0, -90, 0}, Vec3::forward, Vec3::left},
  };
  for (const auto& c : cases) ExpectNear(Quat::Euler(c.euler) * c.input, c.expected);
}

TEST(Rotation, EulerAppliesZThenXThenY) {
  // z first: roll +x to +y; then x 90 pitches +y to +z; then y 90 yaws +z to +x.
  ExpectNear(Quat::Euler(90, 90, 90) * Vec3::right, Vec3::right);
  // Products apply right to left: roll 10 first, then pitch 20, then yaw 30. Swapping two factors
  // gives another rotation and fails the angle check.
  Quaternion composed = Quat::Euler(0, 30, 0) * Quat::Euler(20, 0, 0) * Quat::Euler(0, 0, 10);
  EXPECT_LT(Quat::Angle(composed, Quat::Euler(20, 30, 10)), 1e-3f);
}

TEST(Rotation, EulerAnglesRoundTrip) {
  Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}, {0, 0, 0}};
  for (Vector3 e : cases) {
    Vector3 back = Quat::EulerAngles(Quat::Euler(e));
    // Different angle triples can name the same rotation, so the rebuilt rotations are compared
    // and not the angles themselves.
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 1e-2f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // For a pure yaw the triple itself must come back, as 270 and not as -90.
  ExpectNear(Quat::EulerAngles(Quat::Euler(0, 270, 0)), {0, 270, 0}, 1e-2f);
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
  Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}};
  for (Vector3 d : dirs) {
    Quaternion q = Quat::LookRotation(d);
    // Most directions here are not unit length, so the expected value is normalized first.
    ExpectNear(q * Vec3::forward, Vec3::Normalize(d));
    EXPECT_GE((q * Vec3::up).y, 0.0f);
    EXPECT_NEAR(Vec3::Dot(q * Vec3::right, Vec3::up), 0.0f, 1e-4f);  // no roll
  }
  EXPECT_LT(Quat::Angle(Quat::LookRotation(Vec3::back), Quat::Euler(0, 180, 0)), 1e-3f);
  // Looking straight up still gives a valid rotation.
  ExpectNear(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);
}

TEST(Rotation, SlerpAndNormalisedLerpMeetHalfway) {
  Quaternion a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0)), 1e-3f);
  // Halfway is where both methods must agree: the normalized sum of two unit quaternions bisects
  // the arc between them. At other values of t they may differ.
  EXPECT_LT(Quat::Angle(Quat::Lerp(a, b, 0.5f), Quat::Euler(0, 45, 0)), 1e-3f);
  EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, 2.0f), b), 1e-3f);  // clamped
}

TEST(Vectors, Helpers) {
  EXPECT_FLOAT_EQ(Vec3::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
  ExpectNear(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  ExpectNear(Vec3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
  // The input has length 50, so it is scaled by 5/50: {30, 40, 0} becomes {3, 4, 0}.
  ExpectNear(Vec3::ClampMagnitude({30, 40, 0}, 5), {3, 4, 0});
  ExpectNear(Vec3::ClampMagnitude({1, 0, 0}, 5), {1, 0, 0});
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});  // never overshoots
  // A zero vector has no direction. It must come back as zero, because dividing by its length
  // would give NaN, which fails EXPECT_NEAR.
  ExpectNear(Vec3::Normalize({0, 0, 0}), {0, 0, 0});
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  // The short way round: 10 - 350 = -340, and adding a full turn gives 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
}
