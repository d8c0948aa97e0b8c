// Trap templates (see TrapTemplates.h): one function per kind, in world units (traps
// are not rescaled). Every body is tagged "Trap" on the trap's layer; the kinds'
// components, their sources, rigid bodies and markers are set up here.
//
// Speeds: the player runs at 19.4 units/s along z and can punch a target up to 120
// ahead. A homing tween eases out, so a trap covers ground at up to twice its
// `speed` in the first moments of each per-frame tween; the speeds below keep the
// closing speed near 35-45 units/s, which leaves 2-3 s between a trap coming into
// reach and the contact: enough to tap it, not enough to ignore it.
#include "content/level/TrapTemplates.h"

#include <cmath>
#include <memory>

#include "content/Layers.h"
#include "content/level/LevelBodies.h"
#include "content/level/LevelShapes.h"
#include "game/traps/SandStom.h"
#include "game/traps/Trap_BienBao.h"
#include "game/traps/Trap_CocThuyTinh.h"
#include "game/traps/Trap_DaLan.h"
#include "game/traps/Trap_DaiBac.h"
#include "game/traps/Trap_DongGo.h"
#include "game/traps/Trap_DongGo_Hit.h"
#include "game/traps/Trap_Droid.h"
#include "game/traps/Trap_SandStom.h"
#include "game/traps/Trap_TenLua.h"
#include "game/traps/Trap_ThuocNo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace fl {

namespace {

using P = PrimitiveType;

// The traps' own looping sounds, made once: a tone with some noise and a throb.
struct Loops {
  AudioClipPtr chime, rumble, buzz, hiss, fizz;
};

AudioClipPtr Loop(const char* name, float hz, float noise, float throbHz, float gain) {
  constexpr int rate = 22050;  // samples per second: plenty for hums and hisses
  constexpr float seconds = 1; // whole cycles of every part, so the loop has no click
  constexpr int count = static_cast<int>(rate * seconds);
  // Made when a device first needs it, like the other synthesized sounds.
  return AudioClip::CreateDeferred(name, count, rate, [hz, noise, throbHz, gain] {
    std::vector<float> s(static_cast<size_t>(count));
    XorShift128 rng(7);
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / rate;
      const float tone = std::sin(2 * Mathf::PI * hz * t);
      const float hissing = rng.Range(-1.0f, 1.0f);
      const float throb = 0.6f + 0.4f * std::sin(2 * Mathf::PI * throbHz * t);
      s[i] = gain * throb * ((1 - noise) * tone + noise * hissing);
    }
    return s;
  });
}

const Loops& TrapLoops() {
  static const Loops loops{
      Loop("trap_chime", 1320, 0.05f, 3, 0.12f),  // the glass cup rings faintly
      Loop("trap_rumble", 55, 0.5f, 4, 0.5f),     // the rolling stone
      Loop("trap_buzz", 180, 0.15f, 12, 0.3f),    // the drone's rotors
      Loop("trap_hiss", 90, 0.85f, 2, 0.4f),      // the rocket's engine
      Loop("trap_fizz", 3000, 0.9f, 7, 0.15f),    // the explosive's lit fuse
  };
  return loops;
}

AudioSource* AddLoop(GameObject& g, const AudioClipPtr& clip, bool playOnAwake) {
  auto* au = g.AddComponent<AudioSource>();
  au->clip = clip;
  au->loop = true;
  au->playOnAwake = playOnAwake;
  // A trap is heard from where it stands: faint far down the track, loud as the
  // player closes in, gone again once it is left behind.
  au->spatial = true;
  au->minDistance = 8;    // about a segment's width: full loudness when it is upon you
  au->maxDistance = 300;  // the far end of what is switched on ahead
  return au;
}

// Road sign: a post with a big round warning board that swings down over the road.
void RoadSign(GameObject& g, Color board) {
  AddPart(g, "post", P::Cylinder, {0, 2, 0}, {0.3f, 4, 0.3f}, Palette::steel);
  AddPart(g, "board", P::Cylinder, {0, 4.2f, 0}, {2.4f, 0.2f, 2.4f}, board, {90, 0, 0});
  AddPart(g, "mark", P::Cube, {0, 4.2f, -0.12f}, {0.3f, 1.2f, 0.05f}, Palette::white);
  AddTriggerBox(g, "Trap", {0, 2.6f, 0}, {2.4f, 5.2f, 0.6f});
  g.AddComponent<Trap_BienBao>();
}
void BienBao(GameObject& g) { RoadSign(g, Palette::red); }
void BienBaoStop(GameObject& g) { RoadSign(g, Palette::blue); }

// Glass cup: a tall pale-cyan tumbler, see-through, with a bright rim.
void GlassCup(GameObject& g, float height) {
  AddPart(g, "glass", P::Cylinder, {0, height / 2, 0}, {1.4f, height, 1.4f}, Color{0.7f, 0.95f, 1.0f, 0.55f});
  AddGlowPart(g, "rim", P::Cylinder, {0, height, 0}, {1.5f, 0.1f, 1.5f}, Palette::white, Color{0.3f, 0.4f, 0.45f, 1});
  AddTriggerBox(g, "Trap", {0, height / 2, 0}, {1.4f, height, 1.4f});
  auto* cup = g.AddComponent<Trap_CocThuyTinh>();
  cup->au = AddLoop(g, TrapLoops().chime, true);
}
void CocThuyTinh(GameObject& g) { GlassCup(g, 2); }
void CocThuyTinhVase(GameObject& g) { GlassCup(g, 3.2f); }

// Rolling stone: a big grey boulder that rolls toward the player; the rock is the
// first child (shown again on each use).
void Stone(GameObject& g, float size) {
  GameObject* rock = AddPart(g, "rock", P::Sphere, {0, size / 2, 0}, Vector3(size), Palette::stoneDark);
  AddPart(*rock, "chip", P::Sphere, {0.3f, 0.2f, -0.3f}, Vector3(0.35f), Palette::stoneLight);
  AddTriggerBox(g, "Trap", {0, size / 2, 0}, Vector3(size * 0.9f));
  auto* stone = g.AddComponent<Trap_DaLan>();
  // 10: with the eased tweens it closes at up to 20, about 40 with the player's run:
  // it starts rolling at 80, two seconds before it arrives.
  stone->speed = 10;
  stone->rb = g.AddComponent<Rigidbody>();
  stone->rb->isKinematic = true;  // the tweens carry it; it only has to be still when idle
  stone->rb->useGravity = false;
  stone->au = AddLoop(g, TrapLoops().rumble, false);
}
void DaLan(GameObject& g) { Stone(g, 3); }
void DaLanBig(GameObject& g) { Stone(g, 4.5f); }

// Cannon: a black barrel on a wooden carriage; the barrel (`thanSung`) is first.
void DaiBac(GameObject& g) {
  GameObject* gun = AddMarker(g, "thanSung", {0, 1.2f, 0});
  AddPart(*gun, "barrel", P::Cylinder, {0, 0, -0.4f}, {0.9f, 2.4f, 0.9f}, Palette::black, {90, 0, 0});
  AddPart(*gun, "mouth", P::Cylinder, {0, 0, -1.6f}, {1.1f, 0.2f, 1.1f}, Palette::steel, {90, 0, 0});
  AddPart(g, "carriage", P::Cube, {0, 0.45f, 0}, {1.4f, 0.9f, 2}, Palette::wood);
  for (float x : {-0.8f, 0.8f}) AddPart(g, "wheel", P::Cylinder, {x, 0.5f, 0}, {1, 0.2f, 1}, Palette::woodDark, {0, 0, 90});
  AddTriggerBox(g, "Trap", {0, 1, 0}, {1.8f, 2, 3});
  auto* cannon = g.AddComponent<Trap_DaiBac>();
  cannon->thanSung = gun;
  // 12: it leaps only from 30, so it is punched in the seconds before; once it
  // leaps it closes at about 45 and lands within a second.
  cannon->speed = 12;
}

// Log pile: logs stacked across the road; the first child is the pile's hit zone,
// then one rest marker per log, then the logs with their rigid bodies.
void LogPile(GameObject& g, int layers) {
  GameObject* hit = AddMarker(g, "hitZone", {0, 0.6f * layers, 0});
  AddTriggerBox(*hit, "Trap", {0, 0, 0}, {7, 1.2f * layers, 1.6f});
  hit->AddComponent<Trap_DongGo_Hit>();
  auto* pile = g.AddComponent<Trap_DongGo>();
  for (int row = 0; row < layers; ++row)
    for (int i = 0; i < layers - row; ++i) {
      const float x = (i - (layers - row - 1) / 2.0f) * 2.3f;
      const Vector3 at{x, 0.55f + row * 1.0f, 0};
      GameObject* log = AddPart(g, "log", P::Cylinder, at, {1.1f, 2.2f, 1.1f}, Palette::wood, {0, 0, 90});
      GameObject* rest = AddMarker(g, "logRest", at);
      rest->transform->localRotation = log->transform->localRotation;
      rest->transform->localScale = log->transform->localScale;
      // The logs meet only the ground; they float in place until kicked (no gravity,
      // so the stack never slumps) and slow down as they tumble away.
      log->layer = Layers::RagdollBone;
      auto* box = log->AddComponent<BoxCollider>();
      box->size = {1, 2, 1};  // the unit cylinder, scaled with the log
      auto* body = log->AddComponent<Rigidbody>();
      body->useGravity = false;
      body->drag = 0.8f;
      body->angularDrag = 0.5f;
      pile->listGo.push_back(log);
      pile->listPos.push_back(rest->transform);
    }
  AddTriggerBox(g, "Trap", {0, 0.6f * layers, 0}, {7, 1.2f * layers, 1.6f});
}
void DongGo(GameObject& g) { LogPile(g, 3); }
void DongGoTall(GameObject& g) { LogPile(g, 4); }

// Drone: a hovering disc with four rotors and a red eye.
void Droid(GameObject& g) {
  AddPart(g, "hull", P::Sphere, {0, 0, 0}, {1.6f, 0.6f, 1.6f}, Palette::white);
  AddGlowPart(g, "eye", P::Sphere, {0, 0, -0.75f}, Vector3(0.35f), Palette::red, Color{0.7f, 0.05f, 0.05f, 1});
  for (float x : {-0.9f, 0.9f})
    for (float z : {-0.9f, 0.9f}) AddPart(g, "rotor", P::Cylinder, {x, 0.3f, z}, {0.9f, 0.06f, 0.9f}, Palette::black);
  AddTriggerBox(g, "Trap", {0, 0, 0}, {2.6f, 1, 2.6f});
  auto* drone = g.AddComponent<Trap_Droid>();
  // 6: it comes from the start of the level, so it must be slower than the player
  // (about 12 eased) and its sidesteps make it a moving target, not an unfair one.
  drone->speed = 6;
  drone->timeChangeX = 1;  // the first sidestep a second after it appears
  drone->au = AddLoop(g, TrapLoops().buzz, true);
}

// Rocket: a red-and-white missile flying nose first at the player, with a flame.
void TenLua(GameObject& g) {
  AddPart(g, "body", P::Cylinder, {0, 0, 0}, {0.7f, 2.6f, 0.7f}, Palette::white, {90, 0, 0});
  AddPart(g, "nose", P::Cone, {0, 0, 1.3f}, {0.7f, 0.9f, 0.7f}, Palette::red, {90, 0, 0});
  for (float r : {0.0f, 90.0f, 180.0f, 270.0f})
    AddPart(g, "fin", P::Cube, {0.45f * std::cos(r * Mathf::Deg2Rad), 0.45f * std::sin(r * Mathf::Deg2Rad), -1.1f},
            {0.08f, 0.08f, 0.6f}, Palette::red, {0, 0, r});
  AddGlowPart(g, "flame", P::Cone, {0, 0, -1.3f}, {0.5f, 0.8f, 0.5f}, Palette::orange, Color{0.9f, 0.5f, 0.1f, 1});
  AddTriggerBox(g, "Trap", {0, 0, 0}, {0.9f, 0.9f, 3.4f});
  auto* rocket = g.AddComponent<Trap_TenLua>();
  // 8: about 16 eased, 35 closing with the player's run: from the 120 of a punch's
  // reach that is over three seconds to tap it.
  rocket->speed = 8;
  rocket->au = AddLoop(g, TrapLoops().hiss, true);
}

// Explosive: a red TNT crate with a lit fuse; a solid box resting on the road, and
// the blast's sphere, off until it explodes.
void ThuocNo(GameObject& g) {
  AddPart(g, "crate", P::Cube, {0, 0.75f, 0}, Vector3(1.5f), Palette::red);
  AddPart(g, "band", P::Cube, {0, 0.75f, 0}, {1.55f, 0.4f, 1.55f}, Palette::yellow);
  AddPart(g, "fuse", P::Cylinder, {0, 1.65f, 0}, {0.08f, 0.3f, 0.08f}, Palette::black);
  AddGlowPart(g, "spark", P::Sphere, {0, 1.85f, 0}, Vector3(0.18f), Palette::yellow, Color{1, 0.8f, 0.2f, 1});
  AddSolidBox(g, "Trap", {0, 0.75f, 0}, Vector3(1.5f));
  auto* blast = g.AddComponent<SphereCollider>();
  blast->isTrigger = true;
  blast->center = {0, 0.75f, 0};
  blast->radius = 6;  // units: about the road's width, what the big explosion covers
  blast->SetEnabled(false);
  auto* body = g.AddComponent<Rigidbody>();
  body->mass = 1;  // a kick of 20-25 sends it some 20 units up the track in its second
  auto* tnt = g.AddComponent<Trap_ThuocNo>();
  tnt->au = AddLoop(g, TrapLoops().fizz, true);
}

// Sand storm: a tan funnel, the crocodile boss raises it; kept first in the list.
// Modelled along its local +z: raised with Euler (-90, 0, 0) it stands upright,
// and the funnel spins about its own axis.
void SandStorm(GameObject& g) {
  GameObject* funnel = AddMarker(g, "funnel", {0, 0, 0});
  for (int i = 0; i < 4; ++i)
    AddPart(*funnel, "ring", P::Cylinder, {0, 0, 0.3f + 0.35f * i}, {0.4f + 0.3f * i, 0.3f, 0.4f + 0.3f * i},
            i % 2 ? Palette::sand : Palette::sandDark, {90, 0, 0});
  funnel->AddComponent<SandStom>();
  AddTriggerBox(g, "Trap", {0, 0, 0.7f}, {1.4f, 1.4f, 1.6f});
  g.AddComponent<Trap_SandStom>();
}

struct Entry {
  const char* name;
  void (*build)(GameObject&);
  Vector3 position;   // the template's own height is added to the place's
  Vector3 euler;      // and its rotation kept
};

}  // namespace

std::vector<const Template*> RegisterTraps(Scene& scene) {
  // Entry 0 and the last four are never placed on the track: the storm belongs to the
  // crocodile boss, and the four larger variants dress the home backdrop and test
  // scenes. Entries 1..8 are the eight kinds, all placed.
  const Entry entries[] = {
      {"Trap_SandStom", SandStorm, {0, 0, 0}, {-90, 0, 0}},  // upright, as the crocodile raises it
      {"Trap_BienBao", BienBao, {0, 0, 0}, {0, 0, 0}},
      {"Trap_CocThuyTinh", CocThuyTinh, {0, 0, 0}, {0, 0, 0}},
      {"Trap_DaLan", DaLan, {0, 0, 0}, {0, 0, 0}},
      {"Trap_DaiBac", DaiBac, {0, 0, 0}, {0, 0, 0}},
      {"Trap_DongGo", DongGo, {0, 0, 0}, {0, 0, 0}},
      {"Trap_Droid", Droid, {0, 3, 0}, {0, 0, 0}},     // hovers at a head's height
      {"Trap_TenLua", TenLua, {0, 2, 0}, {0, 180, 0}}, // flies nose first toward the player
      {"Trap_ThuocNo", ThuocNo, {0, 0, 0}, {0, 0, 0}},
      {"Trap_BienBao_Stop", BienBaoStop, {0, 0, 0}, {0, 0, 0}},
      {"Trap_CocThuyTinh_Vase", CocThuyTinhVase, {0, 0, 0}, {0, 0, 0}},
      {"Trap_DaLan_Big", DaLanBig, {0, 0, 0}, {0, 0, 0}},
      {"Trap_DongGo_Tall", DongGoTall, {0, 0, 0}, {0, 0, 0}},
  };
  std::vector<const Template*> out;
  for (const Entry& e : entries) {
    Template t{e.name, [build = e.build](GameObject& g) { build(g); }};
    t.localPosition = e.position;
    t.localRotation = Quat::Euler(e.euler);
    out.push_back(&scene.templates.Add(std::move(t)));
  }
  return out;
}

}  // namespace fl
