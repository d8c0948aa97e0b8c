// Health and cooldowns of the ordinary enemies and the numbers of their
// projectiles, one block per kind, each with why it has its value. The player runs
// at about 19.4 units a second and shooters fire within 100 ahead, so a player
// spends about five seconds in a shooter's range; every hit deals 2.
#pragma once

namespace fl::EnemyTuning {

// Alien: fragile and quick. One punch, or its own shot sent back, drops it; a shot
// every 2 s after a 0.7 s telegraph leaves the player one clear chance per shot.
inline constexpr float alienHealth = 2;
inline constexpr float alienCooldown = 2.0f;
inline constexpr float alienFirstCooldown = 1.2f;  // a moment to get going after Play

// Bandit: the same threat with a slower gun, so two of them do not fire in step.
inline constexpr float banditHealth = 2;
inline constexpr float banditCooldown = 2.5f;
inline constexpr float banditFirstCooldown = 1.6f;

// Barrel thrower: a big man, two hits; barrels are slow and easy to read, so the
// long cooldown keeps at most one in the air from each thrower.
inline constexpr float nemThungHealth = 4;
inline constexpr float nemThungCooldown = 3.0f;
inline constexpr float nemThungFirstCooldown = 1.0f;
// Throw strength: rangeAtk / 5 = 20 lobs a 1.15 kg barrel too short; 25 puts a
// throw from 100 away on the player's body; a boss minion (999 / 5) uses 30.
inline constexpr float nemThungMin = 25;
inline constexpr float nemThungMax = 30;

// Pirate: one hit; its high lob hangs in the air, so it throws a little more often.
inline constexpr float pirateHealth = 2;
inline constexpr float pirateCooldown = 2.6f;
inline constexpr float pirateFirstCooldown = 1.4f;
// A high lob (0.75 up) at rangeAtk / 5 = 20 meets a player 100 away at chest height.
inline constexpr float pirateMin = 14;
inline constexpr float pirateMax = 22;

// Viking: two hits; its cannon ball cannot be sent back (a punch bursts it), so it
// throws less often than the gunmen.
inline constexpr float vikingHealth = 4;
inline constexpr float vikingCooldown = 2.8f;
inline constexpr float vikingFirstCooldown = 0.8f;

// Brawler: two hits, and it walks in at 8 units a second: with the player's 19.4
// it closes from 100 to 10 in about 3.3 s, time for two punches at the reach of 120.
inline constexpr float voSiHealth = 4;
inline constexpr float voSiSpeed = 8;
inline constexpr float voSiCooldown = 2;   // nothing reads the brawler's cooldown but its own count-down
inline constexpr float voSiFirstCooldown = 2;

// Projectiles.
inline constexpr float shotMass = 1;          // kg: a push of 40 flies at 40 units a second
inline constexpr float shotRebound = 12;      // a punched shot flies back at 12 x 5 = 60 units a second
inline constexpr float shotRadius = 0.55f;    // units: a little larger than it looks, so a fist finds it
inline constexpr float barrelMass = 1.15f;    // kg: see the throw strengths above
inline constexpr float cannonBallMass = 0.5f; // kg: a push of 20..36 sends it 40..70 units before it lands

// Pools: what the densest level holds at once.
inline constexpr int shotsPerKindPreload = 6;
inline constexpr int barrelPreload = 6;
inline constexpr int cannonBallPreload = 4;

}  // namespace fl::EnemyTuning
