// The player's movement along the path points, its death and its continue.
#include "game/player/Player.h"

#include <cmath>
#include <string>

#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/Hand.h"
#include "game/screens/PopupShop.h"
#include "game/flow/PopupManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/PointsMove.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float jumpPower = 10;  // units a jump across a gap rises
}

void Player::Update() {
  if (isDead) {
    // A movement tween started while dead must not run either.
    DOPause(transform);
    return;
  }
  if (GameController::ins && GameController::ins->gs == GameStage::Wait) return;
  if (!listPoints.empty())
    distance = baseDistance - std::fabs(transform->position().z - listPoints.back()->position().z);
  TapAttack();
}

void Player::OnStart() {
  if (effectDead) effectDead->SetActive(false);
  if (hitBoxTrai)
    if (auto* box = hitBoxTrai->GetComponentInChildren<BoxCollider>(true)) box->SetEnabled(false);
  isDead = false;
  idCube = 0;
  if (listPoints.empty()) return;  // nothing built to measure or walk
  baseDistance = std::fabs(listPoints.front()->position().z - listPoints.back()->position().z);
  // Every run starts at its own track's start, the old movement killed. After a win
  // the player would stand at the old track's finish and after a death where it
  // died, both somewhere inside the new track: its first move would carry it back
  // through the new level's enemies and traps, and a boss would close in from behind
  // where no one can see or punch it. The body trigger and the fists are on the
  // player and its children, so the next physics step finds them here; the camera
  // rig catches up in this frame's late step, before anything is drawn.
  DOKill(transform);
  transform->SetPosition(listPoints.front()->position());
  pos = 0;
  if (!CreateaMaps::ins || CreateaMaps::ins->wave != Wave::Boss) Move2();
}

void Player::Move2() {
  DOKill(transform);
  pos = 1;
  Move(1);
}

float Player::LegDuration(int value) const {
  if (value < 1 || value >= static_cast<int>(listPoints.size()) || speed <= 0) return 0;
  return Vec3::Distance(listPoints[value - 1]->position(), listPoints[value]->position()) / speed;
}

void Player::Move(int value) {
  if (value < 1 || value >= static_cast<int>(listPoints.size())) return;  // the end of the path
  Transform* target = listPoints[value];
  Transform* previous = listPoints[value - 1];
  // The leg's own length, not the way from wherever the player stands.
  float time = LegDuration(value);
  auto* to = target->GetComponent<PointsMove>();
  auto* from = previous->GetComponent<PointsMove>();
  if (to && from && to->idCube != from->idCube) idCube += 1;
  TweenHandle tween = to && to->isJump ? DOJump(transform, target->position(), jumpPower, 1, time).SetEase(Ease::OutSine)
                                       : DOMove(transform, target->position(), time).SetEase(Ease::Linear);
  tween.OnComplete([this] {
    pos += 1;
    Move(pos);
  });
}

Routine Player::IeDead() {
  GameController* gc = GameController::ins;
  if (gc) {
    gc->gs = GameStage::Wait;
    if (gc->cam) gc->cam->SetActive(false);
  }
  if (GameManager::ins) GameManager::ins->VibrateOn();
  isDead = true;
  if (effectDead) effectDead->SetActive(true);
  if (Log::Tracing()) {
    Vector3 p = transform->position();
    Log::Trace("death", {{"position", {p.x, p.y, p.z}}, {"idCube", idCube}, {"pos", pos}});
  }
  co_await Wait(1.0f);
  if (effectDead) effectDead->SetActive(false);
  if (PopupManager::ins) PopupManager::ins->OpenRevive();
}

void Player::Continue() {
  if (effectDead) effectDead->SetActive(false);
  isDead = false;
  DOPlay(transform);
}

void Player::StopMove() {
  if (!stopMove)
    DOPause(transform);
  else
    DOPlay(transform);
  stopMove = !stopMove;
}

void Player::CheckEnd() {
  int count = static_cast<int>(listPoints.size());
  Debug::Log(std::to_string(pos) + "," + std::to_string(count));
  if (pos == count) {
    DOPause(transform);
    if (GameController::ins) GameController::ins->NextLevel();
    Debug::Log(std::to_string(pos));
  }
}

void Player::SelectShop() {
  if (PopupShop::ins) EquipListHand(PopupShop::ins->idSelect);
}

void Player::SelectShopOnStart() { EquipListHand(GameManager::ins ? GameManager::ins->LoadIdHandSelected() : 0); }

void Player::EquipListHand(int index) {
  GameManager* gm = GameManager::ins;
  const bool known = gm && index >= 0 && index < static_cast<int>(gm->listHand.size()) && gm->listHand[index] &&
                     gm->listHand[index]->model;
  if (known) {
    EquipHand(*gm->listHand[index]->model);
    return;
  }
  // A damaged stored index must not leave the player without fists.
  if (gm && !gm->listHand.empty())
    Debug::LogWarning("Player: no hand " + std::to_string(index) + " in the hand list; the default hand is worn");
  if (handDefault) EquipHand(*handDefault);
}

}  // namespace fl
