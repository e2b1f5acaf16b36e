#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/render/Texture.hpp"

namespace engine {

// What one scan of a picture's texels found, kept per picture while its
// version holds. A version is scanned only once it has held a frame: art that
// changes every frame (a composed picture, a text being typed) would be
// scanned for nothing. Art not asked about for kKeepFrames frames is
// forgotten, so what is kept follows what is drawn, and art that leaves the
// redrawn area for a while (a bar a coin passes over now and then) is not
// scanned again on its return.
template <typename Found>
class ArtScans {
 public:
  static constexpr std::uint64_t kKeepFrames = 120;

  // What `scan(texture)` found for this version of the texture, scanning it
  // now if it was first asked on an earlier frame; null on the first frame a
  // version is asked about.
  template <typename Scan>
  const Found* Get(const Texture& texture, Scan&& scan) {
    Entry& entry = art_[texture.id()];
    entry.lastAsked = frame_;
    if (!entry.asked || entry.version != texture.version()) {
      entry = Entry{true, texture.version(), frame_, frame_, std::nullopt};
      return nullptr;
    }
    if (!entry.found) {
      if (entry.firstAsked == frame_) return nullptr;
      entry.found.emplace(std::forward<Scan>(scan)(texture));
    }
    return &*entry.found;
  }

  // Once a frame drawn.
  void EndFrame() {
    ++frame_;
    std::erase_if(art_, [this](const auto& entry) { return frame_ - entry.second.lastAsked > kKeepFrames; });
  }

 private:
  struct Entry {
    bool asked = false;
    std::uint64_t version = 0;
    std::uint64_t firstAsked = 0;  // the frame this version was first asked about
    std::uint64_t lastAsked = 0;
    std::optional<Found> found;
  };
  std::unordered_map<std::uint64_t, Entry> art_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
