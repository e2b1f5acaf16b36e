#include "engine/speech/EspeakSynthesizer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/speech/EspeakLibrary.hpp"
#include "engine/speech/SpeakableText.hpp"

namespace engine {
namespace {

// How much sound each callback brings: the first piece can play once it is
// made, so a short one starts speech sooner; much shorter only adds calls.
constexpr int kBufferMilliseconds = 20;

std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

// Under LibraryLock: the library, opened and started, or null (logged once).
const EspeakLibrary* EnsureInitialized() {
  static int rate = -1;
  const EspeakLibrary* library = EspeakLibrary::Shared();
  if (!library) return nullptr;
  if (rate == -1) {
    // Don't let a missing data folder end the process; report it instead.
    rate = library->Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMilliseconds, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) Log::Warning("[EspeakSynthesizer] espeak-ng cannot start; answers are not spoken");
  }
  return rate > 0 ? library : nullptr;
}

struct Collector {
  const SpeechSynthesizer::SampleSink* sink;
  const std::atomic<bool>* cancel;
  std::vector<float> piece;
};

int OnSamples(short* samples, int count, espeak_EVENT* events) {
  auto* collector = static_cast<Collector*>(events ? events->user_data : nullptr);
  if (!collector) return 0;
  if (collector->cancel->load(std::memory_order_relaxed)) return 1;  // abort
  if (!samples || count <= 0) return 0;  // none now, or the end
  collector->piece.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) collector->piece[static_cast<std::size_t>(i)] = samples[i] / 32768.0f;
  (*collector->sink)(collector->piece.data(), collector->piece.size());
  return 0;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool Known(const EspeakLibrary& library, const std::string& name) {
  espeak_VOICE query{};
  query.languages = name.c_str();
  const espeak_VOICE** voices = library.ListVoices(&query);
  for (int i = 0; voices && voices[i]; ++i) {
    // languages is a list of (priority byte, name, NUL), ended by a zero byte.
    for (const char* p = voices[i]->languages; p && *p; p += std::strlen(p + 1) + 2)
      if (Lower(p + 1) == name) return true;
  }
  return false;
}

// Under LibraryLock. Listing the voices reads every voice file, so each
// locale is looked up once per run.
std::string VoiceNameFor(const EspeakLibrary& library, const std::string& locale) {
  static std::map<std::string, std::string> chosen;
  if (const auto found = chosen.find(locale); found != chosen.end()) return found->second;
  std::string name = "en";
  const std::string tag = Lower(locale);
  const std::string language = tag.substr(0, tag.find_first_of("-_"));
  if (!tag.empty() && Known(library, tag))
    name = tag;
  else if (!language.empty() && Known(library, language))
    name = language;
  chosen.emplace(locale, name);
  return name;
}

// Under LibraryLock. Loading a voice costs milliseconds; keep the one loaded
// while the locale stays the same.
bool UseVoice(const EspeakLibrary& library, const std::string& name) {
  static std::string loaded;
  if (name == loaded) return true;
  espeak_VOICE wanted{};
  wanted.languages = name.c_str();
  if (library.SetVoiceByProperties(&wanted) != EE_OK) {
    loaded.clear();
    return false;
  }
  loaded = name;
  return true;
}

}  // namespace

std::string EspeakSynthesizer::VoiceFor(const std::string& locale) {
  std::lock_guard<std::mutex> guard(LibraryLock());
  const EspeakLibrary* library = EnsureInitialized();
  return library ? VoiceNameFor(*library, locale) : "en";
}

void EspeakSynthesizer::Prepare(const Voice& voice) {
  std::lock_guard<std::mutex> guard(LibraryLock());
  if (const EspeakLibrary* library = EnsureInitialized()) UseVoice(*library, VoiceNameFor(*library, voice.locale));
}

void EspeakSynthesizer::Stream(const std::string& text, const Voice& voice, const std::atomic<bool>& cancel,
                               const SampleSink& sink) {
  const std::string speakable = SpeakableText::From(text);
  if (speakable.empty()) return;
  std::lock_guard<std::mutex> guard(LibraryLock());
  const EspeakLibrary* library = EnsureInitialized();
  if (!library) return;
  const std::string name = VoiceNameFor(*library, voice.locale);
  if (!UseVoice(*library, name)) {
    Log::Warning("[EspeakSynthesizer] no voice '" + name + "'");
    return;
  }
  const float pitch = std::isfinite(voice.pitch) ? voice.pitch : 1.0f;
  const float rate = std::isfinite(voice.rate) ? voice.rate : 1.0f;
  library->SetParameter(espeakPITCH, std::clamp(static_cast<int>(std::lround(50 * pitch)), 0, 100), 0);
  library->SetParameter(espeakRATE, std::clamp(static_cast<int>(std::lround(175 * rate)), 80, 450), 0);
  library->SetSynthCallback(&OnSamples);
  Collector collector{&sink, &cancel, {}};
  // UTF-8 plain text: no SSML, no phoneme input, nothing in the text is markup.
  const espeak_ERROR result =
      library->Synth(speakable.c_str(), speakable.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &collector);
  if (result != EE_OK) Log::Warning("[EspeakSynthesizer] synthesis failed");
}

}  // namespace engine
