// The player's body trigger: deaths by contact and the win at the finish.
#include "game/player/HitPlayer.h"


#include <cstdlib>
#include <typeinfo>

#include "game/audio/AudioManager.h"
#include "game/bosses/Boss.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/traps/Trap.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {
constexpr float enemyGone = 0.5f;  // seconds before an enemy that killed the player goes back to its pool
}

void HitPlayer::Die(const std::string& cause, const std::string& by) {
  if (Log::Tracing()) {
    Vector3 p = pl->transform->position();
    Log::Trace("playerDeath", {{"cause", cause}, {"by", by}, {"position", {p.x, p.y, p.z}}, {"idCube", pl->idCube}});
  }
  pl->isDead = true;
  PlaySound("HitPlayer");
  if (GameController::ins) GameController::ins->StartCoroutine(pl->IeDead());
}

void HitPlayer::OnTriggerEnter(Collider& other) {
  GameController* gc = GameController::ins;
  if (!pl || !gc || gc->gs != GameStage::Play || pl->isDead) return;
  if (other.CompareTag("Enemy")) {
    auto* enemy = other.GetComponentInParent<Enemy>();
    if (!enemy || enemy->isDead) return;
    Die("Enemy", ClassName(*enemy));
    // A boss that reaches the body stays: its level is won only by beating it, and
    // a revive puts it back 70 ahead. Given back to its pool, it would leave the
    // revived level with nothing to beat.
    if (ManagerPool::ins && ManagerPool::ins->enemyPool && !dynamic_cast<Boss*>(enemy))
      ManagerPool::ins->enemyPool->Despawn(enemy->transform, enemyGone);
    Debug::Log("Enemy");
  } else if (other.CompareTag("Trap")) {
    auto* trap = other.GetComponentInParent<Trap>();
    if (!trap || trap->isDead) return;
    Die("Trap", ClassName(*trap));
    if (ManagerPool::ins && ManagerPool::ins->trapPool) ManagerPool::ins->trapPool->Despawn(trap->transform);
    Debug::Log("Trap");
  } else if (other.CompareTag("Bullet")) {
    auto* bullet = other.GetComponentInParent<Bullet>();
    if (!bullet || bullet->isDead) return;
    Die("Bullet", ClassName(*bullet));  // the projectile stays where it is
    Debug::Log("Bullet");
  } else if (other.CompareTag("Respawn")) {
    CreateaMaps* maps = CreateaMaps::ins;
    if (!maps || pl->idCube != static_cast<int>(maps->listCube.size()) - 1) return;
    DOKill(pl->transform);
    gc->Win();
  }
}

}  // namespace fl
