// Physics: the static helpers, on the current scene's PhysicsWorld.
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {
// Static entry points that pass each call on to the PhysicsWorld of whichever scene is current at
// that moment. The world is looked up afresh on every such call; with no current scene an error
// naming the helper is logged and null comes back. The callers then return false, do nothing, or
// answer with a default gravity. Building a layer mask needs no world at all.
PhysicsWorld* CurrentWorld(const char* what) {
  Scene* scene = Scene::Current();
  if (!scene) {
    Log::Write(LogLevel::Error, std::string("Physics.") + what + ": no current scene");
    return nullptr;
  }
  return &scene->System<PhysicsWorld>();
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<int> layers) {
  unsigned mask = 0;
  for (int layer : layers) {
    if (layer < 0 || layer >= PhysicsWorld::layerCount) {
      Log::Write(LogLevel::Warning, "LayerMask.GetMask: layer " + std::to_string(layer) + " is not 0-31");
      continue;
    }
    // The shift is unsigned because layer 31 sets the top bit. Layers 0 and 3 give 1 | 8 = 9.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
  PhysicsWorld* w = CurrentWorld("Raycast");
  return w && w->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = CurrentWorld("IgnoreLayerCollision")) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = CurrentWorld("GetIgnoreLayerCollision");
  return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = CurrentWorld("SyncTransforms")) w->SyncTransforms();
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = CurrentWorld("gravity");
  // With no scene the answer is this fixed default, whatever SetGravity was given before.
  return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 value) {
  if (PhysicsWorld* w = CurrentWorld("SetGravity")) w->SetGravity(value);
}

}  // namespace fl
