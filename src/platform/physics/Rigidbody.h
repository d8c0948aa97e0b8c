// Rigidbody: makes the colliders on its object move under physics (dynamic), or
// follow the transform and push others (kinematic). The fields are read before
// every physics step and the body's motion is written back after it, so code sets
// them as plain values: `body->velocity = Vec3::zero;`, `body->isKinematic = false;`.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode {
  Force,           // newtons, applied over the next step
  Acceleration,    // units per second squared over the next step, mass ignored
  Impulse,         // newton seconds, at once
  VelocityChange,  // units per second, at once, mass ignored
};

// Bits of Rigidbody::constraints; axes are world axes.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  float mass = 1;             // kilograms; the centre of mass is at the object's origin
  float drag = 0;             // per second: linear slowing, 0 = none
  float angularDrag = 0.05f;  // per second: spin slowing
  bool useGravity = true;
  bool isKinematic = false;   // true: follows its transform (tweens, animation, code)
  int constraints = RigidbodyConstraints::None;
  Vector3 velocity{0, 0, 0};         // units per second, world space
  Vector3 angularVelocity{0, 0, 0};  // radians per second, world space

  ~Rigidbody() override;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  // Sleep stops the body until something touches it or WakeUp is called.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnAttached() override;
  void OnHierarchyActive(bool active) override;
  void OnBeforeDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  BodyProxy* proxy_ = nullptr;
  Vector3 pendingForce_{0, 0, 0};    // newtons for the next step
  Vector3 pendingImpulse_{0, 0, 0};  // newton seconds for the next step
  Vector3 pendingTorque_{0, 0, 0};
  Vector3 pendingTorqueImpulse_{0, 0, 0};
  Vector3 pendingSpin_{0, 0, 0};     // radians per second added at the next step
  bool sleepRequested_ = false;
  bool wakeRequested_ = false;
};

}  // namespace fl
