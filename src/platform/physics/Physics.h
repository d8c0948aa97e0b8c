// Physics for game code: the components (colliders, rigid bodies, joints) and
// static helpers on the current scene's PhysicsWorld.
#pragma once

#include <initializer_list>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace fl {

namespace LayerMask {
constexpr int Everything = ~0;
constexpr int Nothing = 0;
// The `1 << layer` bits of the given layers (0-31); others are logged and skipped.
int GetMask(std::initializer_list<int> layers);
}  // namespace LayerMask

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = AllLayers);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void SyncTransforms();
  static Vector3 gravity();
  static void SetGravity(Vector3 value);
};

}  // namespace fl
