// Enemy templates (see EnemyTemplates.h): the figures and their projectiles live
// in content/enemies; the builder draws from the list made here.
#include "content/level/EnemyTemplates.h"

#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyTuning.h"
#include "content/enemies/ProjectileTemplates.h"
#include "platform/pool/Pool.h"

namespace fl {

std::vector<const Template*> RegisterEnemies(Scene& scene) {
  const ProjectileTemplates projectiles = RegisterProjectiles(scene);
  // Ready before the first level, so no throw of the densest level builds an object.
  Pool& bullets = scene.System<PoolManager>().Get("bullet");
  bullets.Preload(*projectiles.alienShot, EnemyTuning::shotsPerKindPreload);
  bullets.Preload(*projectiles.banditShot, EnemyTuning::shotsPerKindPreload);
  bullets.Preload(*projectiles.barrel, EnemyTuning::barrelPreload);
  bullets.Preload(*projectiles.pirateBarrel, EnemyTuning::barrelPreload);
  bullets.Preload(*projectiles.cannonBall, EnemyTuning::cannonBallPreload);
  return RegisterEnemyKinds(scene, projectiles);
}

}  // namespace fl
