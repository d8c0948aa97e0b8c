// Scripted presses of buttons by name (see ButtonPresses.h).
#include "content/ButtonPresses.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "content/Game.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fl {

namespace {

// Turns presses of buttons given by name into pointer events in the engine's script.
// AddButtonPresses sorts the requests and aims those of the next frame at once; a late hook then
// aims each later frame's just before it starts, so a press lands where the button is by then. Aim
// takes the due requests out of the shared PendingPresses and finds their targets through
// ButtonsOnScreen, which also supplies the printed list.
constexpr long holdFrames = 2;  // frames between a press and its release, as --tap and --play do

struct PendingPresses {
  std::vector<std::pair<long, std::string>> presses;  // sorted by frame
  // Where to print the button names; null when not asked for, and again once they are printed.
  std::ostream* list = nullptr;
};

std::string Names(const std::vector<Button*>& buttons) {
  std::string names;
  for (const Button* b : buttons) names += (names.empty() ? "" : ", ") + b->gameObject->name;
  return names.empty() ? "none" : names;
}

// Aims the presses due at `frame` and queues them.
void Aim(Engine& engine, PendingPresses& pending, long frame) {
  auto& presses = pending.presses;
  // The list is sorted, so everything before the first later entry is due. An entry for a frame
  // already past is included and pressed at `frame`.
  auto end = std::find_if(presses.begin(), presses.end(), [frame](const auto& p) { return p.first > frame; });
  if (end == presses.begin()) return;
  // Looked up once for all presses due, and only when there are some, as it casts a ray for each
  // candidate button.
  const std::vector<Button*> shown = ButtonsOnScreen(engine.scene);
  for (auto it = presses.begin(); it != end; ++it) {
    // When several buttons share a name, the first in scene order is pressed.
    auto button = std::find_if(shown.begin(), shown.end(), [&](Button* b) { return b->gameObject->name == it->second; });
    if (button == shown.end()) {
      Debug::LogWarning("press: no button \"" + it->second + "\" on screen at frame " + std::to_string(frame) +
                        " (on screen: " + Names(shown) + "); nothing pressed");
      continue;
    }
    const Vector2 p = CanvasPointOf((*button)->gameObject);
    Debug::Log("press: " + it->second + " at frame " + std::to_string(frame));
    // Press and release use the same point, fixed now: a press at frame 10 is released at 12 in
    // the same place, even if the button has moved.
    engine.script.Add(InputScript::Event{frame, InputScript::Event::Down, p, {}});
    engine.script.Add(InputScript::Event{frame + holdFrames, InputScript::Event::Up, p, {}});
  }
  // Presses that found no button go too, so they are not tried again on a later frame.
  presses.erase(presses.begin(), end);
}

}  // namespace

std::vector<Button*> ButtonsOnScreen(Scene& scene) {
  std::vector<Button*> all, found;
  auto* ui = scene.FindSystem<UiSystem>();
  for (GameObject* root : scene.roots()) {
    root->GetComponentsInChildren<Button>(false, all);
    for (Button* b : all) {
      auto* rt = b->GetComponent<RectTransform>();
      if (!rt || !b->IsInteractable()) continue;
      const Vector2 c = rt->screenRect().center();
      if (c.x < 0 || c.y < 0 || c.x >= Input::screenWidth() || c.y >= Input::screenHeight()) continue;
      Graphic* top = ui ? ui->Raycast(c) : nullptr;
      // The ray may hit a graphic below the button in the tree, such as a label, so the search
      // climbs to the nearest Button. A button whose centre is covered by something else is left
      // out, and without a UiSystem none is found.
      if (top && top->gameObject->GetComponentInParent<Button>() == b) found.push_back(b);
    }
  }
  return found;
}

void AddButtonPresses(Engine& engine, std::vector<std::pair<long, std::string>> presses, std::ostream* list) {
  if (presses.empty() && !list) return;
  auto pending = std::make_shared<PendingPresses>();
  pending->presses = std::move(presses);
  // Stable, so presses for the same frame keep the order they were given in.
  std::stable_sort(pending->presses.begin(), pending->presses.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  pending->list = list;
  // Frame 1's presses now, as the screen stands before it; each later one at the
  // end of the frame before its own, after that frame's tweens moved the buttons.
  Aim(engine, *pending, engine.frame() + 1);
  // The hook shares ownership of `pending`, which has to outlive this call.
  engine.loop.lateHooks.push_back([&engine, pending] {
    // Waits until frame 1 has run, so the list shows the screen as that frame left it.
    if (pending->list && engine.frame() >= 1) {
      for (const Button* b : ButtonsOnScreen(engine.scene)) *pending->list << b->gameObject->name << "\n";
      pending->list->flush();
      pending->list = nullptr;
      Application::Quit();
      return;
    }
    Aim(engine, *pending, engine.frame() + 1);
  });
}

}  // namespace fl
