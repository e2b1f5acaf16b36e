/*
 * Simulates particles on the CPU and turns them into textured quads for the renderer. Update
 * advances one step: live particles age and move, expired ones go, then bursts and the steady rate
 * add new ones through Emit and Spawn. Collect reads the same list and submits one item for all
 * particles in the world, or one item per particle on the screen. Spawn and Collect share a
 * convention: with followEmitter set, stored positions are offsets from the emitter, and its
 * position is added only when drawing.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Playing again while already playing changes nothing; the cycle does not restart.
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  // Bursts at time 0 go out here, since later steps leave out their start time.
  EmitBursts(-1.0f, 0.0f);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the cap a particle is dropped, not postponed: Emit does not retry it.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Random& random = engine().random();
  Particle p;
  const Vector3 origin = followEmitter ? Vector3{} : transform()->position();
  float spawnAngle = random.Range(0.0f, 360.0f) * kDegToRad;
  // Uniform over the area between the inner edge and the rim.
  const float inner = 1.0f - std::clamp(radiusThickness, 0.0f, 1.0f);
  // The square root evens out the density: with inner 0, a random 0.25 gives half the radius, the
  // circle that holds a quarter of the area.
  const float spawnRadius = shapeRadius * std::sqrt(inner * inner + (1.0f - inner * inner) * random.Value());
  p.position = origin + Vector3(std::cos(spawnAngle), std::sin(spawnAngle), 0) * spawnRadius;
  const float base = std::atan2(direction.y, direction.x);
  const float angle = base + random.Range(-spreadDegrees, spreadDegrees) * kDegToRad;
  const float speed = startSpeed * (1.0f - speedRandomness * random.Value());
  p.velocity = Vector3(std::cos(angle), std::sin(angle), 0) * speed;
  // The floor keeps the lifetime above zero, because Collect divides the age by it.
  p.lifetime = std::max(0.001f, startLifetime * (1.0f - lifetimeRandomness * random.Value()));
  p.size = startSize;
  p.color = startColor;
  p.rotation = random.Range(0.0f, 360.0f);
  particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
  // The start is excluded and the end included, so back-to-back steps fire a burst at their shared
  // boundary once.
  for (const Burst& burst : bursts)
    if (burst.time > from && burst.time <= to) Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Age and move what is alive first, so particles born in this step start fresh.
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Removal comes before emission, so expired particles free their places under maxParticles in
  // the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  const float before = time_;
  time_ += seconds;
  EmitBursts(before, time_);
  if (time_ >= duration) {
    if (looping && duration > 0) {
      // With a duration of 5, reaching 5.2 wraps to 0.2; starting from -1 then includes bursts at
      // time 0 of the new cycle.
      time_ = std::fmod(time_, duration);
      EmitBursts(-1.0f, time_);
    } else {
      playing_ = false;
      return;
    }
  }
  emitDebt_ += emissionRate * seconds;
  // At 10 per second, a 0.25 s step owes 2.5: two are emitted and 0.5 carries over, so the next
  // step emits three.
  const int count = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(count);
  Emit(count);
}

void ParticleSystem::Update() {
  Simulate(static_cast<float>(engine().clock().deltaTime()));
  // An endless emitter is idle motion; a burst dying out wants every frame.
  if (playing_ && looping) engine().clock().MarkIdleMotion();
  else if (!particles_.empty()) engine().clock().MarkBusyMotion();
}

TexturePtr ParticleSystem::SoftDot() {
  static const TexturePtr dot = [] {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture>(kSize, kSize, "particle");
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
        const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Squaring softens the falloff: halfway to the edge, alpha is 0.25.
        texture->SetPixel(x, y, Color(1, 1, 1, a * a));
      }
    }
    return texture;
  }();
  return dot;
}

void ParticleSystem::Collect(Renderer& renderer) {
  if (particles_.empty()) return;
  RenderItem item;
  item.texture = texture ? texture : SoftDot();
  item.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
  item.key = KeyAt(transform()->position().z);
  item.space = space;
  // Screen items are in pixels from the top left; the canvas world has y up.
  const bool flip = space == RenderSpace::Screen;
  const float height = static_cast<float>(renderer.screenSize().height);
  item.vertices.reserve(particles_.size() * 4);
  item.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float half = 0.5f * p.size * (1.0f + (endSizeFactor - 1.0f) * t);
    Color c = p.color;
    if (fadeOut) c.a *= 1.0f - t;
    const int base = static_cast<int>(item.vertices.size());
    const Vector3 at = followEmitter ? p.position + transform()->position() : p.position;
    const float x = at.x, y = flip ? height - at.y : at.y;
    // The texture's top row goes to the particle's top, with y up or down.
    const float top = flip ? y - half : y + half, bottom = flip ? y + half : y - half;
    item.vertices.push_back({{x - half, top}, c, {0, 0}});
    item.vertices.push_back({{x + half, top}, c, {1, 0}});
    item.vertices.push_back({{x + half, bottom}, c, {1, 1}});
    item.vertices.push_back({{x - half, bottom}, c, {0, 1}});
    item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    if (flip) {
      // Over the screen each particle goes alone: one drawn at its texture's
      // own size is then a plain copy, far cheaper in software than triangles.
      renderer.Submit(item);
      // Emptying the lists restarts the indices at 0 for the next particle, and leaves nothing for
      // the final submit to draw twice.
      item.vertices.clear();
      item.indices.clear();
    }
  }
  if (!item.vertices.empty()) renderer.Submit(std::move(item));
}

}  // namespace engine
