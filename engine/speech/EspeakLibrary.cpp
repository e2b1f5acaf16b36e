#include "engine/speech/EspeakLibrary.hpp"

#include <memory>

#include "engine/base/DynamicLibrary.hpp"

namespace engine {

std::unique_ptr<const EspeakLibrary> EspeakLibrary::Open(const std::string& file, std::string* error) {
  // Kept open for the life of the process: espeak-ng has no way to be
  // unloaded cleanly once initialised, and its functions stay in use.
  return DynamicLibrary::Load<EspeakLibrary>(file, error, [](EspeakLibrary& library, const auto& bind) {
    return bind("espeak_Initialize", library.Initialize) && bind("espeak_ListVoices", library.ListVoices) &&
           bind("espeak_SetVoiceByProperties", library.SetVoiceByProperties) &&
           bind("espeak_SetParameter", library.SetParameter) &&
           bind("espeak_SetSynthCallback", library.SetSynthCallback) && bind("espeak_Synth", library.Synth);
  });
}

const EspeakLibrary* EspeakLibrary::Shared() {
  return DynamicLibrary::OpenForLife<EspeakLibrary>(kFile, "[EspeakSynthesizer]", "answers are not spoken");
}

}  // namespace engine
