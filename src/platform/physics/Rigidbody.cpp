// Rigidbody: forces and sleep requests wait here for the next physics step.
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

Rigidbody::~Rigidbody() {
  if (world_) world_->impl_->RemoveBody(*this);
}

// Calls add up until the next step. The mass modes multiply by the mass at the time of the call,
// so an acceleration of 3 on a mass of 2 stores 6 newtons, and a later change of mass does not
// rescale it.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * mass; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass; break;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    // Spin changes skip the inertia, so they are kept apart from torques: 10 radians per second
    // squared over a 0.02 second step adds 0.2.
    case ForceMode::Acceleration: pendingSpin_ += torque * Time::fixedDeltaTime; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingSpin_ += torque; break;
  }
}

// Each request clears the other, so the last call before the step wins.
void Rigidbody::Sleep() {
  sleepRequested_ = true;
  wakeRequested_ = false;
}

void Rigidbody::WakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
}

bool Rigidbody::IsSleeping() const {
  // A waiting request answers ahead of Bullet's own state, which may still be the old one.
  if (sleepRequested_) return true;
  if (wakeRequested_ || !proxy_ || !proxy_->inWorld || isKinematic) return false;
  return proxy_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnAttached() {
  world_ = &gameObject->scene().System<PhysicsWorld>();
  world_->impl_->AddBody(*this);
}

void Rigidbody::OnHierarchyActive(bool active) {
  // world_ stays null until OnAttached.
  if (!world_) return;
  if (active) world_->impl_->WakeBody(*this);
  else world_->impl_->BodyLeft(*this);
}

void Rigidbody::OnBeforeDestroy() {
  if (world_) world_->impl_->RemoveBody(*this);
}

}  // namespace fl
