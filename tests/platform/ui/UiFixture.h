// A canvas on a 720 x 1280 window (one window pixel per canvas unit) and the
// pointer driven as the frame loop drives it: input step, event system, UI step.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fl::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Input::Reset();
    Input::SetScreenSize(720, 1280);
    Input::SetSafeAreaInsets({});  // the screen's, kept through Reset: no test leaves a notch behind
    canvas = CreateCanvas(scene, "Canvas");
  }

  // A box placed by its bottom-left corner in canvas units, with an Image.
  GameObject* Box(const std::string& name, Transform* parent, Vector2 min, Vector2 size) {
    GameObject* o = CreateUiObject(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->Place({0, 0}, min, size);
    o->AddComponent<Image>();
    return o;
  }
  Button* ButtonBox(const std::string& name, Vector2 min, Vector2 size, int* clicks) {
    GameObject* o = Box(name, canvas->transform, min, size);
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Pointer(PointerEvent::Kind kind, Vector2 at) {
    Input::QueuePointer({kind, at});
    Input::Advance();
    ui.ProcessInput();
    ui.Step();
  }
  void Press(Vector2 at) { Pointer(PointerEvent::Down, at); }
  void Move(Vector2 at) { Pointer(PointerEvent::Move, at); }
  void Release(Vector2 at) { Pointer(PointerEvent::Up, at); }
  void Tap(Vector2 at) {
    Press(at);
    Release(at);
  }
  GameObject* selected() const { return EventSystem::current->currentSelectedGameObject(); }

  Scene scene;
  UiSystem& ui = scene.System<UiSystem>();
  GameObject* canvas = nullptr;
};

}  // namespace fl::test
