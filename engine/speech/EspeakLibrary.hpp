#pragma once
#include <espeak-ng/speak_lib.h>

#include <memory>
#include <string>

namespace engine {

// libespeak-ng, opened the first time speech is wanted instead of when the
// program starts: the library and what it links (an audio layer, a pitch
// changer, the sound server's client) cost every start-up their loading,
// while most runs speak late or never. Opened on the speech worker, a run
// that speaks pays it off the main thread.
class EspeakLibrary {
 public:
  static constexpr const char* kFile = "libespeak-ng.so.1";

  // The process's library, opened on the first call; null (logged once) when
  // it is not installed or lacks a function the synthesizer calls, and the
  // app then stays silent.
  static const EspeakLibrary* Shared();
  // A library by file name, opened afresh; null with why in `error`. For
  // Shared and for tests that check a missing or foreign library is refused.
  static std::unique_ptr<const EspeakLibrary> Open(const std::string& file, std::string* error);

  decltype(&espeak_Initialize) Initialize = nullptr;
  decltype(&espeak_ListVoices) ListVoices = nullptr;
  decltype(&espeak_SetVoiceByProperties) SetVoiceByProperties = nullptr;
  decltype(&espeak_SetParameter) SetParameter = nullptr;
  decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
  decltype(&espeak_Synth) Synth = nullptr;
};

}  // namespace engine
