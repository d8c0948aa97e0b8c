// The glass cup (see Trap_CocThuyTinh.h).
#include "game/traps/Trap_CocThuyTinh.h"

#include "game/Layers.h"
#include "game/level/ManagerPool.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
constexpr int shardLayer = Layers::RagdollBone;  // solid bits that come to rest on the ground
}

void Trap_CocThuyTinh::OnStart() {
  isDead = false;
  if (au) au->mute = VolumeBySound() == 0;
}

void Trap_CocThuyTinh::OnTriggerEnter(Collider& other) {
  if (isDead || !IsPunch(other)) return;
  isDead = true;
  EffectHere(&ManagerPool::smokeEffect);
  PlaySound("GLASSBREA");
  // The cup bursts into shards that fly apart and fade; the cup itself goes dark
  // until the pool hands it out again.
  FractureSettings shards;
  shards.piecesPerMesh = 8;
  shards.burstSpeed = 7;
  shards.upSpeed = 4;
  shards.layer = shardLayer;
  MeshFracture::Shatter(*gameObject, shards);
}

}  // namespace fl
