#pragma once
// Simple particle bursts and streams: sparkles, bubbles, flames, the win burst.
// Particles live in world space, move with gravity, and fade from startColor to endColor.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class ParticleSystem : public ComponentOf<ParticleSystem, Drawable> {
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& o);

  // Set-up.
  Sprite sprite;                 // none: plain squares
  float duration = 1.f;          // seconds of emission per cycle
  bool loop = false;
  bool playOnAwake = true;
  int burstCount = 10;           // particles released when a cycle starts
  float rateOverTime = 0.f;      // particles per second while emitting
  float startLifetime = 0.6f;
  float startSpeedMin = 1.f, startSpeedMax = 3.f;
  float angleMin = 0.f, angleMax = 360.f;  // launch direction range, degrees from +x
  float startSize = 0.15f;       // world units
  float endSize = 0.05f;
  float spawnRadius = 0.f;
  float gravityModifier = 0.f;   // times the world's 9.81 downwards
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  int maxParticles = 200;

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return emitting || !particles.empty(); }
  bool isEmitting() const { return emitting; }
  int particleCount() const { return static_cast<int>(particles.size()); }

  void Awake() override;
  void Update() override;
  void Draw(const DrawContext& ctx) override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0, life = 1;
  };
  float Random01();
  std::vector<Particle> particles;
  bool emitting = false;
  float cycleTime = 0;
  float emitDebt = 0;
  uint32_t seed;
};

}  // namespace tavlo
