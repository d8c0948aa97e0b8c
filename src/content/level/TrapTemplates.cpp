// Trap templates (see TrapTemplates.h): one function per kind, in world units (traps
// are not rescaled), each body a trigger box tagged "Trap" on the root.
#include "content/level/TrapTemplates.h"

#include <cmath>

#include "content/level/LevelBodies.h"
#include "content/level/LevelShapes.h"
#include "game/traps/Trap.h"

namespace fl {

namespace {

using P = PrimitiveType;

// Road sign: a post with a big round warning board that swings down over the road.
void RoadSign(GameObject& g, Color board) {
  AddPart(g, "post", P::Cylinder, {0, 2, 0}, {0.3f, 4, 0.3f}, Palette::steel);
  AddPart(g, "board", P::Cylinder, {0, 4.2f, 0}, {2.4f, 0.2f, 2.4f}, board, {90, 0, 0});
  AddPart(g, "mark", P::Cube, {0, 4.2f, -0.12f}, {0.3f, 1.2f, 0.05f}, Palette::white);
  AddTriggerBox(g, "Trap", {0, 2.6f, 0}, {2.4f, 5.2f, 0.6f});
}
void BienBao(GameObject& g) { RoadSign(g, Palette::red); }
void BienBaoStop(GameObject& g) { RoadSign(g, Palette::blue); }

// Glass cup: a tall pale-cyan tumbler, see-through, with a bright rim.
void GlassCup(GameObject& g, float height) {
  AddPart(g, "glass", P::Cylinder, {0, height / 2, 0}, {1.4f, height, 1.4f}, Color{0.7f, 0.95f, 1.0f, 0.55f});
  AddGlowPart(g, "rim", P::Cylinder, {0, height, 0}, {1.5f, 0.1f, 1.5f}, Palette::white, Color{0.3f, 0.4f, 0.45f, 1});
  AddTriggerBox(g, "Trap", {0, height / 2, 0}, {1.4f, height, 1.4f});
}
void CocThuyTinh(GameObject& g) { GlassCup(g, 2); }
void CocThuyTinhVase(GameObject& g) { GlassCup(g, 3.2f); }

// Rolling stone: a big grey boulder that rolls toward the player.
void Stone(GameObject& g, float size) {
  GameObject* rock = AddPart(g, "rock", P::Sphere, {0, size / 2, 0}, Vector3(size), Palette::stoneDark);
  AddPart(*rock, "chip", P::Sphere, {0.3f, 0.2f, -0.3f}, Vector3(0.35f), Palette::stoneLight);
  AddTriggerBox(g, "Trap", {0, size / 2, 0}, Vector3(size * 0.9f));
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
}

// Log pile: logs stacked across the road; the first child is the pile's hit zone.
void LogPile(GameObject& g, int layers) {
  GameObject* hit = AddMarker(g, "hitZone", {0, 0.6f * layers, 0});
  AddTriggerBox(*hit, "Trap", {0, 0, 0}, {7, 1.2f * layers, 1.6f});
  for (int row = 0; row < layers; ++row)
    for (int i = 0; i < layers - row; ++i) {
      const float x = (i - (layers - row - 1) / 2.0f) * 2.3f;
      AddPart(g, "log", P::Cylinder, {x, 0.55f + row * 1.0f, 0}, {1.1f, 2.2f, 1.1f}, Palette::wood, {0, 0, 90});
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
}

// Explosive: a red TNT crate with a lit fuse.
void ThuocNo(GameObject& g) {
  AddPart(g, "crate", P::Cube, {0, 0.75f, 0}, Vector3(1.5f), Palette::red);
  AddPart(g, "band", P::Cube, {0, 0.75f, 0}, {1.55f, 0.4f, 1.55f}, Palette::yellow);
  AddPart(g, "fuse", P::Cylinder, {0, 1.65f, 0}, {0.08f, 0.3f, 0.08f}, Palette::black);
  AddGlowPart(g, "spark", P::Sphere, {0, 1.85f, 0}, Vector3(0.18f), Palette::yellow, Color{1, 0.8f, 0.2f, 1});
  AddTriggerBox(g, "Trap", {0, 0.75f, 0}, Vector3(1.5f));
}

// Sand storm: a tan funnel, the crocodile boss raises it; kept first in the list.
void SandStorm(GameObject& g) {
  GameObject* funnel = AddMarker(g, "funnel", {0, 0, 0});
  for (int i = 0; i < 4; ++i)
    AddPart(*funnel, "ring", P::Cylinder, {0, 0.3f + 0.35f * i, 0}, {0.4f + 0.3f * i, 0.3f, 0.4f + 0.3f * i}, i % 2 ? Palette::sand : Palette::sandDark);
  AddTriggerBox(g, "Trap", {0, 0.75f, 0}, {1.4f, 1.5f, 1.4f});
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
      {"Trap_SandStom", SandStorm, {0, 0, 0}, {0, 0, 0}},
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
    Template t{e.name, [build = e.build](GameObject& g) {
                 build(g);
                 g.AddComponent<Trap>();
               }};
    t.localPosition = e.position;
    t.localRotation = Quat::Euler(e.euler);
    out.push_back(&scene.templates.Add(std::move(t)));
  }
  return out;
}

}  // namespace fl
