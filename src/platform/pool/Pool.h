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
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace fl {

class Pool {
 public:
  // Makes the pool's group object, named after the pool, at the scene's root.
  // Pools are made by PoolManager, which tells them of freed objects.
  // `members` is the manager's count of pool members (see members_), if any.
  Pool(Scene& scene, std::string name, std::unordered_map<const Transform*, int>* members = nullptr);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const std::string& name() const { return name_; }
  Transform* group() const { return group_; }  // idle instances live under it

  // Hands out an instance of `t` at `position`/`rotation` (world), under `parent`
  // or, without one, under the pool's group. A new instance is built and placed
  // before its Awake/OnEnable run; a reused one is placed, then switched on.
  Transform* Spawn(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // At the template's own local placement.
  Transform* Spawn(const Template& t, Transform* parent = nullptr);
  // Takes an instance back now: switched off, then put under the group. An
  // instance that is not handed out is left alone, with a warning.
  void Despawn(Transform* instance);
  // Takes back this use of the instance after `delay` seconds of game time.
  void Despawn(Transform* instance, float delay);
  // Takes back every handed-out instance, in hand-out order.
  void DespawnAll();
  // Builds instances of `t` ahead of need, idle.
  void Preload(const Template& t, int count);

  int Count() const { return static_cast<int>(spawned_.size()); }  // handed-out instances
  Transform* At(int index) const;                                  // by hand-out order; null out of range
  bool IsSpawned(const Transform* instance) const;
  int builtCount() const { return built_; }                        // instances ever built
  int idleCount(const Template& t) const;
  // Forgets a freed instance (or the group); PoolManager calls it.
  void OnObjectDestroyed(GameObject& object);

 private:
  struct Instance {
    Transform* transform;
    std::string templateName;  // templates are matched by name, so a copy of one reuses too
    uint64_t use = 0;          // the pool's hand-out serial of this use (unique per pool)
    bool spawned = false;
  };
  Instance* Find(const Transform* t) const;
  Transform* Place(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation);
  void EnsureGroup();
  void Trace(const char* kind, const Transform* instance) const;
  void Joined(const Transform* t);  // a group or instance of this pool now
  void Left(const Transform* t);    // no longer
  Scene& scene_;
  std::string name_;
  // Every pool's groups and instances with the number of pools they belong to,
  // kept by the manager: a freed object that is in no pool need not be looked up
  // in each (clearing the scene frees thousands).
  std::unordered_map<const Transform*, int>* members_ = nullptr;
  Transform* group_ = nullptr;
  class PoolClock* clock_ = nullptr;  // owns the delayed take-backs
  std::unordered_map<const Transform*, std::unique_ptr<Instance>> instances_;
  std::unordered_map<std::string, std::vector<Instance*>> idle_;  // by template name, last taken back on top
  std::vector<Transform*> spawned_;
  uint64_t handOuts_ = 0;
  int built_ = 0;
};

// The scene's pools by name.
class PoolManager : public SceneSystem {
 public:
  explicit PoolManager(Scene& scene) : scene_(scene) {}
  Pool& Get(const std::string& name);  // made on first use
  Pool* Find(const std::string& name) const;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  Scene& scene_;
  std::unordered_map<const Transform*, int> members_;  // see Pool::members_
  std::map<std::string, std::unique_ptr<Pool>> pools_;
};

}  // namespace fl
