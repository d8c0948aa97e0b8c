// The physics layers of the game's objects, by name, and the collision matrix that
// lets exactly the contacts the game needs happen (Layers.cpp lists each pair and why).
#pragma once

#include <string>

namespace fl {

class Scene;

namespace Layers {
inline constexpr int Default = 0;       // shapes without a part in the fight: touch nothing
inline constexpr int HitZoneOff = 3;    // a dead enemy's hit zones: touch nothing
inline constexpr int Fist = 6;          // the player's fist hit boxes, a detonating explosive ("NamDam")
inline constexpr int Hittable = 7;      // live hit zones, armed traps and explosives, fresh projectiles
inline constexpr int PlayerBody = 8;    // the player's body trigger (HitPlayer)
inline constexpr int EnemyBody = 9;     // enemies' and bosses' body colliders, tagged "Enemy"
inline constexpr int Punched = 10;      // projectiles punched back
inline constexpr int Ground = 11;       // the track's ground, tagged "Ground"
inline constexpr int Finish = 12;       // the finish on the last segment, tagged "Respawn"
inline constexpr int RagdollBone = 13;  // the solid shapes of enemies' bones
inline constexpr int GroundSensor = 14; // the cannon ball's ground sensor (CheckBullet)

// Sets the scene's collision matrix: every pair ignored except the listed ones.
// Called once at content start-up, before any object with a collider is made.
void SetupCollisionMatrix(Scene& scene);
// The layer an object with this tag lives on: "Ground", "Respawn" (the finish),
// "Trap", "Bullet", "Enemy", "Player", "NamDam"; Default for any other.
int ForTag(const std::string& tag);
}  // namespace Layers

}  // namespace fl
