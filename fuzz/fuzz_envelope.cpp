// Setup files come from disk, cloud saves and old builds: any bytes at all.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/SetupFileEnvelope.hpp"
#include "engine/base/Log.hpp"

#if __has_include("engine/storage/JsonUtility.hpp")
#include "engine/storage/JsonUtility.hpp"
#define ORBALIS_FUZZ_HAS_JSON_UTILITY 1
#endif

namespace {

// Shaped like the app's setup objects: a name and a list of entries with lists.
struct SampleEntry {
  std::string name;
  std::vector<std::string> list;

  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("list", list);
  }
};

struct Sample {
  std::string name = "default";
  std::vector<SampleEntry> list = {{"kept", {"a", "b"}}};

  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("list", list);
  }
};

void LoadIntoSample(const std::string& json) {
  (void)nlohmann::json::parse(json, nullptr, false);
#ifdef ORBALIS_FUZZ_HAS_JSON_UTILITY
  Sample sample;
  if (!engine::JsonUtility::FromJsonOverwrite(json, sample)) return;
  // What the app writes back must load to the same object.
  const std::string saved = engine::JsonUtility::ToJson(sample);
  Sample reloaded;
  if (!engine::JsonUtility::FromJsonOverwrite(saved, reloaded)) std::abort();
  if (engine::JsonUtility::ToJson(reloaded) != saved) std::abort();
#endif
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Most mutations change the JSON inside a valid envelope and wrap it again, so
// the JSON loader sees real work instead of bytes the envelope already turned
// away; the rest change the raw bytes, for the envelope's own checks.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  constexpr std::size_t kFraming = 28;  // header, string record, longest length, end record
  std::string error;
  const auto text = seed % 4 != 0 && maxSize > kFraming
                        ? app::SetupFileEnvelope::Decode(std::string_view(reinterpret_cast<char*>(data), size), &error)
                        : std::nullopt;
  if (!text) return LLVMFuzzerMutate(data, size, maxSize);

  const std::size_t room = maxSize - kFraming;
  std::string inner(std::max(room, text->size()), '\0');
  std::memcpy(inner.data(), text->data(), text->size());
  inner.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(inner.data()), std::min(text->size(), room), room));
  const std::string wrapped = app::SetupFileEnvelope::Encode(inner);
  if (wrapped.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, wrapped.data(), wrapped.size());
  return wrapped.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);  // rejected inputs are the normal case here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto text = app::SetupFileEnvelope::Decode(bytes, &error);
  if (text) {
    LoadIntoSample(*text);
    // Bytes need not come back the same (overlong length prefixes are read),
    // but the text must.
    const auto again = app::SetupFileEnvelope::Decode(app::SetupFileEnvelope::Encode(*text));
    if (!again || *again != *text) std::abort();
  } else if (error.empty()) {
    std::abort();  // a rejection must say why
  }
  engine::Log::Clear();  // the log keeps every line; without this a long run grows without bound
  return 0;
}
