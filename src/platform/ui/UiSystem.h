// The UI's per-frame work: the event system on this frame's pointer (right after
// the input step, so behaviours' Update already sees the selection and clicks of
// this frame's press), then, after LateUpdate, scroll glides, button looks and one
// UiDrawList of every active canvas in drawing order (canvases by sortingOrder,
// then parents before children, siblings in order). Also the hit test.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

class Canvas;
class Graphic;

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  // Frame step 1 (after Input::Advance): presses, clicks, drags, the selection.
  void ProcessInput();
  // Frame step 6 (after LateUpdate): scroll glides, looks; the draw list is due.
  void Step();
  // The draw list as of the last Step, built when first asked for after it: the
  // draw hook follows the UI hook at once, and the headless program never asks.
  const UiDrawList& drawList() const;
  void BuildDrawList();

  // Raycast targets under a window position, topmost first (valid until the next call).
  const std::vector<Graphic*>& RaycastAll(Vector2 screen) const;
  Graphic* Raycast(Vector2 screen) const;

  // Active canvases in drawing order (valid until the next call).
  const std::vector<Canvas*>& ActiveCanvases() const;
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void OnObjectDestroyed(GameObject& object) override;

 private:
  template <class Hit> void VisitHits(Vector2 screen, Hit&& hit) const;

  Scene& scene_;
  std::vector<Canvas*> canvases_;
  // The lists ActiveCanvases and RaycastAll hand out, refilled on every call.
  mutable std::vector<Canvas*> activeCanvases_;
  mutable std::vector<Graphic*> hits_;
  UiDrawList drawList_;
  bool drawListDue_ = false;
};

}  // namespace fl
