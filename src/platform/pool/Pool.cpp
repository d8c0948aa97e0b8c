// Pools: hand-out and take-back of template instances, and the pools of a scene.
#include "platform/pool/Pool.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace fl {

// The pool's group carries this behaviour: it owns the delayed take-backs, so they
// go with the pool, and they run on the scene's game time.
class PoolClock final : public Behaviour {};

namespace {
const char* const despawnCall = "Despawn";
}

Pool::Pool(Scene& scene, std::string name, std::unordered_map<const Transform*, int>* members)
    : scene_(scene), name_(std::move(name)), members_(members) {
  EnsureGroup();
}

Pool::~Pool() {
  if (clock_) clock_->CancelInvoke();
  if (group_) scene_.Destroy(group_->gameObject);
}

void Pool::EnsureGroup() {
  if (group_) return;
  // The scene may have been cleared under a long-lived pool: start a new group.
  GameObject* g = scene_.CreateGameObject(name_);
  group_ = g->transform;
  Joined(group_);
  clock_ = g->AddComponent<PoolClock>();
}

Pool::Instance* Pool::Find(const Transform* t) const {
  auto it = instances_.find(t);
  return it == instances_.end() ? nullptr : it->second.get();
}

Transform* Pool::Spawn(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return Place(t, parent, &position, &rotation);
}

Transform* Pool::Spawn(const Template& t, Transform* parent) { return Place(t, parent, nullptr, nullptr); }

Transform* Pool::Place(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  EnsureGroup();
  Transform* under = parent ? parent : group_;
  // Awake and OnEnable wait for the end of the scope: they see the spawn placement
  // and a pool that already counts the instance as handed out.
  BuildScope scope(scene_);
  Instance* in = nullptr;
  auto idle = idle_.find(t.name);
  if (idle != idle_.end() && !idle->second.empty()) {
    in = idle->second.back();
    idle->second.pop_back();
    in->transform->SetParent(under, false);
    if (!position) {
      in->transform->localPosition = t.localPosition;
      in->transform->localRotation = t.localRotation;
    }
  } else {
    GameObject* o = scene_.Instantiate(t, under);
    auto made = std::make_unique<Instance>(Instance{o->transform, t.name});
    in = made.get();
    instances_[o->transform] = std::move(made);
    Joined(o->transform);
    ++built_;
  }
  Transform* tr = in->transform;
  if (position) tr->SetPositionAndRotation(*position, *rotation);
  in->spawned = true;
  in->use = ++handOuts_;
  spawned_.push_back(tr);
  tr->gameObject->SetActive(true);
  Trace("spawn", tr);
  return tr;
}

void Pool::Despawn(Transform* instance) {
  Instance* in = Find(instance);
  if (!in || !in->spawned) {
    Log::Write(LogLevel::Warning, "pool " + name_ + ": " + (instance ? instance->gameObject->name : "null") +
                                      " is not handed out, not taken back");
    return;
  }
  in->spawned = false;
  spawned_.erase(std::find(spawned_.begin(), spawned_.end(), instance));
  EnsureGroup();
  // Off first, so OnDisable runs where the instance was used.
  instance->gameObject->SetActive(false);
  instance->SetParent(group_, false);
  idle_[in->templateName].push_back(in);
  Trace("despawn", instance);
}

void Pool::Despawn(Transform* instance, float delay) {
  if (!(delay > 0)) {
    Despawn(instance);
    return;
  }
  Instance* in = Find(instance);
  if (!in || !in->spawned) {
    Log::Write(LogLevel::Warning, "pool " + name_ + ": " + (instance ? instance->gameObject->name : "null") +
                                      " is not handed out, delayed take-back ignored");
    return;
  }
  EnsureGroup();
  uint64_t use = in->use;
  clock_->Invoke(despawnCall, delay, [this, instance, use] {
    // Only the use it was asked for: a later hand-out of the same instance stays out.
    Instance* now = Find(instance);
    if (now && now->spawned && now->use == use) Despawn(instance);
  });
}

void Pool::DespawnAll() {
  std::vector<Transform*> out = spawned_;
  for (Transform* t : out)
    if (IsSpawned(t)) Despawn(t);  // an OnDisable may have taken another back already
}

void Pool::Preload(const Template& t, int count) {
  EnsureGroup();
  BuildScope scope(scene_);
  for (int i = 0; i < count; ++i) {
    GameObject* o = scene_.Instantiate(t, group_);
    o->SetActive(false);  // before the scope ends: Awake waits for the first hand-out
    auto made = std::make_unique<Instance>(Instance{o->transform, t.name});
    idle_[t.name].push_back(made.get());
    instances_[o->transform] = std::move(made);
    Joined(o->transform);
    ++built_;
  }
}

Transform* Pool::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return spawned_[static_cast<size_t>(index)];
}

bool Pool::IsSpawned(const Transform* instance) const {
  const Instance* in = Find(instance);
  return in && in->spawned;
}

int Pool::idleCount(const Template& t) const {
  auto it = idle_.find(t.name);
  return it == idle_.end() ? 0 : static_cast<int>(it->second.size());
}

void Pool::Joined(const Transform* t) {
  if (members_) ++(*members_)[t];
}

void Pool::Left(const Transform* t) {
  if (!members_) return;
  auto it = members_->find(t);
  if (it != members_->end() && --it->second <= 0) members_->erase(it);
}

void Pool::OnObjectDestroyed(GameObject& object) {
  if (group_ && object.transform == group_) {
    Left(group_);
    group_ = nullptr;
    clock_ = nullptr;
  }
  auto it = instances_.find(object.transform);
  if (it == instances_.end()) return;
  Left(object.transform);
  Instance* in = it->second.get();
  spawned_.erase(std::remove(spawned_.begin(), spawned_.end(), object.transform), spawned_.end());
  auto& idle = idle_[in->templateName];
  idle.erase(std::remove(idle.begin(), idle.end(), in), idle.end());
  instances_.erase(it);
}

void Pool::Trace(const char* kind, const Transform* instance) const {
  if (!Log::Tracing()) return;
  Vector3 p = instance->position();
  Log::Trace(kind, {{"pool", name_}, {"object", instance->gameObject->name}, {"position", {p.x, p.y, p.z}}});
}

Pool& PoolManager::Get(const std::string& name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) {
    it = pools_.emplace(name, std::make_unique<Pool>(scene_, name, &members_)).first;
  }
  return *it->second;
}

Pool* PoolManager::Find(const std::string& name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : it->second.get();
}

void PoolManager::OnObjectDestroyed(GameObject& object) {
  if (!members_.count(object.transform)) return;  // in no pool
  for (auto& [name, pool] : pools_) pool->OnObjectDestroyed(object);
}

}  // namespace fl
