// The feel of a blow (see HitFeedback.h).
#include "game/player/HitFeedback.h"

#include <algorithm>

#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/level/ManagerPool.h"
#include "game/player/ShakeCamera.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/HitFlash.h"
#include "platform/scene/GameObject.h"

namespace fl::HitFeedback {

Vector3 ContactPoint(const Collider& zone, const Collider& fist) {
  const Bounds a = zone.bounds(), b = fist.bounds();
  // On each axis the overlap runs from the larger min to the smaller max: x ranges 0 to 4 and 3 to
  // 7 give lo 3, hi 4 and the middle 3.5. Against 5 to 7, lo 5 passes hi 4, and one such axis is
  // enough to fall back.
  const Vector3 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
  if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return a.center;
  return (lo + hi) * 0.5f;
}

void Landed(Enemy& target, Vector3 contact) {
  if (auto* flash = target.GetComponent<HitFlash>()) flash->Flash();
  if (ManagerPool::ins) ManagerPool::ins->AddEffect(ManagerPool::ins->hitEffect, contact);
}

void Strong() {
  if (ShakeCamera::ins) ShakeCamera::ins->Jolt(joltGain, joltTime);
}

void Kill() {
  // The jolt yields to a stronger running shake, but the buzz is still asked for.
  Strong();
  if (GameManager::ins) GameManager::ins->VibrateOn(killBuzz);
}

void Whiff(Vector3 where) {
  if (Log::Tracing()) Log::Trace("whiff", {{"position", {where.x, where.y, where.z}}});
  if (ManagerPool::ins && ManagerPool::ins->whiffEffect) ManagerPool::ins->AddEffect(ManagerPool::ins->whiffEffect, where);
}

}  // namespace fl::HitFeedback
