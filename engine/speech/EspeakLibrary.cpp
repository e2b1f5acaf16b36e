#include "engine/speech/EspeakLibrary.hpp"

#include <dlfcn.h>

#include <memory>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

template <typename Function>
bool Bind(void* handle, const char* name, Function& into, std::string* error) {
  into = reinterpret_cast<Function>(dlsym(handle, name));
  if (!into && error) error->assign("it has no ").append(name);
  return into != nullptr;
}

}  // namespace

std::unique_ptr<const EspeakLibrary> EspeakLibrary::Open(const std::string& file, std::string* error) {
  // Kept open for the life of the process: espeak-ng has no way to be
  // unloaded cleanly once initialised, and its functions stay in use.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = dlerror();
    return nullptr;
  }
  auto library = std::make_unique<EspeakLibrary>();
  const bool bound = Bind(handle, "espeak_Initialize", library->Initialize, error) &&
                     Bind(handle, "espeak_ListVoices", library->ListVoices, error) &&
                     Bind(handle, "espeak_SetVoiceByProperties", library->SetVoiceByProperties, error) &&
                     Bind(handle, "espeak_SetParameter", library->SetParameter, error) &&
                     Bind(handle, "espeak_SetSynthCallback", library->SetSynthCallback, error) &&
                     Bind(handle, "espeak_Synth", library->Synth, error);
  if (!bound) {
    dlclose(handle);
    return nullptr;
  }
  return library;
}

const EspeakLibrary* EspeakLibrary::Shared() {
  // Never freed: a worker may still speak while the process exits.
  static const EspeakLibrary* const shared = [] {
    std::string error;
    std::unique_ptr<const EspeakLibrary> opened = Open(kFile, &error);
    if (!opened) {
      std::string line = "[EspeakSynthesizer] cannot load ";
      line.append(kFile).append(" (").append(error).append("); answers are not spoken");
      Log::Warning(line);
    }
    return opened.release();
  }();
  return shared;
}

}  // namespace engine
