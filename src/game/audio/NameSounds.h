// The names of every sound effect; each constant equals its own name, and each
// must name an entry of AudioManager::soundOther.
#pragma once

#include <array>

namespace fl {

// Gathers the sound keys in one place, with `all` as the array to walk when every key is needed.
// The keys are plain C strings, so compare them by content, not by address. A new sound needs
// three edits: its constant, its entry in `all` and the array size. One initializer too many fails
// to compile, while one too few leaves a null pointer at the end. The boss code passes literals
// such as "rex_roar" to PlaySound, so changing a value here does not change those calls.
struct NameSounds {
  static constexpr const char* Home = "Home";
  // The crocodile's taunt also plays "hit1" or "hit2", but as animator states; its sound is "ugh".
  static constexpr const char* hit2 = "hit2";
  static constexpr const char* CountDown = "CountDown";
  static constexpr const char* ArrowWhoosh = "ArrowWhoosh";
  static constexpr const char* bomb = "bomb";
  static constexpr const char* HitTrap = "HitTrap";
  static constexpr const char* JetFly = "JetFly";
  static constexpr const char* ShootGun = "ShootGun";
  static constexpr const char* ThrowSword = "ThrowSword";
  static constexpr const char* throw_up = "throw_up";
  static constexpr const char* gun_fire = "gun_fire";
  static constexpr const char* throwbox = "throwbox";
  // Boss::Shoot plays this once per shot, before it takes the projectile from the pool, so a
  // volley of three asks for it three times.
  static constexpr const char* canon_explode = "canon_explode";
  static constexpr const char* hold = "hold";
  static constexpr const char* HitPlayer = "HitPlayer";
  static constexpr const char* stonebreak = "stonebreak";
  static constexpr const char* woodHit = "woodHit";
  static constexpr const char* jump = "jump";
  static constexpr const char* woodenbox = "woodenbox";
  static constexpr const char* Ting = "Ting";
  static constexpr const char* lose = "lose";
  static constexpr const char* ugh1 = "ugh1";
  // Boss::Spawn plays this once per minion call, before it checks the pool, so it can sound with
  // no minion appearing.
  static constexpr const char* TrainerBattleMan = "TrainerBattleMan";
  static constexpr const char* rex_roar = "rex_roar";
  static constexpr const char* naraku_atk = "naraku_atk";
  static constexpr const char* ShakeGround = "ShakeGround";
  static constexpr const char* CRUNCHERIZEHIT = "CRUNCHERIZEHIT";
  static constexpr const char* laugh = "laugh";
  static constexpr const char* ugh = "ugh";
  static constexpr const char* chucker_hit = "chucker_hit";
  static constexpr const char* SparkCleaning = "SparkCleaning";
  static constexpr const char* GLASSBREA = "GLASSBREA";
  static constexpr const char* star = "star";
  static constexpr const char* hit1 = "hit1";
  static constexpr const char* hit3 = "hit3";
  // Boss::IeDead plays this at the collapse; the buggy overrides that method and plays ugh1.
  static constexpr const char* nhanvat_NamChet = "nhanvat_NamChet";
  static constexpr const char* openpack = "openpack";
  static constexpr const char* screams8 = "screams8";
  static constexpr const char* screams7 = "screams7";
  static constexpr const char* screams5 = "screams5";
  static constexpr const char* screams4 = "screams4";
  static constexpr const char* screams3 = "screams3";
  static constexpr const char* screams2 = "screams2";
  static constexpr const char* screams1 = "screams1";
  static constexpr const char* Gold_Reward = "Gold_Reward";
  static constexpr const char* TinyxSpawn1 = "TinyxSpawn1";
  static constexpr const char* pop = "pop";
  static constexpr const char* tiktak = "tiktak";

  // Every name, in declaration order (the screams skip 6).
  static constexpr std::array<const char*, 48> all{
      Home, hit2, CountDown, ArrowWhoosh, bomb, HitTrap, JetFly, ShootGun, ThrowSword, throw_up,
      gun_fire, throwbox, canon_explode, hold, HitPlayer, stonebreak, woodHit, jump, woodenbox, Ting,
      lose, ugh1, TrainerBattleMan, rex_roar, naraku_atk, ShakeGround, CRUNCHERIZEHIT, laugh, ugh,
      chucker_hit, SparkCleaning, GLASSBREA, star, hit1, hit3, nhanvat_NamChet, openpack, screams8,
      screams7, screams5, screams4, screams3, screams2, screams1, Gold_Reward, TinyxSpawn1, pop, tiktak};
};

}  // namespace fl
