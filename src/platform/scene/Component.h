// Components: what is attached to a GameObject. Behaviour is the component with
// engine-called steps; Transform (Transform.h) is the component every object has.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/seq/Sequence.h"

namespace fl {

class GameObject;
class Transform;
class Collider;
class Scene;
class Routine;
struct SequenceHandle;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject = nullptr;  // the owner; set before any step runs
  Transform* transform = nullptr;    // the owner's transform

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

 protected:
  friend class GameObject;
  friend class Scene;
  template <class T> friend T* ComponentAs(Component* c);
  // Engine hooks for engine components (colliders, renderers, audio sources):
  virtual void OnAttached() {}                    // right after AddComponent
  virtual void OnHierarchyActive(bool /*active*/) {}  // the owner entered or left the active hierarchy
  virtual void OnBeforeDestroy() {}               // the owner is being freed

 private:
  uint32_t classId_ = 0;  // the concrete class's id (ComponentClassId), set when attached; 0 before
};

// A small number for each concrete component class, handed out in first-seen order.
uint32_t ComponentClassId(const std::type_info& type);

namespace detail {
// Whether components of each concrete class are a T: learnt by one dynamic_cast per
// class, then answered from a table indexed by class id (1 yes, -1 no, 0 not yet known).
template <class T> struct ClassIsA {
  static inline std::vector<int8_t> known;
};
}  // namespace detail

// `dynamic_cast<T*>(c)` for a component, without the cast's cost after the first
// component of each class: look-ups walk components on every frame.
template <class T> T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    if (!c) return nullptr;
    const uint32_t id = c->classId_;
    if (id == 0) return dynamic_cast<T*>(c);
    auto& known = detail::ClassIsA<T>::known;
    if (id < known.size() && known[id] != 0) return known[id] > 0 ? static_cast<T*>(c) : nullptr;
    T* cast = dynamic_cast<T*>(c);
    if (known.size() <= id) known.resize(id + 1, 0);
    known[id] = cast ? 1 : -1;
    return cast;
  } else {
    return dynamic_cast<T*>(c);  // an interface beside Component: the cast itself
  }
}
template <class T> const T* ComponentAs(const Component* c) { return ComponentAs<T>(const_cast<Component*>(c)); }

// A component with steps: the engine calls its lifecycle in this order:
// Awake (once, when its object is first active), OnEnable (each time it becomes
// active and enabled), Start (once, before its first Update), then every frame
// FixedUpdate (per physics step), Update, LateUpdate; OnTriggerEnter on physics
// contacts; OnDisable when it stops being active and enabled; OnDestroy when freed.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed sequences owned by this behaviour (see seq/Sequence.h).
  SequenceHandle StartCoroutine(Routine routine);
  void StopCoroutine(SequenceHandle handle);
  void StopAllCoroutines();

  // Delayed calls: run `call` after `delay` seconds under `name`; cancelled by
  // name or all at once, and with the owner when it is freed.
  void Invoke(const std::string& name, float delay, DelayedCall call);
  void InvokeRepeating(const std::string& name, float delay, float interval, DelayedCall call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // A class without its own FixedUpdate, Update or LateUpdate runs the empty one
  // here once; it says so, and the scene stops calling that step on every behaviour
  // of the class. An override therefore never calls these (a rules test checks).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
  static constexpr uint8_t noFixedUpdate = 1, noUpdate = 2, noLateUpdate = 4;  // the steps a class lacks
  bool destroyed_ = false;
  uint64_t order_ = 0;          // creation order in the scene
  Scene& SceneOf() const;
};

// A component's class as the game spells it ("Enemy_Bandit", not "fl::Enemy_Bandit"),
// for logs, traces and state dumps.
std::string ClassName(const Component& component);

}  // namespace fl
