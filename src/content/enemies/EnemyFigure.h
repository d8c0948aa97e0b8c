// The jointed figure every ordinary enemy is built on: chunky (big head, short
// legs), seven bones with a rigid body each (kinematic while alive, joined by
// hinge and cone-twist joints for the ragdoll), hit zones on the head (`dau`) and
// the chest (`than`), the body collider `mainCol` tagged "Enemy" on the enemy's own
// object, and an animator whose states pose the bones.
#pragma once

#include "content/level/LevelShapes.h"

namespace fl {

class Enemy;

struct EnemyLook {
  Color skin = Palette::skin;
  Color shirt = Palette::blue;
  Color pants = Palette::black;
  Color eyes = Palette::black;
};

// How the "attack" state moves the arms.
enum class AttackPose {
  Aim,       // the right arm comes up level and recoils: a shot
  Overhead,  // both arms up over the head, then forward: a two-handed throw
  Sling,     // the right arm swings back over the shoulder, then forward: a one-handed throw
  Haymaker,  // a wide right hook with a step in: the brawler's strike
};

struct EnemyFigure {
  GameObject* body = nullptr;  // the scaled model root
  GameObject* hips = nullptr;  // the ragdoll's root bone
  GameObject* spine = nullptr;
  GameObject* head = nullptr;
  GameObject* armLeft = nullptr;
  GameObject* armRight = nullptr;
  GameObject* legLeft = nullptr;
  GameObject* legRight = nullptr;
  GameObject* handLeft = nullptr;   // markers at the ends of the arms, where things are held
  GameObject* handRight = nullptr;
};

namespace EnemyFigureBuilder {
inline constexpr float modelScale = 0.085f;  // object units per figure unit: 1.56 tall, 4.0..5.3 once scaled 30..40
inline constexpr float height = 1.56f;       // figure units, feet to the top of the head

// Builds the bones, shapes, bodies, joints and hit zones under `root`.
EnemyFigure Build(GameObject& root, const EnemyLook& look);
// Adds the body collider, the root's rigid body and the animator ("idle", "attack"
// lasting `attackSeconds`, and "move" when `walks`), then lets `enemy` gather its parts.
void Finish(GameObject& root, Enemy& enemy, const EnemyFigure& figure, AttackPose attack, float attackSeconds,
            bool walks);
}  // namespace EnemyFigureBuilder

}  // namespace fl
