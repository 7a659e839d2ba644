/*
 * Simulates particles and draws each as a sprite or a filled square. Play starts a cycle with a
 * burst; Update then moves the particles, drops expired ones and, while emitting, adds new ones by
 * rate and at each new cycle. Stop ends only the emission, so existing particles live out their
 * time. Positions are in world space, so particles do not follow the object when it moves.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Colors.h"

namespace tavlo {
namespace {
uint32_t nextSeed = 0x9E3779B9u;
}

ParticleSystem::ParticleSystem() : seed(nextSeed += 0x6D2B79F5u) {}

// Existing particles and emission progress are not copied, and the copy takes a seed of its own.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf<ParticleSystem, Drawable>(o), sprite(o.sprite), duration(o.duration), loop(o.loop),
      playOnAwake(o.playOnAwake), burstCount(o.burstCount), rateOverTime(o.rateOverTime),
      startLifetime(o.startLifetime), startSpeedMin(o.startSpeedMin), startSpeedMax(o.startSpeedMax),
      angleMin(o.angleMin), angleMax(o.angleMax), startSize(o.startSize), endSize(o.endSize),
      spawnRadius(o.spawnRadius), gravityModifier(o.gravityModifier), startColor(o.startColor),
      endColor(o.endColor), maxParticles(o.maxParticles), seed(nextSeed += 0x6D2B79F5u) {}

// Own generator: particles must not shift the game's random sequence.
float ParticleSystem::Random01() {
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  // The low 24 bits over 2^24 give a value from 0 up to but not including 1, and a float holds
  // each one exactly.
  return (seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  emitting = true;
  cycleTime = 0;
  emitDebt = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { emitting = false; }
void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) {
  if (!gameObject()) return;
  const Vector3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    Particle p;
    const float a = (angleMin + (angleMax - angleMin) * Random01()) * Mathf::Deg2Rad;
    const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * Random01();
    // The square root spreads particles evenly over the disc; a plain random radius would crowd
    // the centre, since half the radius covers only a quarter of the area.
    const float r = spawnRadius * std::sqrt(Random01());
    const float ra = Random01() * 2.f * Mathf::PI;
    p.position = {origin.x + r * std::cos(ra), origin.y + r * std::sin(ra)};
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.life = std::max(startLifetime, 1e-3f);
    particles.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  if (dt <= 0) return;
  for (auto& p : particles) {
    p.age += dt;
    p.velocity.y -= 9.81f * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  // Done before emission, so that expired particles free their places under maxParticles.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting) return;
  cycleTime += dt;
  if (rateOverTime > 0) {
    // Fractions carry over between frames: at 10 per second and dt = 0.05 the debt grows by 0.5,
    // giving one particle every second frame.
    emitDebt += rateOverTime * dt;
    const int n = static_cast<int>(emitDebt);
    emitDebt -= n;
    Emit(n);
  }
  if (cycleTime >= duration) {
    if (loop) {
      // Subtracting keeps the overshoot: with duration 1, a cycle ending at 1.02 starts the next
      // at 0.02, so bursts do not drift.
      cycleTime -= duration;
      Emit(burstCount);
    } else {
      emitting = false;
    }
  }
}

void ParticleSystem::Draw(const DrawContext& ctx) {
  for (const auto& p : particles) {
    const float k = std::clamp(p.age / p.life, 0.f, 1.f);
    const Color c = Color::Lerp(startColor, endColor, k);
    const float size = (startSize + (endSize - startSize) * k) * ctx.pixelsPerUnit;
    const SDL_FPoint at = ctx.ToPixel(p.position);
    if (!ctx.Visible(at, size)) continue;
    const SDL_FRect dst{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
    if (sprite)
      ctx.renderer.DrawSprite(*sprite, dst, 0.0, nullptr, SDL_FLIP_NONE, c);
    else
      ctx.renderer.FillRect(dst, c);
  }
}

}  // namespace tavlo
