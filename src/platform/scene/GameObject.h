// A scene object: a name, a tag, a layer, an active flag, a Transform and components.
// Objects are made and freed by their Scene; Destroy is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace fl {

class Scene;

class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;                      // physics layer, 0-31

  Transform* transform = nullptr;     // always present, the first component

  Scene& scene() const { return *scene_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switches this object and its subtree on or off (see the object rules in Scene.h).
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  bool destroyed() const { return destroyPending_; }

  // Adds a component; its Awake and OnEnable run now if the object is active
  // (or when the surrounding template build ends), else on first activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T> T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // The same into a list the caller keeps (cleared first), so a per-frame look-up allocates nothing.
  template <class T> void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  // Self first, then depth first through the children in order; inactive
  // objects are skipped unless asked for.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform->children())
      if (auto* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The same into a list the caller keeps (cleared first), so a per-frame look-up allocates nothing.
  template <class T> void GetComponentsInChildren(bool includeInactive, std::vector<T*>& out) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  // Self first, then up the parents.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform->parent() ? o->transform->parent()->gameObject : nullptr)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (Transform* child : transform->children())
      child->gameObject->CollectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool freed_ = false;  // went through Scene::Free; released at the next compaction
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject->GetComponentInParent<T>(); }

}  // namespace fl
