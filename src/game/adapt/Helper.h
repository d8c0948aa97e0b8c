// Short-hands the screens and adapters share: a component of a given type on an
// object, a shallow list copy, showing and hiding objects, sizing an image to its
// sprite's shape, the screen-filling scale of a flat sprite, and angles.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace fl {

class Image;
class MeshRenderer;

class Helper {
 public:
  static constexpr float radToDeg = 57.29578f;

  // The component of type T on the object that `from` is or belongs to; null when none.
  template <class T> static T* Cast(const Component* from) { return from ? from->GetComponent<T>() : nullptr; }
  template <class T> static T* Cast(const GameObject* from) { return from ? from->GetComponent<T>() : nullptr; }

  template <class T> static std::vector<T> Clone(const std::vector<T>& list) { return list; }

  static void Hide(GameObject* o) { if (o) o->SetActive(false); }
  static void Hide(const Component* c) { if (c) c->gameObject->SetActive(false); }
  static void Show(GameObject* o) { if (o) o->SetActive(true); }
  static void Show(const Component* c) { if (c) c->gameObject->SetActive(true); }

  // With a sprite: the image becomes `maxWidth` wide and as tall as the sprite's shape asks.
  static void SetSizeFollowWidth(Image* image, int maxWidth);
  // With a sprite: the image becomes `maxHeight` tall and as wide as the sprite's shape asks.
  static void SetSizeFollowHeight(Image* image, int maxHeight);
  // The uniform scale at which a flat sprite's renderer spans the screen's width
  // for an orthographic camera: 2 x width / height / the sprite's width.
  static Vector3 GetSizeScaleOfSprite(const MeshRenderer* sprite);

  // atan2(y, x) of `direction` in degrees.
  static float Angle(Vector2 direction) { return std::atan2(direction.y, direction.x) * radToDeg; }
  static float Angle(Vector3 direction) { return std::atan2(direction.y, direction.x) * radToDeg; }
  // The angle of the direction from t2 to t1.
  static float Angle(const Transform* t1, const Transform* t2);

 private:
  // The transform's object, then those of all its descendants, depth first.
  static void FindAllChild(Transform* t, std::vector<GameObject*>& list);
};

}  // namespace fl
