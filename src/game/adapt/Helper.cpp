// The static helpers' sizes and angles.
#include "game/adapt/Helper.h"

#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

namespace {
// The sprite's pixel size, or none for a plain image (sprite 0) or an unknown one.
bool SpriteSize(const Image* image, float& w, float& h) {
  if (!image || image->sprite == 0) return false;
  // The size comes from the loaded picture; rejecting zero sides here keeps both callers from
  // dividing by zero.
  const UiImage* picture = UiTextures::Instance().Get(image->sprite);
  if (!picture || picture->width <= 0 || picture->height <= 0) return false;
  w = static_cast<float>(picture->width);
  h = static_cast<float>(picture->height);
  return true;
}
}  // namespace

void Helper::SetSizeFollowWidth(Image* image, int maxWidth) {
  float w = 0, h = 0;
  if (!SpriteSize(image, w, h)) return;
  // A 100 x 50 sprite at maxWidth 200 becomes 200 x 100; without a usable sprite the old size
  // stays.
  if (auto* rt = image->rectTransform()) rt->sizeDelta = {static_cast<float>(maxWidth), maxWidth * h / w};
}

void Helper::SetSizeFollowHeight(Image* image, int maxHeight) {
  float w = 0, h = 0;
  if (!SpriteSize(image, w, h)) return;
  // The same 100 x 50 sprite at maxHeight 200 has h / w = 0.5, so it becomes 400 x 200.
  if (auto* rt = image->rectTransform()) rt->sizeDelta = {maxHeight / (h / w), static_cast<float>(maxHeight)};
}

Vector3 Helper::GetSizeScaleOfSprite(const MeshRenderer* sprite) {
  const float width = sprite ? sprite->worldBounds().max.x - sprite->worldBounds().min.x : 0;
  // Written as a negation so that a NaN width is caught along with zero and negative ones.
  if (!(width > 0)) return {1, 1, 1};  // nothing to measure: the scale it has
  // The leading 2.0f makes the whole chain floating point; screen width over height alone would
  // divide as integers. At 1920 x 1080 a sprite 2 units wide gets about 1.78.
  const float s = 2.0f * Input::screenWidth() / Input::screenHeight() / width;
  return {s, s, s};
}

float Helper::Angle(const Transform* t1, const Transform* t2) {
  if (!t1 || !t2) return 0;
  // With t1 straight above t2 the result is 90 degrees.
  return Angle(Vec3::Normalize(t1->position() - t2->position()));
}

void Helper::FindAllChild(Transform* t, std::vector<GameObject*>& list) {
  if (!t) return;
  list.push_back(t->gameObject);
  for (int i = 0; i < t->childCount(); ++i) FindAllChild(t->GetChild(i), list);
}

}  // namespace fl
