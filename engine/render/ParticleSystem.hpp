#pragma once
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/RenderComponent.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// Sparks, dust and glitter: particles born at the object's position (within
// `shapeRadius`), flying out at `startSpeed` within `spreadDegrees` of
// `direction`, living `startLifetime` seconds and fading out. Particles live in
// world space: moving the emitter does not drag the live ones along, unless
// `followEmitter` is set (positions are then kept from the emitter).
//
// Stop() ends emission but lets live particles finish; Clear() removes them.
class ParticleSystem : public RenderComponent {
 public:
  struct Burst {
    float time = 0;  // seconds after Play
    int count = 0;
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    Color color = Color::White();
  };

  // Settings (the emitter's "main" and "emission" modules).
  Color startColor = Color::White();
  float startLifetime = 1.0f;
  float lifetimeRandomness = 0.0f;  // 0..1 of the lifetime taken off at random
  float startSpeed = 1.0f;
  float speedRandomness = 0.0f;     // 0..1 of the speed taken off at random
  float startSize = 0.1f;
  float endSizeFactor = 1.0f;       // size at death over size at birth
  float emissionRate = 10.0f;       // particles per second while playing
  std::vector<Burst> bursts;
  float duration = 5.0f;            // seconds of one cycle (bursts repeat with it when looping)
  bool looping = true;
  float gravity = 0.0f;             // world units per second², pulling down
  Vector3 direction{0, 1, 0};
  float spreadDegrees = 180.0f;     // half angle around `direction`
  float shapeRadius = 0.0f;
  // How deep into the shape particles are born: 1 anywhere in the disc, 0
  // only on its rim (a ring).
  float radiusThickness = 1.0f;
  // World: positions in world units, seen through the camera. Screen: the
  // object's position is in screen pixels with y up (the world of a
  // screen-space canvas), and particles are drawn over the world, beneath
  // the canvases, each particle as a quad of its own (a texture made at the
  // particles' size in pixels, with endSizeFactor 1, is then copied 1:1).
  RenderSpace space = RenderSpace::World;
  // Live particles move along with the emitter (a glow that stays on what it
  // marks) instead of staying where they were born.
  bool followEmitter = false;
  bool additive = true;
  bool fadeOut = true;
  bool playOnAwake = true;
  int maxParticles = 1000;
  TexturePtr texture;               // none: a soft round dot

  void Play();
  void Stop();
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The live particles, to be changed in place (a recolour of what is already out).
  std::vector<Particle>& particles() { return particles_; }

  // One step of `seconds` (Update calls it with the frame's delta).
  void Simulate(float seconds);

  void Collect(Renderer& renderer) override;

  static TexturePtr SoftDot();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Spawn();
  void EmitBursts(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;          // since Play, within the cycle
  float emitDebt_ = 0;      // fractional particles owed by the rate
};

}  // namespace engine
