// Particle emission and simulation.
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
uint32_t nextSeed = 0x2545F491u;
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// Seeds follow creation order, so a run from a given seed replays the same effects.
ParticleSystem::ParticleSystem() : random_(nextSeed += 0x9E3779B9u) {}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnAttached() { gameObject->scene().System<ParticleSystems>().all.push_back(this); }

// The scene's list holds plain pointers, so the system must leave it before it is destroyed; the
// others keep their attach order.
void ParticleSystem::OnBeforeDestroy() {
  auto& v = gameObject->scene().System<ParticleSystems>().all;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void ParticleSystem::OnEnable() {
  // A pooled effect handed out again starts clean.
  if (playOnAwake) {
    // Play leaves living particles alone, so leftovers from the previous use have to be cleared
    // here.
    Clear();
    Play();
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
  // Sorted once (a pooled effect plays again and again), and room made for the
  // most particles once, so a playing system never allocates.
  auto byTime = [](const Burst& a, const Burst& b) { return a.time < b.time; };
  // Simulate walks the bursts with a single forward index, which works only in time order. The
  // stable sort keeps bursts of equal time in the order they were listed.
  if (!std::is_sorted(bursts.begin(), bursts.end(), byTime)) std::stable_sort(bursts.begin(), bursts.end(), byTime);
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap new particles are dropped, not queued, and none alive is replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 offset, dir;
  if (shape == Shape::Cone) {
    // A direction within the cone, uniform over its cap; the start point on the base disc.
    const float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps of cosine cover equal areas of a sphere, so the cosine is drawn, not the angle.
    // At 60 degrees cosMax is 0.5, and a draw of 0.5 gives 0.75, about 41 degrees.
    const float cosT = Mathf::LerpUnclamped(1.0f, cosMax, random_.Value());
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
    dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    // The square root spreads starts evenly over the disc: a quarter of the draws fall within half
    // the radius, which holds a quarter of the area. Sharing phi with the direction makes
    // particles lean outward from where they start.
    const float r = shapeRadius * std::sqrt(random_.Value());
    offset = {r * std::cos(phi), r * std::sin(phi), 0};
  } else {
    Vector3 v = random_.InsideUnitSphere();
    // A vector this short has no dependable direction to normalize, so up stands in.
    if (glm::length(v) < 1e-4f) v = Vec3::up;
    dir = Vec3::Normalize(v);
    offset = v * shapeRadius;
  }
  Particle p;
  p.position = transform->TransformPoint(offset);
  p.velocity = transform->TransformDirection(dir) * random_.Range(startSpeed.min, startSpeed.max);
  // Age is divided by lifetime in ColorOf and SizeOf, so it must stay above zero.
  p.lifetime = std::max(1e-3f, random_.Range(startLifetime.min, startLifetime.max));
  p.startSize = random_.Range(startSize.min, startSize.max);
  p.startColor = Mix(startColorA, startColorB, random_.Value());
  p.spin = random_.Range(-360.0f, 360.0f);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Particles alive age and move first; those emitted below start this frame.
  const float fall = 9.81f * gravityModifier * dt;
  // Held at zero because strong drag over a long frame would reverse the motion: drag 20 over 0.1
  // s would give -1.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  // Survivors are packed toward the front in order; w never passes i, so no unread particle is
  // overwritten.
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= fall;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (!emitting_) return;
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    // A step stops at the cycle's end, so a long frame can span several cycles: 0.25 s with a
    // looping duration of 0.1 runs as 0.1, 0.1 and 0.05.
    const float step = std::min(remaining, std::max(0.0f, duration - time_));
    time_ += step;
    remaining -= step;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) Emit(bursts[nextBurst_++].count);
    // The fraction carries over so low rates still emit: 30 per second over 0.05 s owes 1.5,
    // emitting one now and keeping 0.5.
    rateCarry_ += rateOverTime * step;
    const int owed = static_cast<int>(rateCarry_);
    rateCarry_ -= owed;
    Emit(owed);
    if (time_ >= duration) {
      // A zero duration uses up no time, so looping on it would never leave this loop; it ends
      // emission instead.
      if (loop && duration > 0) {
        time_ = 0;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = Mathf::Clamp01(p.age / p.lifetime);
  return Times(p.startColor, Mix(colorOverLifetimeStart, colorOverLifetimeEnd, t));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = Mathf::Clamp01(p.age / p.lifetime);
  // With the default blend from 1 to 0.2, a particle of start size 0.3 halfway through its life
  // measures 0.3 * 0.6 = 0.18.
  return p.startSize * Mathf::LerpUnclamped(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
}

}  // namespace fl
