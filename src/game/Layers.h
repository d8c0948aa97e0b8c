// The layers of the game's objects, by name: the one list the game's code and its
// scene data both use. They sort physics contacts, and cameras draw by them. Which layers meet is scene data
// (content/Layers.cpp, the collision matrix).
#pragma once

namespace fl::Layers {

inline constexpr int Default = 0;       // shapes without a part in the fight: touch nothing
inline constexpr int HitZoneOff = 3;    // a dead enemy's hit zones: touch nothing
inline constexpr int Fist = 6;          // the player's fist hit boxes, a detonating explosive ("NamDam")
inline constexpr int Hittable = 7;      // live hit zones, armed traps and explosives, fresh projectiles
inline constexpr int PlayerBody = 8;    // the player's body trigger (HitPlayer)
inline constexpr int EnemyBody = 9;     // enemies' and bosses' body colliders, tagged "Enemy"
inline constexpr int Punched = 10;      // projectiles punched back
inline constexpr int Ground = 11;       // the track's ground, tagged "Ground"
inline constexpr int Finish = 12;       // the finish on the last segment, tagged "Respawn"
inline constexpr int RagdollBone = 13;  // the solid shapes of enemies' bones, a broken glass's shards
inline constexpr int GroundSensor = 14; // the cannon ball's ground sensor (CheckBullet)
inline constexpr int PlayView = 15;     // drawn by the play camera alone: the fists' visible parts (no collider)

}  // namespace fl::Layers
