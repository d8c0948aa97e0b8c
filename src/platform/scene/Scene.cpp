// Scene: object lifetime, activation, and the behaviour steps.
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scratch.h"

namespace fl {

namespace {
Scene* currentScene = nullptr;
}

Scene::Scene() { currentScene = this; }

Scene::~Scene() {
  Clear();
  systemOrder_.clear();
  systems_.clear();
  if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent) {
  std::unique_ptr<GameObject> o(new GameObject(*this, name));
  GameObject* raw = o.get();
  objects_.push_back(std::move(o));
  ++hierarchyVersion_;
  if (parent) {
    raw->transform->parent_ = parent;
    parent->children_.push_back(raw->transform);
    raw->activeInHierarchy_ = parent->gameObject->activeInHierarchy();
  }
  return raw;
}

GameObject* Scene::Instantiate(const Template& t, Transform* parent) {
  BuildScope scope(*this);
  GameObject* root = CreateGameObject(t.name, parent);
  root->transform->localPosition = t.localPosition;
  root->transform->localRotation = t.localRotation;
  root->transform->localScale = t.localScale;
  if (t.build) t.build(*root);
  if (!t.active) root->SetActive(false);
  return root;
}

GameObject* Scene::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  BuildScope scope(*this);
  GameObject* o = Instantiate(t, parent);
  o->transform->SetPosition(position);
  o->transform->SetRotation(rotation);
  return o;
}

void Scene::EndBuild() {
  if (--building_ > 0) return;
  // Wake in the order components were added; a woken component may add more.
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* c = pendingWake_[i];
    if (c->gameObject->activeInHierarchy() && !c->gameObject->destroyPending_) Wake(c);
  }
  pendingWake_.clear();
}

void Scene::Register(Behaviour* b) {
  b->order_ = nextOrder_++;
  // A class known to lack a step is not walked for it.
  if (!Lacks(*b, Behaviour::noFixedUpdate)) fixedSteps_.push_back(b);
  if (!Lacks(*b, Behaviour::noUpdate)) updateSteps_.push_back(b);
  if (!Lacks(*b, Behaviour::noLateUpdate)) lateSteps_.push_back(b);
}

void Scene::Wake(Component* c) {
  if (building_ > 0) {
    pendingWake_.push_back(c);
    return;
  }
  c->OnHierarchyActive(true);
  auto* b = ComponentAs<Behaviour>(c);
  if (!b || b->destroyed_) return;
  if (!b->awoken_) {
    b->awoken_ = true;
    // Woken, it waits for its Start, among the others in creation order.
    starting_.insert(std::upper_bound(starting_.begin(), starting_.end(), b,
                                      [](const Behaviour* x, const Behaviour* y) { return x->order_ < y->order_; }),
                     b);
    b->Awake();
  }
  if (b->enabled_ && !b->enabledCalled_ && c->gameObject->activeInHierarchy()) {
    b->enabledCalled_ = true;
    b->OnEnable();
  }
}

void Scene::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform->children()) CollectSubtree(c->gameObject, out);
}

void Scene::Activate(GameObject& root, bool toActive) {
  // First settle every flag of the subtree, then run the callbacks: a callback
  // sees the final state and may itself switch objects on or off.
  // Scratch lists: a callback may switch another subtree on or off in the middle.
  Scratch<GameObject*> changed;
  Scratch<std::pair<GameObject*, bool>> stack;
  stack->push_back({&root, toActive});
  while (!stack->empty()) {
    auto [o, state] = stack->back();
    stack->pop_back();
    if (o->activeInHierarchy_ == state) continue;
    o->activeInHierarchy_ = state;
    changed->push_back(o);
    const auto& kids = o->transform->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      stack->push_back({(*it)->gameObject, state && (*it)->gameObject->activeSelf_});
  }
  for (GameObject* o : *changed) {
    // Components may be added by a callback: walk by index over a fixed count.
    size_t n = o->components_.size();
    for (size_t i = 0; i < n && i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (o->activeInHierarchy_ != toActive) break;  // a callback switched it back
      if (toActive) {
        Wake(c);
      } else {
        c->OnHierarchyActive(false);
        if (auto* b = ComponentAs<Behaviour>(c)) {
          if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
          }
          sequences.StopAll(b);
        }
      }
    }
  }
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // A destroyed object steps no more, sequences included; it is freed at frame end.
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_)
      if (auto* b = ComponentAs<Behaviour>(c.get())) sequences.StopAll(b);
  }
  pendingDestroy_.push_back(object);
}

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform->parent() || o->name != head || !o->activeInHierarchy_ || o->destroyPending_) continue;
    if (slash == std::string::npos) return o.get();
    if (Transform* t = o->transform->Find(path.substr(slash + 1)))
      if (t->gameObject->activeInHierarchy()) return t->gameObject;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  if (rootsVersion_ != hierarchyVersion_) {
    roots_.clear();
    for (const auto& o : objects_)
      if (!o->transform->parent()) roots_.push_back(o.get());
    rootsVersion_ = hierarchyVersion_;
  }
  return roots_;
}

std::vector<uint8_t>& Scene::EmptySteps() {
  static std::vector<uint8_t> bits;
  return bits;
}

void Scene::NoteEmptyStep(const Behaviour& b, uint8_t bit) {
  std::vector<uint8_t>& bits = EmptySteps();
  if (bits.size() <= b.classId_) bits.resize(b.classId_ + 1, 0);
  bits[b.classId_] |= bit;
}

bool Scene::Lacks(const Behaviour& b, uint8_t bit) {
  const std::vector<uint8_t>& bits = EmptySteps();
  return b.classId_ < bits.size() && (bits[b.classId_] & bit) != 0;
}

template <class Step> void Scene::RunStep(std::vector<Behaviour*>& list, size_t n, uint8_t emptyBit, Step step) {
  bool foundEmpty = false;
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (b->started_ && b->enabled_ && b->gameObject->activeInHierarchy_ && !b->gameObject->destroyPending_) {
      step(*b);
      foundEmpty = foundEmpty || Lacks(*b, emptyBit);
    }
  }
  // Every behaviour of a class found empty goes, idle ones too, from the walked part
  // only: behaviours made during the walk are stepped from the next one.
  if (foundEmpty) {
    list.erase(std::remove_if(list.begin(), list.begin() + static_cast<long>(n),
                              [emptyBit](const Behaviour* b) { return Lacks(*b, emptyBit); }),
               list.begin() + static_cast<long>(n));
  }
}

void Scene::RunFixedUpdate() {
  RunStep(fixedSteps_, fixedSteps_.size(), Behaviour::noFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunStartAndUpdate() {
  // Behaviours made by a Start wait for the next frame, for both loops. One woken
  // by a Start goes in at its place in creation order: met later in this walk if
  // it was made after the one starting, as in a walk of every behaviour.
  const uint64_t madeBefore = nextOrder_;
  const size_t updating = updateSteps_.size();
  bool started = false;
  for (size_t i = 0; i < starting_.size(); ++i) {
    Behaviour* b = starting_[i];
    if (b->order_ >= madeBefore) break;
    if (!b->started_ && b->enabled_ && b->gameObject->activeInHierarchy_ && !b->gameObject->destroyPending_) {
      b->started_ = true;
      started = true;
      b->Start();
      while (starting_[i] != b) ++i;  // past what that Start woke ahead of it
    }
  }
  if (started) std::erase_if(starting_, [](const Behaviour* b) { return b->started_; });
  RunStep(updateSteps_, updating, Behaviour::noUpdate, [](Behaviour& b) { b.Update(); });
}

void Scene::RunSequences(double clock, long frame) {
  sequences.Step(clock, frame);
  invokes.Run(clock);
}

void Scene::RunLateUpdate() {
  RunStep(lateSteps_, lateSteps_.size(), Behaviour::noLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more: loop until nothing is pending.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    // An entry inside another entry's subtree goes with it.
    std::vector<GameObject*> roots;
    for (GameObject* o : batch) {
      bool inside = false;
      for (Transform* p = o->transform->parent(); p && !inside; p = p->parent())
        inside = std::find(batch.begin(), batch.end(), p->gameObject) != batch.end();
      if (!inside) roots.push_back(o);
    }
    for (GameObject* o : roots) Free(o);
    Compact();
  }
}

void Scene::Free(GameObject* root) {
  ++hierarchyVersion_;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    o->freed_ = true;
    for (auto& c : o->components_) {
      auto* b = ComponentAs<Behaviour>(c.get());
      if (!b || b->destroyed_) continue;
      if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
      }
      sequences.StopAll(b);
      invokes.CancelAll(b);
      if (b->awoken_) b->OnDestroy();
      b->destroyed_ = true;
    }
  }
  for (GameObject* o : subtree) {
    for (SceneSystem* s : systemOrder_) s->OnObjectDestroyed(*o);
    for (auto& c : o->components_) c->OnBeforeDestroy();
  }
  root->transform->DetachFromParent();
  freeing_ = true;
}

void Scene::Compact() {
  if (!freeing_) return;
  freeing_ = false;
  for (auto* list : {&starting_, &fixedSteps_, &updateSteps_, &lateSteps_})
    std::erase_if(*list, [](const Behaviour* b) { return b->destroyed_; });
  std::vector<std::unique_ptr<GameObject>> dead;
  auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                    [](const std::unique_ptr<GameObject>& o) { return !o->freed_; });
  for (auto it = keep; it != objects_.end(); ++it) dead.push_back(std::move(*it));
  objects_.erase(keep, objects_.end());
  ++hierarchyVersion_;
  // Children's transforms point at parents being freed: unlink before freeing.
  for (auto& o : dead) {
    o->transform->parent_ = nullptr;
    o->transform->children_.clear();
  }
  dead.clear();
}

void Scene::Clear() {
  for (SceneSystem* s : systemOrder_) s->OnClearing();
  for (GameObject* r : roots()) Destroy(r);
  FlushDestroyed();
  sequences.Clear();
  invokes.Clear();
}

GameObject* Instantiate(const Template& t, Transform* parent) { return Scene::Current()->Instantiate(t, parent); }
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return Scene::Current()->Instantiate(t, position, rotation, parent);
}
void Destroy(GameObject* object) {
  if (object) object->scene().Destroy(object);
}

}  // namespace fl
