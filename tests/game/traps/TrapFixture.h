// The whole game scene in play for the traps' tests: Play pressed, the player held
// still, the level's own traps, enemies and shots taken back so each case meets
// only the trap it places. A fist is a "NamDam" trigger on the fists' layer that
// a case carries onto a trap.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameInPlayFixture.h"
#include "content/Game.h"
#include "content/Layers.h"
#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/traps/Trap.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace fl {

class TrapFixture : public GameInPlayFixture {
 public:
  void SetUp() override {
    StartPlaying([] {  // each case meets only the trap it places
      ManagerPool::ins->trapPool->DespawnAll();
      ManagerPool::ins->enemyPool->DespawnAll();
      ManagerPool::ins->bulletPool->DespawnAll();
    });
  }

  Vector3 Ahead(float dz) const { return player->transform->position() + Vector3(0, 0, dz); }

  // A trap of the named template from the trap pool at `at`, re-armed as the level
  // builder does it.
  template <class T = Trap>
  T* Place(const std::string& name, Vector3 at, Pool* pool = nullptr) {
    const Template& t = engine->scene.templates.Get(name);
    if (!pool) pool = ManagerPool::ins->trapPool;
    Transform* tr = pool->Spawn(t, at, t.localRotation);
    T* trap = tr->GetComponent<T>();
    if (trap) trap->OnStart();
    return trap;
  }

  // A fist far below the track; Strike carries it onto a point for a few frames,
  // then back.
  GameObject* Fist() {
    if (fist) return fist;
    fist = engine->scene.CreateGameObject("testFist");
    fist->tag = "NamDam";
    fist->layer = Layers::Fist;
    fist->transform->SetPosition({0, -500, 0});
    auto* rb = fist->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* box = fist->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 1, 1};
    return fist;
  }
  // The fist follows the middle of the target's first collider (moving traps move).
  void Strike(const Component* target, int frames = 3) {
    Fist();
    for (int i = 0; i < frames; ++i) {
      const Collider* body = target->gameObject->GetComponentInChildren<Collider>();
      fist->transform->SetPosition(body ? body->bounds().center : target->transform->position());
      Frames(1);
    }
    fist->transform->SetPosition({0, -500, 0});
    Frames(2);
  }

  int AllSounds() const { return static_cast<int>(sink.RecordsOf("sound").size()); }
  // Handed-out effects built from `t`.
  int Effects(const Template* t) const {
    Pool* pool = ManagerPool::ins->effectPool;
    int n = 0;
    for (int i = 0; i < pool->Count(); ++i) n += t && pool->At(i)->gameObject->name == t->name;
    return n;
  }
  Transform* LastEffect() const {
    Pool* pool = ManagerPool::ins->effectPool;
    return pool->Count() ? pool->At(pool->Count() - 1) : nullptr;
  }
  bool Spawned(const Component* c, Pool* pool = nullptr) const {
    return (pool ? pool : ManagerPool::ins->trapPool)->IsSpawned(c->transform);
  }

  GameObject* fist = nullptr;
};

}  // namespace fl
