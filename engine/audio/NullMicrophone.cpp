/*
 * Recording on a machine without capture logs a warning and hands back a null clip.
 */
#include "engine/audio/NullMicrophone.hpp"

#include "engine/base/Log.hpp"

namespace engine {

std::shared_ptr<AudioClip> NullMicrophone::Start(const std::string& device, bool, int, int) {
  Log::Warning("[Microphone] there is no microphone '" + device + "'");
  return nullptr;
}

}  // namespace engine
