#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenGeometry.h"

enum class ParticlePreset { SMOKE, SPARKS, SPLASH, FIRE, BOOSTER_FLAME };
enum class ParticleShape { SOFT_CIRCLE, QUAD };

// Simple particle effects (tyre smoke, sparks, splashes, fire, booster flames). Particles live in
// world space: once emitted they no longer follow the emitter. They advance in Update by the
// scaled frame time, so they freeze with timeScale 0, and are drawn in one batch.
class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector2 position;  // world metres
    Vector2 velocity;  // metres per second
    float age = 0;     // seconds since emission
    float lifetime = 1;
  };

  bool playOnAwake = true;
  bool emissionEnabled = true;        // continuous emission on/off; Emit and bursts still work
  float emissionRate = 10.0f;         // particles per second while playing
  int burstCount = 0;                 // particles emitted at once by Play
  float duration = 0.0f;              // seconds of emission after Play; 0 emits until Stop
  int maxParticles = 500;             // emissions beyond this are dropped

  float lifetime = 1.0f;              // seconds
  float lifetimeRandom = 0.2f;        // 0..1: a lifetime may be up to this fraction shorter
  float startSpeed = 1.0f;            // metres per second
  float startSpeedRandom = 0.3f;      // 0..1: a speed may be up to this fraction slower
  float direction = 90.0f;            // degrees in the emitter's frame: 0 along its x axis, 90 along its y axis
  float spread = 30.0f;               // degrees, full width of the cone around direction
  float emitterRadius = 0.0f;         // metres: particles start within this distance of the emitter
  Vector2 gravity{0.0f, 0.0f};        // world acceleration, metres per second squared
  float drag = 0.0f;                  // per second: the fraction of velocity lost each second
  float startSize = 0.3f;             // diameter at birth, metres
  float endSize = 0.3f;               // diameter at death, metres
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  ParticleShape shape = ParticleShape::SOFT_CIRCLE;
  bool additive = false;              // adds light (fire, sparks) instead of covering
  float stretch = 0.0f;               // QUAD: seconds of travel added to the length along the velocity

  // Sets the emission and look of a preset; the play state and sorting stay.
  void ApplyPreset(ParticlePreset preset);

  // Starts emitting (and emits burstCount). Playing again restarts the duration.
  void Play();
  // Stops emitting; live particles finish their lives unless clear.
  void Stop(bool clear = false);
  void Clear();
  // Emits count particles now (capped at maxParticles alive).
  void Emit(int count);
  bool IsPlaying() const { return playing; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  // Advances by dt seconds (Update does this with Time::deltaTime).
  void Simulate(float dt);
  // Restarts the random sequence: the same seed and inputs give the same particles.
  void SetRandomSeed(uint32_t seed) { randomState = seed ? seed : 1u; }

  void Awake() override;
  void Update() override;
  void Draw(const RenderContext& ctx) override;

 private:
  float Random01();
  std::vector<Particle> particles;
  bool playing = false;
  float playTime = 0.0f;
  float emitDebt = 0.0f;
  uint32_t randomState = 0x9E3779B9u;
  ScreenGeometry geometry;
};
