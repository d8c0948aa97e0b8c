// Effect templates (see EffectTemplates.h). Every effect is over within its one
// second on screen: the pool takes it back then, and a replay from the pool starts
// fresh because each system plays whenever its object becomes active.
#include "content/level/EffectTemplates.h"

#include "content/level/LevelShapes.h"
#include "platform/anim/ParticleSystem.h"

namespace fl {

namespace {

using Mode = ParticleSystem::RenderMode;
using Shape = ParticleSystem::Shape;

ParticleSystem& Burst(GameObject& g, int count, float delay = 0) {
  auto* ps = g.AddComponent<ParticleSystem>();
  ps->duration = 1.0f;
  ps->loop = false;
  ps->playOnAwake = true;
  ps->bursts = {{delay, count}};
  ps->maxParticles = count * 2;
  return *ps;
}

// Explosion: a hot orange-yellow ball of chunky cubes thrown outward, fading to soot.
void Boom(GameObject& g) {
  auto& ps = Burst(g, 40);
  ps.shape = Shape::Sphere;
  ps.shapeRadius = 0.3f;
  ps.startSpeed = {6, 12};
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSize = {0.6f, 1.2f};
  ps.startColorA = Palette::yellow;
  ps.startColorB = Palette::orange;
  ps.colorOverLifetimeEnd = Color{0.25f, 0.2f, 0.2f, 0};
  ps.drag = 2.5f;  // a burst that stops short reads as a blast, not a fountain
  ps.renderMode = Mode::Cube;
}

// Punch impact: a fast white-yellow star of sparks round a bright core, gone in a
// blink. Sized for a punch landing 60 to 120 ahead, where a unit is a few pixels.
void Hit(GameObject& g) {
  auto& ps = Burst(g, 16);
  ps.shape = Shape::Sphere;
  ps.shapeRadius = 0.2f;
  ps.startSpeed = {10, 18};
  ps.startLifetime = {0.15f, 0.3f};
  ps.startSize = {0.9f, 1.7f};
  ps.startColorA = Palette::white;
  ps.startColorB = Palette::yellow;
  ps.sizeOverLifetimeEnd = 0.3f;  // sparks shrink as they fly
  ps.drag = 4;
  GameObject* core = AddMarker(g, "core", {0, 0, 0});
  auto& flash = Burst(*core, 1);
  flash.shapeRadius = 0;
  flash.startSpeed = {0, 0};
  flash.startLifetime = {0.1f, 0.1f};
  flash.startSize = {4.5f, 4.5f};
  flash.startColorA = flash.startColorB = Palette::white;
  flash.colorOverLifetimeEnd = Color{1, 0.9f, 0.5f, 0};
}

// A whiff: a few pale puffs of air where a punch gave out, drifting and
// spreading as they fade.
void Whiff(GameObject& g) {
  auto& ps = Burst(g, 10);
  ps.shape = Shape::Sphere;
  ps.shapeRadius = 0.6f;
  ps.startSpeed = {2.5f, 5};
  ps.startLifetime = {0.3f, 0.45f};
  ps.startSize = {1.6f, 2.6f};
  ps.startColorA = Color{1, 1, 1, 0.75f};
  ps.startColorB = Color::Hex(0xd6ecff, 0.75f);
  ps.colorOverLifetimeEnd = Color{1, 1, 1, 0};
  ps.sizeOverLifetimeEnd = 1.8f;
  ps.drag = 3;
}

// Smoke: soft grey puffs that rise slowly and grow as they fade.
void Smoke(GameObject& g) {
  auto& ps = Burst(g, 18);
  ps.shape = Shape::Cone;
  ps.shapeAngle = 35;
  ps.shapeRadius = 0.4f;
  ps.startSpeed = {1, 2.5f};
  ps.startLifetime = {0.6f, 0.95f};
  ps.startSize = {0.8f, 1.4f};
  ps.startColorA = Color::Hex(0xd8d8d8);
  ps.startColorB = Color::Hex(0x9a9a9a);
  ps.sizeOverLifetimeEnd = 2.0f;
  ps.gravityModifier = -0.05f;  // drifts upward
}

// Breaking stone: grey chunks that fly out and fall back under gravity.
void Stone(GameObject& g) {
  auto& ps = Burst(g, 24);
  ps.shape = Shape::Sphere;
  ps.shapeRadius = 0.4f;
  ps.startSpeed = {4, 8};
  ps.startLifetime = {0.7f, 1.0f};
  ps.startSize = {0.3f, 0.7f};
  ps.startColorA = Palette::stoneLight;
  ps.startColorB = Palette::stoneDark;
  ps.colorOverLifetimeEnd = Color{1, 1, 1, 1};
  ps.sizeOverLifetimeEnd = 0.8f;
  ps.gravityModifier = 1.5f;
  ps.renderMode = Mode::Cube;
}

// Fireworks: three bursts of mixed colours thrown up over the finish, one after another.
void Fireworks(GameObject& g) {
  const Color pairs[3][2] = {{Palette::neonPink, Palette::yellow}, {Palette::neonCyan, Palette::white}, {Palette::orange, Palette::purple}};
  const Vector3 spots[3] = {{-6, 12, 0}, {6, 14, 2}, {0, 17, -2}};
  for (int i = 0; i < 3; ++i) {
    GameObject* shell = AddMarker(g, "shell", spots[i]);
    auto& ps = Burst(*shell, 45, 0.2f * i);
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.2f;
    ps.startSpeed = {7, 11};
    ps.startLifetime = {0.5f, 0.75f};
    ps.startSize = {0.3f, 0.5f};
    ps.startColorA = pairs[i][0];
    ps.startColorB = pairs[i][1];
    ps.gravityModifier = 0.4f;
    ps.drag = 1.5f;
  }
}

// Key: a gold key that sparkles; the chest-room reward's look.
void Key(GameObject& g) {
  AddGlowPart(g, "bow", PrimitiveType::Cylinder, {0, 0.9f, 0}, {0.6f, 0.12f, 0.6f}, Palette::gold, Color{0.35f, 0.25f, 0, 1});
  AddPart(g, "shaft", PrimitiveType::Cube, {0, 0.35f, 0}, {0.14f, 0.8f, 0.14f}, Palette::gold);
  AddPart(g, "bit", PrimitiveType::Cube, {0.14f, 0.05f, 0}, {0.2f, 0.14f, 0.14f}, Palette::gold);
  auto& ps = Burst(g, 20);
  ps.shape = Shape::Sphere;
  ps.shapeRadius = 0.6f;
  ps.startSpeed = {0.5f, 1.5f};
  ps.startLifetime = {0.4f, 0.9f};
  ps.startSize = {0.1f, 0.2f};
  ps.startColorA = Palette::gold;
  ps.startColorB = Palette::white;
}

const Template* Register(Scene& scene, const char* name, void (*build)(GameObject&)) {
  return &scene.templates.Add(Template{name, [build](GameObject& g) { build(g); }});
}

}  // namespace

EffectTemplates RegisterEffects(Scene& scene) {
  EffectTemplates e;
  e.boom = Register(scene, "Effect_Boom", Boom);
  e.hit = Register(scene, "Effect_Hit", Hit);
  e.whiff = Register(scene, "Effect_Whiff", Whiff);
  e.smoke = Register(scene, "Effect_Smoke", Smoke);
  e.stone = Register(scene, "Effect_DaVo", Stone);
  e.fireworks = Register(scene, "Effect_PhaoHoa", Fireworks);
  e.key = Register(scene, "Effect_Key", Key);
  return e;
}

}  // namespace fl
