/*
 * Drives a particle system by hand in fixed steps of a sixtieth of a second and checks births,
 * deaths, motion, bursts and drawing. The fixture leaves the system stopped at 60 particles a
 * second with a lifetime of one second; a test adjusts the settings, starts it with Play or Emit,
 * and advances it with Run. The engine's own loop never runs, so time passes only through
 * Simulate.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::ParticleSystem;

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    engine::GameObject* object = engine.scene().CreateObject("Sparks");
    particles = object->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    // The flag can be set only once the component exists, so Stop also ends any playing that began
    // while it was being added.
    particles->Stop();
    particles->emissionRate = 60;
    particles->startLifetime = 1.0f;
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest step; plain truncation could lose a frame when the
    // division lands just under a whole number.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) particles->Simulate(kFrame);
  }

  engine::Engine engine;
  ParticleSystem* particles;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlaying) {
  particles->Play();
  Run(0.5f);
  EXPECT_TRUE(particles->isPlaying());
  // 60 a second for half a second is 30, and none has reached its one second yet. One either way
  // allows for rounding in the steps.
  EXPECT_NEAR(static_cast<int>(particles->particleCount()), 30, 1);
}

TEST_F(ParticleSystemTest, AStoppedSystemEmitsNothingMoreButLetsLiveParticlesFinish) {
  particles->Play();
  Run(0.5f);
  particles->Stop();
  const std::size_t alive = particles->particleCount();
  ASSERT_GT(alive, 0u);
  // At the stop the ages run from about 0 to 0.5 s. After 0.6 s more the oldest are past 1 s and
  // gone, the youngest are near 0.6; another 0.5 s ends those too.
  Run(0.6f);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_LT(particles->particleCount(), alive) << "the oldest died and none were born";
  EXPECT_GT(particles->particleCount(), 0u) << "the young ones live on";
  EXPECT_TRUE(particles->isAlive());
  Run(0.5f);
  EXPECT_EQ(particles->particleCount(), 0u);
  EXPECT_FALSE(particles->isAlive());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  particles->startLifetime = 0.5f;
  // Emit works on a stopped system, so these five are the only particles. 27 steps bring them to
  // 0.45 s, six more to 0.55, past their 0.5.
  particles->Emit(5);
  Run(0.45f);
  EXPECT_EQ(particles->particleCount(), 5u);
  Run(0.1f);
  EXPECT_EQ(particles->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesFlyAtTheirSpeedAndKeepTheirStartColour) {
  particles->startSpeed = 2.0f;
  particles->spreadDegrees = 0;
  particles->direction = {0, 1, 0};
  particles->startColor = engine::Color(1, 0.5f, 0, 1);
  particles->Emit(1);
  Run(0.5f);
  ASSERT_EQ(particles->particleCount(), 1u);
  // Speed 2 for 0.5 s is one unit, straight up because the spread is zero.
  EXPECT_NEAR(particles->particles()[0].position.y, 1.0f, 1e-3f);
  EXPECT_NEAR(particles->particles()[0].position.x, 0.0f, 1e-3f);
  EXPECT_EQ(particles->particles()[0].color, particles->startColor);
}

TEST_F(ParticleSystemTest, BurstsLoopWithTheCycleAndTheCapHolds) {
  particles->emissionRate = 0;
  particles->bursts = {{0.0f, 10}};
  particles->duration = 0.5f;
  particles->startLifetime = 5.0f;
  particles->Play();
  // Counted before any step: Play itself fires the burst set at time 0.
  EXPECT_EQ(particles->particleCount(), 10u);
  Run(0.55f);
  EXPECT_EQ(particles->particleCount(), 20u) << "the burst repeats when the cycle starts again";

  particles->maxParticles = 25;
  Run(1.0f);
  // By 1.55 s the cycle has restarted twice more, which would make 40. The cap cuts the first of
  // those bursts to five, and the 5 s lifetime keeps deaths out of the count.
  EXPECT_EQ(particles->particleCount(), 25u);
}

TEST_F(ParticleSystemTest, ClearRemovesLiveParticlesAndStopsDrawing) {
  particles->Emit(3);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  renderer.BuildFrame();
  // Three particles go into the queue as one item. The queue shows the last BuildFrame, hence the
  // second build after Clear.
  EXPECT_EQ(renderer.queue().size(), 1u);
  EXPECT_EQ(renderer.queue().items()[0].blend, engine::BlendMode::Additive);
  particles->Clear();
  renderer.BuildFrame();
  EXPECT_TRUE(renderer.queue().empty());
}

}  // namespace
