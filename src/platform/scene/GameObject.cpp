// GameObject: components and activation.
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace fl {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
  auto t = std::make_unique<Transform>();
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
  c->gameObject = this;
  c->transform = transform;
  components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c)) scene_->Register(b);
  c->OnAttached();
  if (activeInHierarchy_) scene_->Wake(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool parentActive = !transform->parent() || transform->parent()->gameObject->activeInHierarchy();
  bool now = value && parentActive;
  if (now != activeInHierarchy_) scene_->Activate(*this, now);
}

const std::string& Component::tag() const { return gameObject->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject->tag == t; }

std::string ClassName(const Component& c) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(c).name();
  std::free(demangled);
  return name.rfind("fl::", 0) == 0 ? name.substr(4) : name;
}

}  // namespace fl
