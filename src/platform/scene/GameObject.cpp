// GameObject: components and activation.
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace fl {

// Ids start at 1, because a classId_ of 0 means not yet attached and sends ComponentAs to a plain
// dynamic_cast.
uint32_t ComponentClassId(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> ids;
  // A class's type_info is one object in a program: found by its address, a look-up
  // costs no hash of the class's name (every component built asks once).
  static std::unordered_map<const std::type_info*, uint32_t> byAddress;
  if (auto known = byAddress.find(&type); known != byAddress.end()) return known->second;
  // The size is read before the insertion, so the first class gets 1 and the second 2; a type
  // already listed keeps its old id.
  auto [it, fresh] = ids.emplace(type, static_cast<uint32_t>(ids.size() + 1));
  byAddress.emplace(&type, it->second);
  return it->second;
}

// The transform is wired by hand, without Attach and its OnAttached call. Being first in
// components_, it outlives the other components in the destructor.
GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
  static const uint32_t transformId = ComponentClassId(typeid(Transform));
  auto t = std::make_unique<Transform>();
  t->classId_ = transformId;
  t->gameObject = this;
  t->transform = t.get();
  transform = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order of addition; the transform last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The id must be set before ComponentAs below, and the owner before OnAttached: BlobShadow
  // reaches the scene through gameObject there.
  c->classId_ = ComponentClassId(typeid(*c));
  c->gameObject = this;
  c->transform = transform;
  components_.push_back(std::move(component));
  ++scene_->hierarchyVersion_;
  if (auto* b = ComponentAs<Behaviour>(c)) scene_->Register(b);
  c->OnAttached();
  if (activeInHierarchy_) scene_->Wake(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool parentActive = !transform->parent() || transform->parent()->gameObject->activeInHierarchy();
  // Switching on a child of an inactive parent only records activeSelf_: now stays false, equal to
  // activeInHierarchy_, so Activate is not called.
  bool now = value && parentActive;
  if (now != activeInHierarchy_) scene_->Activate(*this, now);
}

const std::string& Component::tag() const { return gameObject->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject->tag == t; }

std::string ClassName(const Component& c) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(c).name();
  // The demangler's buffer comes from malloc; name already holds a copy, and freeing null does
  // nothing.
  std::free(demangled);
  return name.rfind("fl::", 0) == 0 ? name.substr(4) : name;
}

}  // namespace fl
