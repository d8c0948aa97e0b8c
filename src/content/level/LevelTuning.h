// Tuning values of the level's scene data that the game's rules leave open, in one
// place, each with why it has its value.
#pragma once

namespace fl::LevelTuning {

// Segment geometry (units). Path points 68 apart: segments 80 apart leave an open
// gap of exactly 12 (glided), 90..100 apart leave 22..32 (jumped).
inline constexpr float pathLength = 68;
inline constexpr float roadWidth = 14;      // room for three lanes of spawn places (x -4.5, 0, 4.5)
inline constexpr float roadThickness = 1;   // a slab that reads as solid from the camera above
inline constexpr float groundWidth = 44;    // grass on both sides for roadside enemies and decorations

// Pool preloads: the most of one template any build can draw, since every pick is
// random and one level may draw the same kind every time. With these no level build
// ever makes a new object.
inline constexpr int cubePreload = 11;            // at most 11 segments in a normal track
inline constexpr int enemyPerKindPreload = 22;    // up to 21 wanted + 1 guard, all of one kind (boss minions add on demand)
inline constexpr int trapPerKindPreload = 6;      // at most 6 traps wanted
inline constexpr int decoPerKindPreload = 22;     // 2 per segment, 11 segments
inline constexpr int buildingPerKindPreload = 22; // 2 per segment, 11 segments
inline constexpr int effectPerKindPreload = 4;    // a few overlapping one-second effects

// Ordinary enemies: two punches to fall (every hit deals 2), a shot every 2 s.
inline constexpr float enemyHealth = 4;
inline constexpr float enemyAttackCooldown = 2;

}  // namespace fl::LevelTuning
