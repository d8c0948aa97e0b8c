// Joints: registration with the world; the Bullet constraint is made at the step
// once both bodies are in the world.
#include "platform/physics/Joint.h"

#include "platform/physics/BulletWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

Joint::~Joint() {
  if (world_) world_->impl_->RemoveJoint(*this);
}

void Joint::OnAttached() {
  world_ = &gameObject->scene().System<PhysicsWorld>();
  world_->impl_->AddJoint(*this);
}

void Joint::OnHierarchyActive(bool active) {
  if (!world_) return;
  if (active) world_->impl_->WakeJoint(*this);
  else world_->impl_->JointLeft(*this);
}

void Joint::OnBeforeDestroy() {
  if (world_) world_->impl_->RemoveJoint(*this);
}

float HingeJoint::angle() const {
  if (!proxy_ || !proxy_->constraint) return 0;
  auto* hinge = static_cast<btHingeConstraint*>(proxy_->constraint.get());
  return hinge->getHingeAngle() * Mathf::Rad2Deg;
}

}  // namespace fl
