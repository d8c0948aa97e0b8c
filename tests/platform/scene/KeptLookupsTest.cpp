// What the scene keeps to answer fast must be what it would work out from scratch:
// component look-ups by class id against dynamic_cast, kept world transforms against
// a walk up the chain, bit for bit, on randomised trees changed the way game code does.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

using namespace fl;

namespace {

// A small class tree with a branch, a leaf two levels down and an interface beside
// Component (a cross-cast, which look-ups still answer by dynamic_cast).
struct Damageable {
  virtual ~Damageable() = default;
  virtual int Hits() const { return 1; }
};
struct Base : Behaviour {};
struct Mid : Base {};
struct Leaf : Mid, Damageable {};
struct Side : Base {};
struct Plain : Component {};
struct Armour : Component, Damageable {};

Component* AddKind(GameObject& o, int kind) {
  switch (kind) {
    case 0: return o.AddComponent<Base>();
    case 1: return o.AddComponent<Mid>();
    case 2: return o.AddComponent<Leaf>();
    case 3: return o.AddComponent<Side>();
    case 4: return o.AddComponent<Plain>();
    default: return o.AddComponent<Armour>();
  }
}

template <class T> T* FirstByCast(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
template <class T> size_t CountByCast(const GameObject& o) {
  size_t n = 0;
  for (const auto& c : o.components()) n += dynamic_cast<T*>(c.get()) != nullptr;
  return n;
}

template <class T> void ExpectSameLookups(const std::vector<GameObject*>& objects, const char* what) {
  for (GameObject* o : objects) {
    EXPECT_EQ(o->GetComponent<T>(), FirstByCast<T>(*o)) << what << " on " << o->name;
    EXPECT_EQ(o->GetComponents<T>().size(), CountByCast<T>(*o)) << what << " on " << o->name;
    for (const auto& c : o->components()) EXPECT_EQ(ComponentAs<T>(c.get()), dynamic_cast<T*>(c.get())) << what;
  }
}

TEST(KeptLookups, ClassIdLookUpsAgreeWithDynamicCast) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Scene scene;
    std::mt19937 rng(seed);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
      GameObject* o = scene.CreateGameObject("o" + std::to_string(i));
      const int count = static_cast<int>(rng() % 5);
      for (int k = 0; k < count; ++k) AddKind(*o, static_cast<int>(rng() % 6));
      objects.push_back(o);
    }
    ExpectSameLookups<Component>(objects, "Component");
    ExpectSameLookups<Transform>(objects, "Transform");
    ExpectSameLookups<Behaviour>(objects, "Behaviour");
    ExpectSameLookups<Base>(objects, "Base");
    ExpectSameLookups<Mid>(objects, "Mid");
    ExpectSameLookups<Leaf>(objects, "Leaf");
    ExpectSameLookups<Side>(objects, "Side");
    ExpectSameLookups<Plain>(objects, "Plain");
    ExpectSameLookups<Armour>(objects, "Armour");
    ExpectSameLookups<Damageable>(objects, "Damageable");
    // A leaf found through its second base is the same object, pointer adjusted.
    for (GameObject* o : objects) {
      if (Leaf* leaf = o->GetComponent<Leaf>()) {
        EXPECT_EQ(o->GetComponent<Damageable>(), FirstByCast<Damageable>(*o));
        EXPECT_EQ(static_cast<Damageable*>(leaf), dynamic_cast<Damageable*>(leaf));
      }
    }
  }
}

// The derivation kept transforms must reproduce: each level on its own locals.
Vector3 WalkPoint(const Transform* t, Vector3 p) {
  for (; t; t = t->parent()) p = t->localRotation * (t->localScale * p) + t->localPosition;
  return p;
}
Vector3 WalkPosition(const Transform& t) { return t.parent() ? WalkPoint(t.parent(), t.localPosition) : t.localPosition; }
Quaternion WalkRotation(const Transform& t) {
  return t.parent() ? Quat::Normalize(WalkRotation(*t.parent()) * t.localRotation) : t.localRotation;
}
Vector3 WalkScale(const Transform& t) { return t.parent() ? WalkScale(*t.parent()) * t.localScale : t.localScale; }
Matrix4 WalkMatrix(const Transform& t) {
  const Matrix4 local = TRS(t.localPosition, t.localRotation, t.localScale);
  return t.parent() ? WalkMatrix(*t.parent()) * local : local;
}

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Builds a random tree, then changes and reads it for 400 rounds, checking every
// read against a walk up the chain. With `settersOnly` only the setters change it
// (what may happen inside a read pass).
void ChangeAndReadRandomTree(bool settersOnly) {
  Scene scene;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1, 1);
  auto vec = [&] { return Vector3(unit(rng) * 10, unit(rng) * 10, unit(rng) * 10); };
  auto rot = [&] { return Quat::Euler(unit(rng) * 180, unit(rng) * 180, unit(rng) * 180); };
  std::vector<Transform*> all;
  for (int i = 0; i < 60; ++i) {
    Transform* parent = all.empty() || rng() % 5 == 0 ? nullptr : all[rng() % all.size()];
    GameObject* o = scene.CreateGameObject("t" + std::to_string(i), parent);
    o->transform->localPosition = vec();
    o->transform->localRotation = rot();
    o->transform->localScale = Vector3(1 + unit(rng) * 0.5f, 1 + unit(rng) * 0.5f, 1 + unit(rng) * 0.5f);
    all.push_back(o->transform);
  }
  struct Stamped {
    uint64_t stamp = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  std::map<const Transform*, Stamped> stamped;
  int checked = 0;
  for (int round = 0; round < 400; ++round) {
    Transform* t = all[rng() % all.size()];
    // Changed the ways game code changes them: fields written directly, one
    // component at a time, setters, re-parenting.
    switch (settersOnly ? 4 + rng() % 5 : rng() % 9) {
      case 0: t->localPosition = vec(); break;
      case 1: t->localPosition.y += unit(rng); break;
      case 2: t->localRotation = rot(); break;
      case 3: t->localScale.x = 1 + unit(rng) * 0.5f; break;
      case 4: t->SetPosition(vec()); break;
      case 5: t->SetRotation(rot()); break;
      case 6: t->SetParent(rng() % 4 == 0 ? nullptr : all[rng() % all.size()], rng() % 2 == 0); break;
      case 7: t->Rotate(vec() * 10.0f); break;
      default: break;  // read twice with nothing changed
    }
    // Read a random sample (some read often, some rarely: kept values of every age),
    // each value on its own and in a random order: scale, rotation and position are
    // kept apart, so a read of one must not rely on another having been read.
    for (int k = 0; k < 8; ++k) {
      const Transform* r = all[rng() % all.size()];
      const std::string& name = r->gameObject->name;
      const uint32_t first = rng() % 5, count = 1 + rng() % 5;
      for (uint32_t i = 0; i < count; ++i) switch ((first + i) % 5) {
          case 0: ASSERT_TRUE(SameBits(r->position(), WalkPosition(*r))) << "position of " << name << " in round " << round; break;
          case 1: ASSERT_TRUE(SameBits(r->rotation(), WalkRotation(*r))) << "rotation of " << name << " in round " << round; break;
          case 2: ASSERT_TRUE(SameBits(r->lossyScale(), WalkScale(*r))) << "scale of " << name << " in round " << round; break;
          case 3: ASSERT_TRUE(SameBits(r->localToWorldMatrix(), WalkMatrix(*r))) << "matrix of " << name << " in round " << round; break;
          default: {
            // Equal stamps mean equal world values, bit for bit.
            auto [it, fresh] = stamped.try_emplace(r, Stamped{});
            const Stamped now{r->worldStamp(), WalkPosition(*r), WalkRotation(*r), WalkScale(*r)};
            if (!fresh && it->second.stamp == now.stamp) {
              ASSERT_TRUE(SameBits(it->second.position, now.position) && SameBits(it->second.rotation, now.rotation) &&
                          SameBits(it->second.scale, now.scale))
                  << "stamp of " << name << " in round " << round;
            }
            it->second = now;
          }
        }
      ++checked;
    }
  }
  EXPECT_EQ(checked, 400 * 8);
}

TEST(KeptLookups, KeptWorldTransformsMatchAWalkUpTheChainBitForBit) { ChangeAndReadRandomTree(false); }

// A read pass skips checking chains it found current; a setter called inside one
// must still show in every later read, below the changed transform too.
TEST(KeptLookups, InsideAReadPassSettersShowAtOnce) {
  const Transform::ReadPass reading;
  ChangeAndReadRandomTree(true);
}

TEST(KeptLookups, RootsFollowCreationReparentingAndDestruction) {
  Scene scene;
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b");
  EXPECT_EQ(scene.roots(), (std::vector<GameObject*>{a, b}));
  GameObject* c = scene.CreateGameObject("c", a->transform);
  EXPECT_EQ(scene.roots(), (std::vector<GameObject*>{a, b}));
  c->transform->SetParent(nullptr);
  EXPECT_EQ(scene.roots(), (std::vector<GameObject*>{a, b, c}));  // creation order, not the order they became roots
  b->transform->SetParent(c->transform);
  EXPECT_EQ(scene.roots(), (std::vector<GameObject*>{a, c}));
  scene.Destroy(a);
  scene.FlushDestroyed();
  EXPECT_EQ(scene.roots(), (std::vector<GameObject*>{c}));
}

}  // namespace
