// The whole game scene in play, for the fight's tests: Play pressed, the player held
// still where it stands, taps through the real pointer and event system.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameInPlayFixture.h"
#include "content/Game.h"
#include "content/Layers.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace fl {

class FightFixture : public GameInPlayFixture {
 public:
  Vector2 ScreenOf(Vector3 world) const {
    Camera* cam = player->main ? player->main : Camera::main();
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A press at `screen` now and its release `hold` frames later; the frame that
  // sees the release has run when this returns.
  void Tap(Vector2 screen, int hold = 2, float dt = 1.0f / 60.0f) {
    Input::QueuePointer({PointerEvent::Move, screen});
    Input::QueuePointer({PointerEvent::Down, screen});
    Frames(hold, dt);
    Input::QueuePointer({PointerEvent::Up, screen});
    Frames(1, dt);
  }
  // A hittable zone: a trigger on the tap ray's layer whose object stands at
  // `objectPos`; `offset` moves the box away from its object.
  GameObject* Zone(Vector3 objectPos, Vector3 offset = {0, 0, 0}) {
    GameObject* o = engine->scene.CreateGameObject("zone");
    o->layer = Layers::Hittable;
    o->transform->SetPosition(objectPos);
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->center = offset;
    box->size = {3, 3, 3};
    return o;
  }
  int PunchSounds() const {
    int n = 0;
    for (const auto& r : sink.RecordsOf("sound")) {
      const std::string name = r.fields.value("name", std::string());
      n += name == "ThrowSword" || name == "throw_up";
    }
    return n;
  }
  BoxCollider* LeftBox() const { return player->hitBoxTrai->GetComponentInChildren<BoxCollider>(true); }

};

}  // namespace fl
