// The first-run punch hint (see PunchHint.h).
#include "game/screens/PunchHint.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/player/Player.h"
#include "game/screens/ScreenSteps.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace fl {

namespace {
constexpr float behindAllowed = 2;  // units behind the character an enemy still counts as ahead
constexpr float edgeMargin = 16;    // canvas units the words keep from the screen's side, clear of its rounding
}

void PunchHint::Start() {
  learnt = PlayerPrefs::GetInt(storedKey, 0) == 1;
  SetShown(pointer, false);
}

// In play on the first level, until learnt.
bool PunchHint::Shows() const {
  const GameController* gc = GameController::ins;
  const CreateaMaps* maps = CreateaMaps::ins;
  return !learnt && gc && gc->player && gc->gs == GameStage::Play && maps && maps->level == hintLevel &&
         maps->wave == Wave::Normal;
}

// A punch has landed when an enemy of the level has lost health (a punched-back
// shot counts: the punch sent it).
bool PunchHint::PunchLanded() const {
  for (const Enemy* e : CreateaMaps::ins->listEnemy)
    if (e && e->gameObject->activeInHierarchy() && (e->isDead || e->Healt < e->baseHealt)) return true;
  return false;
}

// Alive, ahead, within the punch's reach along the track, and in front of the camera.
bool PunchHint::InReach(const Enemy& e) const {
  const Player* player = GameController::ins->player;
  if (e.isDead || !e.gameObject->activeInHierarchy()) return false;
  const float d = e.transform->position().z - player->transform->position().z;
  if (d < -behindAllowed || std::fabs(d) >= player->rangeAttack) return false;
  const Camera* cam = Camera::main();
  return cam && cam->WorldToScreenPoint(e.transform->position()).z > cam->nearClipPlane;
}

Enemy* PunchHint::FirstInReach() const {
  Enemy* nearest = nullptr;
  const float z = GameController::ins->player->transform->position().z;
  for (Enemy* e : CreateaMaps::ins->listEnemy)
    if (e && InReach(*e) &&
        (!nearest || std::fabs(e->transform->position().z - z) < std::fabs(nearest->transform->position().z - z)))
      nearest = e;
  return nearest;
}

void PunchHint::PointAt(const Enemy& e) {
  auto* place = pointer ? pointer->GetComponent<RectTransform>() : nullptr;
  RectTransform* parent = place ? place->parentRect() : nullptr;
  const Camera* cam = Camera::main();
  if (!parent || !cam) return;
  // The chest: a quarter of the body's height above its middle.
  Vector3 aim = e.hips ? e.hips->position() : e.transform->position();
  if (e.mainCol) {
    const Bounds body = e.mainCol->bounds();
    aim = body.center + Vector3(0, body.extents.y * aimHeight, 0);
  }
  const Vector3 screen = cam->WorldToScreenPoint(aim);
  // Window pixels into the parent's layout space, then from the parent's lower-left corner.
  const Vector2 local = parent->localToScreen().Inverse().Apply({screen.x, screen.y});
  const float lift = bob * 0.5f * (1 + std::sin(Time::time * bobHz * 6.2831853f));
  place->anchorMin = place->anchorMax = {0, 0};
  place->anchoredPosition = local - parent->rect().min() - Vector2(0, lift);
  // The hand stays on the enemy; the words slide in from an edge they would cross.
  if (words) {
    const float half = words->sizeDelta.x * 0.5f + edgeMargin, x = place->anchoredPosition.x,
                width = parent->rect().width;
    words->anchoredPosition.x = std::max(half - x, 0.0f) + std::min(width - half - x, 0.0f);
  }
}

void PunchHint::LateUpdate() {
  if (!Shows()) {
    target = nullptr;
    SetShown(pointer, false);
    return;
  }
  if (PunchLanded()) {
    learnt = true;
    PlayerPrefs::SetInt(storedKey, 1);
    if (Log::Tracing()) Log::Trace("hint", {{"name", storedKey}, {"learnt", true}});
    target = nullptr;
    SetShown(pointer, false);
    return;
  }
  if (!target || !InReach(*target)) target = FirstInReach();
  SetShown(pointer, target != nullptr);
  if (target) PointAt(*target);
}

}  // namespace fl
