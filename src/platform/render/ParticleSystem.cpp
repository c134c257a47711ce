/*
 * Emits, moves and draws short-lived particles held in one vector. Play, Simulate and direct
 * callers all create particles through Emit, which applies the cap and fixes each one's starting
 * state in world space. Simulate first ages and moves the living, then emits, so new particles are
 * not advanced until the next step. Draw changes no particle: it derives colour and size from age
 * / lifetime and sends the whole set as one batch of triangles.
 */
#include "platform/render/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/SpriteCache.h"

namespace {
SDL_Color ToSdl(Color c) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, not 127.
  auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

float ParticleSystem::Random01() {
  // xorshift32: cheap and the same on every platform.
  randomState ^= randomState << 13;
  randomState ^= randomState >> 17;
  randomState ^= randomState << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::ApplyPreset(ParticlePreset preset) {
  // Shared defaults, then each look.
  emissionEnabled = true;
  // These resets matter when presets are switched: without them SMOKE applied after BOOSTER_FLAME
  // would keep its direction of 180.
  burstCount = 0;
  duration = 0.0f;
  emitterRadius = 0.05f;
  lifetimeRandom = 0.3f;
  startSpeedRandom = 0.4f;
  drag = 0.0f;
  stretch = 0.0f;
  direction = 90.0f;
  switch (preset) {
    case ParticlePreset::SMOKE:
      emissionRate = 25.0f;
      lifetime = 1.2f;
      startSpeed = 0.8f;
      spread = 50.0f;
      gravity = {0.0f, 0.6f};  // warm smoke rises
      drag = 1.2f;
      startSize = 0.3f;
      endSize = 1.3f;
      startColor = {0.85f, 0.85f, 0.85f, 0.55f};
      endColor = {0.95f, 0.95f, 0.95f, 0.0f};
      shape = ParticleShape::SOFT_CIRCLE;
      additive = false;
      break;
    case ParticlePreset::SPARKS:
      emissionRate = 40.0f;
      lifetime = 0.45f;
      startSpeed = 6.0f;
      spread = 70.0f;
      gravity = {0.0f, -9.81f};
      startSize = 0.07f;
      endSize = 0.03f;
      startColor = {1.0f, 0.92f, 0.45f, 1.0f};
      endColor = {1.0f, 0.35f, 0.05f, 0.0f};
      shape = ParticleShape::QUAD;
      additive = true;
      stretch = 0.03f;
      break;
    case ParticlePreset::SPLASH:
      emissionRate = 0.0f;
      // The burst is emitted by Play, so applying the preset alone shows nothing.
      burstCount = 30;
      lifetime = 0.9f;
      startSpeed = 4.5f;
      spread = 80.0f;
      gravity = {0.0f, -9.81f};
      startSize = 0.18f;
      endSize = 0.06f;
      startColor = {0.65f, 0.85f, 1.0f, 0.9f};
      endColor = {0.8f, 0.92f, 1.0f, 0.0f};
      shape = ParticleShape::SOFT_CIRCLE;
      additive = false;
      emitterRadius = 0.25f;
      break;
    case ParticlePreset::FIRE:
      emissionRate = 45.0f;
      lifetime = 0.6f;
      startSpeed = 1.2f;
      spread = 25.0f;
      gravity = {0.0f, 1.5f};
      startSize = 0.5f;
      endSize = 0.1f;
      startColor = {1.0f, 0.8f, 0.25f, 0.9f};
      endColor = {0.9f, 0.15f, 0.05f, 0.0f};
      shape = ParticleShape::SOFT_CIRCLE;
      additive = true;
      emitterRadius = 0.15f;
      break;
    case ParticlePreset::BOOSTER_FLAME:
      emissionRate = 90.0f;
      lifetime = 0.25f;
      startSpeed = 5.0f;
      spread = 12.0f;
      direction = 180.0f;  // out of the back of an emitter that faces +x
      gravity = {0.0f, 0.0f};
      startSize = 0.35f;
      endSize = 0.05f;
      startColor = {0.55f, 0.8f, 1.0f, 1.0f};
      endColor = {1.0f, 0.4f, 0.1f, 0.0f};
      shape = ParticleShape::SOFT_CIRCLE;
      additive = true;
      lifetimeRandom = 0.2f;
      startSpeedRandom = 0.2f;
      break;
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
  playing = true;
  playTime = 0.0f;
  emitDebt = 0.0f;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing = false;
  emitDebt = 0.0f;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
  if (count <= 0 || !gameObject()) return;
  // With maxParticles 500 and 490 alive, a request for 30 yields 10; a negative maximum counts as
  // 0.
  count = std::min(count, std::max(0, maxParticles) - ParticleCount());
  if (count <= 0) return;
  Affine2D world = transform()->LocalToWorld();
  Vector2 origin{world.tx, world.ty};
  // The world angle of the emitter's x axis, to which direction is added.
  float emitterAngle = std::atan2(world.b, world.a) * Mathf::RAD2DEG;
  // A mirrored emitter (negative scale) mirrors the direction too.
  float det = world.a * world.d - world.b * world.c;
  // Flipped in x only, the x axis points to 180 degrees; direction 90 becomes -90 and the sum is
  // 90, so up stays up.
  float localDirection = det < 0.0f ? -direction : direction;
  for (int i = 0; i < count; ++i) {
    Particle p;
    // A spread of 30 gives offsets from -15 up to 15 degrees. The order of the Random01 calls in
    // this loop is part of what a seed reproduces, so reordering them changes seeded effects.
    float angle = (emitterAngle + localDirection + (Random01() - 0.5f) * spread) * Mathf::DEG2RAD;
    float speed = startSpeed * (1.0f - Mathf::Clamp01(startSpeedRandom) * Random01());
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The square root spreads starts evenly over the disc's area; a plain random radius would
    // crowd them at the centre.
    float r = emitterRadius * std::sqrt(Random01());
    float a = Random01() * 2.0f * Mathf::PI;
    p.position = origin + Vector2{std::cos(a) * r, std::sin(a) * r};
    // The floor keeps Draw from dividing age by a zero lifetime.
    p.lifetime = std::max(1e-3f, lifetime * (1.0f - Mathf::Clamp01(lifetimeRandom) * Random01()));
    particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Drag 1.2 over 0.1 s keeps 0.88 of the velocity. The floor at 0 stops a long step from
  // reversing it.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  size_t live = 0;
  for (size_t i = 0; i < particles.size(); ++i) {
    Particle p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    // Survivors are packed towards the front in their old order; live never passes i, so no unread
    // particle is overwritten.
    particles[live++] = p;
  }
  particles.resize(live);

  if (!playing) return;
  playTime += dt;
  float emitTime = dt;
  if (duration > 0.0f && playTime >= duration) {
    // Only the part of the step before the end counts: duration 1, playTime going from 0.95 to
    // 1.05, emits for 0.05 s.
    emitTime = std::max(0.0f, dt - (playTime - duration));
    playing = false;
  }
  if (emissionEnabled && emissionRate > 0.0f) {
    // Carries fractions between steps: 25 per second at 0.02 s adds 0.5, so one particle appears
    // every second step. Particles dropped by the cap are not owed later.
    emitDebt += emissionRate * emitTime;
    int n = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(n);
    Emit(n);
  } else {
    emitDebt = 0.0f;  // switching emission back on must not release a pent-up burst
  }
}

void ParticleSystem::Draw(const RenderContext& ctx) {
  if (particles.empty()) return;
  geometry.Begin(ctx.widthPx, ctx.heightPx);
  for (const Particle& p : particles) {
    float t = p.age / p.lifetime;
    Color c = Color::Lerp(startColor, endColor, t);
    if (c.a <= 0.0f) continue;
    SDL_Color col = ToSdl(c);
    float half = Mathf::LerpUnclamped(startSize, endSize, t) * 0.5f * ctx.pixelsPerMetre;
    // Less than half a pixel across, so not worth a quad.
    if (half < 0.25f) continue;
    Vector2 s = ctx.WorldToScreen(p.position);
    // Axis along the velocity (screen y runs down) for stretched quads; else screen-aligned.
    Vector2 along{1, 0};
    float halfLength = half;
    if (shape == ParticleShape::QUAD) {
      float speed = p.velocity.Magnitude();
      if (speed > 1e-4f) along = Vector2{p.velocity.x, -p.velocity.y} / speed;
      // At 6 m/s a stretch of 0.03 adds 0.18 m in all, half at each end.
      halfLength += speed * stretch * 0.5f * ctx.pixelsPerMetre;
    }
    Vector2 side{-along.y, along.x};
    Vector2 u = along * halfLength, v = side * half;
    SDL_Vertex v0{{s.x - u.x - v.x, s.y - u.y - v.y}, col, {0, 0}};
    SDL_Vertex v1{{s.x + u.x - v.x, s.y + u.y - v.y}, col, {1, 0}};
    SDL_Vertex v2{{s.x + u.x + v.x, s.y + u.y + v.y}, col, {1, 1}};
    SDL_Vertex v3{{s.x - u.x + v.x, s.y - u.y + v.y}, col, {0, 1}};
    geometry.AddTriangle(v0, v1, v2);
    geometry.AddTriangle(v0, v2, v3);
  }
  if (geometry.Empty()) return;
  SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_Texture* texture = nullptr;
  if (shape == ParticleShape::SOFT_CIRCLE) {
    texture = SpriteCache::GetSoftCircle(ctx.renderer);
    if (texture) {
      SDL_SetTextureBlendMode(texture, blend);
      // The texture comes from a cache, so a tint left on it would colour these particles; their
      // colour is carried by the vertices.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
  }
  SDL_SetRenderDrawBlendMode(ctx.renderer, blend);
  geometry.Draw(ctx.renderer, texture);
  // DrawAll resets the blend mode only after a whole pass, so later drawing in this one would
  // otherwise inherit additive blending.
  SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
}
