// The player's attack: the released tap, the ray it casts, the two fists' punches
// with their live hit boxes, and the equip of a hand's fists.
#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/player/FistContact.h"
#include "game/player/HitFeedback.h"
#include "game/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace fl {

namespace {

BoxCollider* HitBoxOf(GameObject* hitBox) {
  return hitBox ? hitBox->GetComponentInChildren<BoxCollider>(true) : nullptr;
}

// The object of the first box collider in the arm's subtree, the arm included.
GameObject* FirstBoxObject(GameObject* arm) {
  BoxCollider* box = arm ? arm->GetComponentInChildren<BoxCollider>(true) : nullptr;
  return box ? box->gameObject : nullptr;
}

Animator* AnimatorOf(GameObject* arm) { return arm ? arm->GetComponent<Animator>() : nullptr; }

int TouchesOf(GameObject* hitBox) {
  const FistContact* contact = hitBox ? hitBox->GetComponent<FistContact>() : nullptr;
  return contact ? contact->touches : 0;
}

// The fist goes back to its rest place; when that is gone it stays where it is.
void ReturnFist(Transform* fist, Transform* rest, float duration) {
  if (!rest) return;
  DOMove(fist, rest->position(), duration).SetEase(Ease::Linear).OnComplete([fist, rest] {
    fist->SetPosition(rest->position());
    fist->SetRotation(rest->rotation());
  });
}

}  // namespace

float Player::EqualTimeFor(float d, float previous) {
  if (d < 30) return 8;
  if (d < 60) return 6;
  if (d < 90) return 4;
  if (d > 90) return 3;
  return previous;  // exactly 90
}

void Player::TapAttack() {
  if (!Input::GetMouseButtonUp(0) || isDead) return;
  // A release that ended a button press is the button's, not a punch.
  if (EventSystem::current && EventSystem::current->currentSelectedGameObject()) return;
  Camera* cam = main ? main : Camera::main();
  if (!cam) return;
  const Vector2 point = Input::mousePosition();
  const Ray ray = cam->ScreenPointToRay(point);
  const bool hit = Physics::Raycast(ray.origin, ray.direction, tapReach, ene, hitInfo);
  if (!hit) hitInfo = RaycastHit{};
  const float playerZ = transform->position().z;
  const Vector3 target = hit && hitInfo.transform ? hitInfo.transform->position() : Vector3{0, 0, 0};
  if (Log::Tracing()) {
    nlohmann::json fields = {{"x", point.x}, {"y", point.y}, {"hit", hit}};
    if (hit && hitInfo.transform) {
      fields["target"] = hitInfo.transform->gameObject->name;
      fields["d"] = target.z - playerZ;
    }
    Log::Trace("tap", fields);
  }
  if (hit && rangeAttack > std::fabs(target.z - playerZ)) posAtk = target - fistOffset;
  if (!hit) {
    // A swing in place: sound, animation and a live hit box, no fist movement.
    StartCoroutine(IEDamTrai());
    return;
  }
  const float d = target.z - playerZ;
  equalTime = EqualTimeFor(d, equalTime);
  if (rangeAttack > std::fabs(d)) {
    DamTrai();
  } else if (std::fabs(ray.direction.z) > 1e-4f) {
    // Out of reach: no punch, but a whiff where the reach gives out on the way to
    // the target, so the tap is not lost without a sign.
    const float reachZ = playerZ + (d > 0 ? rangeAttack : -rangeAttack);
    HitFeedback::Whiff(ray.GetPoint((reachZ - ray.origin.z) / ray.direction.z));
  }
}

void Player::DamTrai() {
  if (isAtkTrai) return;
  if (boxTrai) {
    Transform* fist = boxTrai->transform;
    const float out = punchOut / equalTime;
    if (Log::Tracing())
      Log::Trace("punch", {{"fist", "left"}, {"equalTime", equalTime}, {"out", out}, {"posAtk", {posAtk.x, posAtk.y, posAtk.z}}});
    // The way back reads equalTime when the fist arrives, as a later tap may have changed it.
    DOMove(fist, posAtk, out).SetEase(Ease::Linear).OnComplete([this, fist] {
      ReturnFist(fist, posTayTrai, 2 * punchOut / equalTime);
    });
  }
  aimedPunch = true;  // this punch goes somewhere, so it can miss
  StartCoroutine(IEDamTrai());
}

void Player::DamPhai() {
  if (isAtkPhai) return;
  if (boxPhai) {
    Transform* fist = boxPhai->transform;
    if (Log::Tracing())
      Log::Trace("punch", {{"fist", "right"}, {"out", rightPunchOut}, {"posAtk", {posAtk.x, posAtk.y, posAtk.z}}});
    DOMove(fist, posAtk, rightPunchOut).SetEase(Ease::Linear).OnComplete([this, fist] {
      ReturnFist(fist, posTayPhai, rightPunchOut);
    });
  }
  StartCoroutine(IEDamPhai());
}

Routine Player::IEDamTrai() {
  if (isAtkTrai) co_return;
  const bool aimed = aimedPunch;
  aimedPunch = false;
  const Vector3 aim = posAtk + fistOffset;  // where the glove is sent
  const int touchesBefore = TouchesOf(hitBoxTrai);
  SoundDam();
  isAtkTrai = true;
  if (Animator* a = AnimatorOf(boxTrai)) {
    a->Play("attack2");
    a->SetFloat("attack2", 1);
  }
  if (BoxCollider* box = HitBoxOf(hitBoxTrai)) box->SetEnabled(true);
  co_await Wait(leftLive);
  // Looked up again: a hand equipped meanwhile has replaced the box.
  if (BoxCollider* box = HitBoxOf(hitBoxTrai)) box->SetEnabled(false);
  isAtkTrai = false;
  // An aimed punch whose box met nothing in its live time fell short.
  if (aimed && !isDead && TouchesOf(hitBoxTrai) == touchesBefore) HitFeedback::Whiff(aim);
}

Routine Player::IEDamPhai() {
  if (isAtkPhai) co_return;
  SoundDam();
  isAtkPhai = true;
  if (Animator* a = AnimatorOf(boxPhai)) a->Play("attack2");
  if (Animator* a = AnimatorOf(boxTrai)) a->SetFloat("attack2", 2);
  if (BoxCollider* box = HitBoxOf(hitBoxPhai)) box->SetEnabled(true);
  co_await Wait(rightLive);
  if (BoxCollider* box = HitBoxOf(hitBoxPhai)) box->SetEnabled(false);
  co_await Wait(rightLive);
  isAtkPhai = false;
}

void Player::SoundDam() {
  const int r = Random::Range(0, 2);
  PlaySound(r == 1 ? "ThrowSword" : "throw_up");
}

void Player::EquipHand(const Template& handTemplate) {
  if (hand) Destroy(hand);
  hand = Instantiate(handTemplate, transform);
  Transform* root = hand->transform;
  boxTrai = root->childCount() > 0 ? root->GetChild(0)->gameObject : nullptr;
  boxPhai = root->childCount() > 1 ? root->GetChild(1)->gameObject : nullptr;
  hitBoxTrai = FirstBoxObject(boxTrai);
  hitBoxPhai = FirstBoxObject(boxPhai);
  for (GameObject* box : {hitBoxTrai, hitBoxPhai})
    if (box && !box->GetComponent<FistContact>()) box->AddComponent<FistContact>();
  if (!boxTrai || !boxPhai) Debug::LogWarning("Player: hand \"" + handTemplate.name + "\" lacks an arm");
}

}  // namespace fl
