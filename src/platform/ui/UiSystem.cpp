// UiSystem: the canvases' walk in drawing order, the hit test and the draw list.
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiMesh.h"

namespace fl {

namespace {

// One element as the walk reaches it: its rect and map, and what it inherits.
struct Node {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Rect layout;           // layout space
  Rect screen;           // the canvas's whole window, layout space (for fullScreen elements)
  Affine2 toScreen;      // layout space -> window pixels
  float alpha = 1;       // canvas groups' alpha
  bool blocks = true;    // canvas groups let presses through when false
  bool clipped = false;
  Rect clip;             // window pixels
  std::vector<Graphic*>* graphics = nullptr;  // this element's, borrowed for the visit
  Button* button = nullptr;
  ScrollRect* scroll = nullptr;
};

Rect Bounds(const Affine2& m, const Rect& r) {
  Vector2 p[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
  Vector2 lo = p[0], hi = p[0];
  for (Vector2 q : p) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return Rect::MinMax(lo, hi);
}

Rect Intersect(const Rect& a, const Rect& b) {
  Vector2 lo = glm::max(a.min(), b.min()), hi = glm::max(glm::min(a.max(), b.max()), lo);
  return Rect::MinMax(lo, hi);
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Visits every active UI element of a canvas, parents before children, siblings in
// order. Without `layout` the nodes carry their components only (no rects, maps or
// clips): what a pass over the buttons and scroll views needs.
template <bool layout, class Visit> void Walk(GameObject* object, const Node& parent, bool isRoot, Visit& visit) {
  if (!object->activeInHierarchy()) return;
  Scratch<Graphic*> graphics;
  Node node;
  node.graphics = &*graphics;
  node.object = object;
  node.alpha = parent.alpha;
  node.blocks = parent.blocks;
  node.clipped = parent.clipped;
  node.clip = parent.clip;
  node.screen = parent.screen;
  for (const auto& c : object->components()) {
    Component* raw = c.get();
    if (auto* r = ComponentAs<RectTransform>(raw)) node.rect = r;
    else if (auto* g = ComponentAs<Graphic>(raw)) node.graphics->push_back(g);
    else if (auto* b = ComponentAs<Button>(raw)) node.button = b;
    else if (auto* s = ComponentAs<ScrollRect>(raw)) node.scroll = s;
    else if (auto* group = ComponentAs<CanvasGroup>(raw)) {
      node.alpha *= group->alpha;
      node.blocks = node.blocks && group->blocksRaycasts;
    }
  }
  if (!node.rect) return;  // plain objects under a canvas hold no UI
  if constexpr (layout) {
    if (isRoot) {
      node.layout = parent.layout;
      node.toScreen = parent.toScreen;
    } else {
      node.layout = node.rect->RectIn(node.rect->fullScreen ? parent.screen : parent.layout);
      if (node.rect->fullScreen) node.clipped = false;  // past the safe area's clip too
      node.toScreen = parent.toScreen * node.rect->LocalMap(node.layout);
    }
  }
  // A scroll view clips its viewport, which is this object or one below it.
  if (node.scroll && node.scroll->isActiveAndEnabled())
    if (RectTransform* view = node.scroll->viewRect()) view->clipChildren = true;
  visit(node);
  if constexpr (layout) {
    if (node.rect->clipChildren) {
      Rect own = Bounds(node.toScreen, node.layout);
      node.clip = node.clipped ? Intersect(node.clip, own) : own;
      node.clipped = true;
    }
  }
  for (Transform* child : object->transform->children()) Walk<layout>(child->gameObject, node, false, visit);
}

template <bool layout = true, class Visit> void WalkCanvas(Canvas* canvas, Visit&& visit) {
  Node root;
  if constexpr (layout) {
    float f = canvas->scaleFactor();
    root.layout = canvas->safeRect();
    root.screen = canvas->screenRect();
    // Under a notch nothing but full-screen elements is drawn or hit: what hides
    // just past the canvas's edge (a drawer pulled up) stays hidden there.
    if (root.layout != root.screen) {
      root.clipped = true;
      root.clip = Rect::MinMax(root.layout.min() * f, root.layout.max() * f);
    }
    root.toScreen = Affine2::Scale({f, f});
  }
  Walk<layout>(canvas->gameObject, root, true, visit);
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) { scene_.System<EventSystem>(); }

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::OnObjectDestroyed(GameObject& object) {
  std::erase_if(canvases_, [&](Canvas* c) { return c->gameObject == &object; });
}

const std::vector<Canvas*>& UiSystem::ActiveCanvases() const {
  std::vector<Canvas*>& out = activeCanvases_;
  out.clear();
  for (Canvas* c : canvases_) {
    if (!c->gameObject->activeInHierarchy()) continue;
    bool nested = false;  // a canvas inside another is drawn as part of it
    for (Transform* t = c->transform->parent(); t && !nested; t = t->parent()) nested = t->gameObject->GetComponent<Canvas>();
    if (!nested) out.push_back(c);
  }
  // Made-order is unique, so the order is total and a plain sort is stable.
  std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order() < b->order();
  });
  return out;
}

// Calls `hit` with each raycast target under a window position, in drawing order.
template <class Hit> void UiSystem::VisitHits(Vector2 screen, Hit&& hit) const {
  for (Canvas* canvas : ActiveCanvases())
    WalkCanvas(canvas, [&](Node& n) {
      if (!n.blocks || (n.clipped && !n.clip.Contains(screen))) return;
      for (Graphic* g : *n.graphics) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (g->HitTest(n.toScreen.Inverse().Apply(screen), n.layout)) hit(g);
      }
    });
}

const std::vector<Graphic*>& UiSystem::RaycastAll(Vector2 screen) const {
  hits_.clear();
  VisitHits(screen, [&](Graphic* g) { hits_.push_back(g); });
  std::reverse(hits_.begin(), hits_.end());
  return hits_;
}

Graphic* UiSystem::Raycast(Vector2 screen) const {
  Graphic* top = nullptr;  // the last one drawn
  VisitHits(screen, [&](Graphic* g) { top = g; });
  return top;
}

void UiSystem::ProcessInput() { scene_.System<EventSystem>().Process(); }

void UiSystem::Step() {
  float dt = Time::unscaledDeltaTime;
  Scratch<ScrollRect*> scrolls;
  for (Canvas* canvas : ActiveCanvases())
    WalkCanvas<false>(canvas, [&](Node& n) {
      if (n.button) n.button->ApplyLook();
      if (n.scroll && n.scroll->isActiveAndEnabled()) scrolls->push_back(n.scroll);
    });
  for (ScrollRect* s : *scrolls) s->Step(dt);
  drawListDue_ = true;
}

const UiDrawList& UiSystem::drawList() const {
  if (drawListDue_) const_cast<UiSystem*>(this)->BuildDrawList();
  return drawList_;
}

void UiSystem::BuildDrawList() {
  drawListDue_ = false;
  drawList_.Clear();
  UiMesh mesh(drawList_);
  for (Canvas* canvas : ActiveCanvases())
    WalkCanvas(canvas, [&](Node& n) {
      if (n.graphics->empty() || n.alpha <= 0) return;
      if (n.clipped && (n.clip.width <= 0 || n.clip.height <= 0)) return;
      // Elements scrolled out of their viewport are not drawn at all (the margin
      // keeps outlines and chunky edges that stick out of the rect).
      if (n.clipped) {
        Rect b = Bounds(n.toScreen, n.layout);
        const float margin = 32;  // window pixels
        if (!Overlaps(n.clip, {b.x - margin, b.y - margin, b.width + 2 * margin, b.height + 2 * margin})) return;
      }
      mesh.toScreen = n.toScreen;
      mesh.alpha = n.alpha;
      mesh.clipped = n.clipped;
      mesh.clip = {n.clip.x, n.clip.y, n.clip.width, n.clip.height};
      for (Graphic* g : *n.graphics)
        if (g->isActiveAndEnabled()) g->Populate(mesh, n.layout);
    });
}

}  // namespace fl
