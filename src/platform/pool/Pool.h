// Named object pools. A pool hands out a free instance of a template (building one
// when none is free), activates it at the given position and rotation, takes it back
// (deactivated and parented under the pool's group) at once, after a delay, or all
// at once, and lists its handed-out instances by index. Instances keep their state
// between uses: whoever takes one out prepares it. Pooled objects are never destroyed.
// A delayed take-back belongs to the use it was asked for: if the instance was taken
// back and handed out again before the delay ends, it does nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace fl {

class Pool {
 public:
  Pool(Scene& scene, std::string name);
  const std::string& name() const { return name_; }
  Transform* group() const { return group_; }  // idle instances live under it

  // Hands out an instance of `t` at `position`/`rotation` (world), under `parent`
  // or, without one, under the pool's group.
  Transform* Spawn(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // At the template's own placement.
  Transform* Spawn(const Template& t, Transform* parent = nullptr);
  void Despawn(Transform* instance);
  void Despawn(Transform* instance, float delay);
  void DespawnAll();
  // Builds instances of `t` ahead of need, idle.
  void Preload(const Template& t, int count);

  int Count() const { return static_cast<int>(spawned_.size()); }  // handed-out instances
  Transform* At(int index) const;                                  // by hand-out order; null out of range
  bool IsSpawned(const Transform* instance) const;
  int builtCount() const { return built_; }                        // instances ever built
  int idleCount(const Template& t) const;

 private:
  struct Instance {
    Transform* transform;
    const Template* from;
    uint64_t use = 0;  // bumped at every hand-out
    bool spawned = false;
  };
  Instance* Find(const Transform* t);
  Scene& scene_;
  std::string name_;
  Transform* group_ = nullptr;
  class PoolClock* clock_ = nullptr;  // owns the delayed take-backs
  std::vector<std::unique_ptr<Instance>> instances_;
  std::vector<Transform*> spawned_;
  int built_ = 0;
};

// The scene's pools by name.
class PoolManager : public SceneSystem {
 public:
  explicit PoolManager(Scene& scene) : scene_(scene) {}
  Pool& Get(const std::string& name);  // made on first use
  Pool* Find(const std::string& name) const;

 private:
  Scene& scene_;
  std::map<std::string, std::unique_ptr<Pool>> pools_;
};

}  // namespace fl
