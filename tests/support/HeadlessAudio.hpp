#pragma once
#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"
#include "engine/backends/headless/HeadlessAudioOutput.hpp"
#include "engine/core/Engine.hpp"

namespace test {

// The audio a headless run gets: the mix rendered frame by frame, and a
// microphone that scripts feed with a level (or none at all). An engine made
// bare has no audio device, so harnesses install this, as the backend would.
inline engine::AudioSystem& InstallHeadlessAudio(
    engine::Engine& engine, engine::HeadlessAudioMicrophone::Feed feed = engine::HeadlessAudioMicrophone::Feed::Level) {
  return engine.InstallSubsystem(std::make_unique<engine::AudioSystem>(
      engine, std::make_unique<engine::HeadlessAudioOutput>(), std::make_unique<engine::HeadlessAudioMicrophone>(feed)));
}

}  // namespace test
