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

// Punch impact: a small, fast white-yellow star that is gone in a blink.
void Hit(GameObject& g) {
  auto& ps = Burst(g, 14);
  ps.shape = Shape::Sphere;
  ps.shapeRadius = 0.05f;
  ps.startSpeed = {5, 9};
  ps.startLifetime = {0.15f, 0.3f};
  ps.startSize = {0.25f, 0.45f};
  ps.startColorA = Palette::white;
  ps.startColorB = Palette::yellow;
  ps.drag = 4;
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
  e.smoke = Register(scene, "Effect_Smoke", Smoke);
  e.stone = Register(scene, "Effect_DaVo", Stone);
  e.fireworks = Register(scene, "Effect_PhaoHoa", Fireworks);
  e.key = Register(scene, "Effect_Key", Key);
  return e;
}

}  // namespace fl
