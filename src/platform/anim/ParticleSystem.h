// Short effects: a burst or a stream of particles from a cone or a sphere, with
// start speed, size and colour ranges, gravity, colour and size over life. It
// simulates in its Update (headless too, so tests and the simulator see the same
// particles); the window's renderer only draws them, as camera-facing squares or
// small cubes. Particles live in world space: moving the emitter leaves them behind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace fl {

struct MinMax {
  float min = 1, max = 1;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float a, float b) : min(a), max(b) {}
};

struct Particle {
  Vector3 position{0, 0, 0};   // world units
  Vector3 velocity{0, 0, 0};   // units per second
  float age = 0;               // seconds lived
  float lifetime = 1;          // seconds it lives
  float startSize = 1;         // units
  Color startColor{1, 1, 1, 1};
  float spin = 0;              // degrees, cubes turn by it over life
};

class ParticleSystem : public Behaviour {
 public:
  enum class Shape { Cone, Sphere };
  enum class RenderMode { Billboard, Cube };
  struct Burst {
    float time = 0;            // seconds after Play
    int count = 10;
  };

  float duration = 1.0f;               // seconds of emission per cycle
  bool loop = false;                   // start a new cycle when one ends
  bool playOnAwake = true;             // plays whenever the object becomes active (pooled effects replay)
  MinMax startLifetime{0.5f, 1.0f};    // seconds
  MinMax startSpeed{2.0f, 4.0f};       // units per second, along the shape's direction
  MinMax startSize{0.15f, 0.3f};       // units
  Color startColorA{1, 1, 1, 1};       // each particle's colour is a random blend of A and B
  Color startColorB{1, 1, 1, 1};
  float gravityModifier = 0.0f;        // multiples of 9.81 units/s^2 downwards
  float drag = 0.0f;                   // per second: speed lost in proportion to speed
  float rateOverTime = 0.0f;           // particles per second while emitting
  std::vector<Burst> bursts;           // per cycle
  Shape shape = Shape::Cone;
  float shapeAngle = 25.0f;            // cone: degrees from the emitter's forward (+z)
  float shapeRadius = 0.1f;            // cone base or sphere radius, units
  Color colorOverLifetimeStart{1, 1, 1, 1};  // multiplies the start colour, blended over life
  Color colorOverLifetimeEnd{1, 1, 1, 0};    // (alpha to 0 fades out)
  float sizeOverLifetimeStart = 1.0f;  // multiplies the start size, blended over life
  float sizeOverLifetimeEnd = 0.2f;
  int maxParticles = 200;
  RenderMode renderMode = RenderMode::Billboard;

  ParticleSystem();
  ~ParticleSystem() override;

  void OnEnable() override;
  void Update() override;

  // Starts a fresh cycle (emission from time 0); particles alive stay.
  void Play();
  // Stops emitting; particles alive finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // Advances emission and particles by `dt` seconds (Update calls it with Time::deltaTime).
  void Simulate(float dt);

  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }  // seconds into the current cycle

  // A particle's colour and size now, with the over-life blends applied.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void OnAttached() override;
  void OnBeforeDestroy() override;

 private:
  void EmitOne();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float time_ = 0;            // seconds into the cycle
  float rateCarry_ = 0;       // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  XorShift128 random_;        // its own draws, so effects never shift the game's random sequence
};

// Every particle system of a scene, for the renderer.
class ParticleSystems : public SceneSystem {
 public:
  explicit ParticleSystems(Scene&) {}
  std::vector<ParticleSystem*> all;  // attach order
};

}  // namespace fl
