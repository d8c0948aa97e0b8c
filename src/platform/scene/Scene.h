// The scene: every GameObject, stepped in creation order, freed at the end of the frame.
//
// Object rules:
// - SetActive(false) makes an object and its subtree inactive: no steps, colliders
//   out of the physics world, renderers hidden, and every timed sequence owned by a
//   behaviour on it stops. Delayed calls and tweens go on.
// - Destroy is deferred to the end of the frame (FlushDestroyed).
// - Objects made during a frame step are stepped from the next frame on.
// - Awake and OnEnable of components added while a template is being built run
//   when the build ends, so they see every field the template set.
// Systems (tweens, physics, pools, audio, ...) live in the scene, one per type,
// made on first use and told when objects are freed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/seq/Sequence.h"

namespace fl {

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  // Every object is about to go (Clear): a system may let go of all of them at once
  // here instead of one by one.
  virtual void OnClearing() {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being run; game code's static helpers use it.
  static Scene* Current();

  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  void Destroy(GameObject* object);
  // A root object by name, or a path "root/child/...". Active objects only, as engines do.
  GameObject* Find(const std::string& path) const;
  std::vector<GameObject*> roots() const;
  int objectCount() const { return static_cast<int>(objects_.size()); }
  // Changes whenever an object is made or freed, is re-parented or gets a component:
  // what is found by walking the hierarchy can be kept while it stays the same.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  // Builds inside a scope defer Awake/OnEnable until the outermost scope ends.
  void BeginBuild() { ++building_; }
  void EndBuild();

  TemplateLibrary templates;
  SequenceScheduler sequences;
  DelayedCalls invokes;

  template <class T> T& System() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_[typeid(T)] = std::move(made);
    systemOrder_.push_back(&ref);
    return ref;
  }
  template <class T> T* FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Frame steps, called by the frame loop in its order (app/FrameLoop.h).
  void RunFixedUpdate();
  void RunStartAndUpdate();
  void RunSequences(double clock, long frame);
  void RunLateUpdate();
  void FlushDestroyed();
  // Destroys every object now (end of a test or program).
  void Clear();

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  void Register(Behaviour* b);
  void Activate(GameObject& o, bool toActive);
  void Wake(Component* c);
  void Free(GameObject* o);
  void CollectSubtree(GameObject* o, std::vector<GameObject*>& out);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Behaviours in creation order: those woken and yet to start, and those with each
  // step (a behaviour whose step turned out empty leaves that list). Freed ones
  // leave them at frame end.
  std::vector<Behaviour*> starting_, fixedSteps_, updateSteps_, lateSteps_;
  // Runs `step` on the first `n` behaviours of `list` that are started, enabled and
  // active, then drops those whose step was empty.
  template <class Step> void RunStep(std::vector<Behaviour*>& list, size_t n, uint8_t emptyBit, Step step);
  // The steps each concrete behaviour class was found to lack, by class id.
  static std::vector<uint8_t>& EmptySteps();
  static void NoteEmptyStep(const Behaviour& b, uint8_t bit);
  static bool Lacks(const Behaviour& b, uint8_t bit);
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> pendingDestroy_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  uint64_t nextOrder_ = 1;
  uint64_t hierarchyVersion_ = 1;
  mutable std::vector<GameObject*> roots_;  // roots() as of rootsVersion_
  mutable uint64_t rootsVersion_ = 0;
  int building_ = 0;
  bool freeing_ = false;
};

// RAII build scope.
class BuildScope {
 public:
  explicit BuildScope(Scene& s) : scene_(s) { scene_.BeginBuild(); }
  ~BuildScope() { scene_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Scene& scene_;
};

// The static helpers game code uses, on the current scene.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(GameObject* object);

}  // namespace fl
