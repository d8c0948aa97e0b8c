// Joints: tie the Rigidbody on this object to another (`connectedBody`), or to a
// fixed point in the world when none is given. Ragdolls are bodies joined by them.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class PhysicsWorld;
class Rigidbody;
struct JointProxy;

class Joint : public Component {
 public:
  Rigidbody* connectedBody = nullptr;  // the other body; null: the world
  Vector3 anchor{0, 0, 0};             // pivot in this object's local space
  Vector3 axis{1, 0, 0};               // main axis in this object's local space
  bool enableCollision = false;        // whether the two joined bodies collide

  ~Joint() override;

 protected:
  Joint() = default;  // a joint is a HingeJoint or a ConeTwistJoint
  void OnAttached() override;
  void OnHierarchyActive(bool active) override;
  void OnBeforeDestroy() override;

  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  JointProxy* proxy_ = nullptr;  // the world's Bullet constraint of this joint
};

// Turns about `axis` only, within [minAngle, maxAngle] when useLimits is set.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -45;  // degrees
  float maxAngle = 45;   // degrees

  // The current turn about the axis since the joint was made, in degrees.
  float angle() const;
};

// Swings `axis` within a cone and twists about it within a span: a shoulder, a hip.
class ConeTwistJoint : public Joint {
 public:
  float swingSpan1 = 45;  // degrees: how far `axis` may swing one way across
  float swingSpan2 = 45;  // degrees: how far `axis` may swing the other way across
  float twistSpan = 30;   // degrees: twist half-angle about `axis`
};

}  // namespace fl
