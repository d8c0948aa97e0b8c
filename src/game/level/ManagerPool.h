// The pools of everything that shows up during play, the one-second effects, and
// the visibility step that keeps only the stretch ahead of the player live.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace fl {

class Pool;

class ManagerPool : public Behaviour {
 public:
  static inline ManagerPool* ins = nullptr;

  Pool* enemyPool = nullptr;    // enemies and bosses
  Pool* trapPool = nullptr;     // traps
  Pool* bulletPool = nullptr;   // projectiles
  Pool* cubePool = nullptr;     // track segments
  Pool* effectPool = nullptr;   // one-shot effects
  Pool* decoPool = nullptr;     // decorations and buildings
  const Template* boomEffect = nullptr;   // explosion
  const Template* hitEffect = nullptr;    // punch impact
  const Template* whiffEffect = nullptr;  // a punch that met nothing: a puff of air
  const Template* smokeEffect = nullptr;  // smoke
  const Template* daVo = nullptr;         // breaking stone
  const Template* phaoHoa = nullptr;      // fireworks
  const Template* key = nullptr;          // scene data, read by no step (docs/architecture.md)

  static constexpr float enemyRange = 300;  // units ahead of the player within which enemies run
  static constexpr float decoRange = 350;   // units ahead within which decorations draw
  static constexpr float effectLife = 1;    // seconds an effect shows before it goes back

  void Awake() override;   // registers, and takes the scene's named pools for any left unset
  void Update() override;  // visibility every frame unless the stage is Wait; I key runs it anyway
  void OnDestroy() override;

  // Every pool takes back everything it handed out.
  void ReLoad();
  // Enemies farther than 300 and decorations farther than 350 ahead are switched off;
  // enemies back in their pool are left alone.
  void ShowObject();
  // Shows effect `a` from the effect pool and takes it back after one second.
  Transform* AddEffect(const Template* a, Vector3 pos, Quaternion rotate, Transform* trans);
  Transform* AddEffect(const Template* a, Vector3 pos, Quaternion rotate);
  Transform* AddEffect(const Template* a, Vector3 pos);
  Transform* AddEffect(const Template* a);
  void DeSpawnEffect(Transform* b, float time);
};

}  // namespace fl
