// A drawn UI element (an image or a text) on an object with a RectTransform: its
// colour, whether presses hit it, and how it turns its rect into triangles.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class UiMesh;

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;   // presses over it hit it (and the button above it)
  Color tint{1, 1, 1, 1};      // set by a Button for its pressed / disabled look

  RectTransform* rectTransform() const;
  // The colour drawn: color times tint.
  Color drawColor() const;
  // Emits the triangles of `rect` (layout space) into `mesh`.
  virtual void Populate(UiMesh& mesh, const Rect& rect) = 0;
  // A hit at `local` (layout space) inside `rect`; the default is the whole rect.
  virtual bool HitTest(Vector2 local, const Rect& rect) const { return rect.Contains(local); }
};

Color Multiply(Color a, Color b);

}  // namespace fl
