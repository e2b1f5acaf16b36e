#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/RenderQueue.hpp"

namespace engine {

// Where a group stands on the output this frame: the output pixel of its
// local origin and the pixels one local unit along its x and y axes spans.
struct GroupPlacement {
  Vector2 origin;
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
};

// One member's draw as the renderer hands it to the backend: output pixels,
// the item's colour already in each vertex.
struct ComposedMember {
  const RenderItem* item = nullptr;
  const std::vector<RenderVertex>* vertices = nullptr;
  bool invisible = false;
};

// A stack of draws that keep their places among themselves, composed once
// into one premultiplied picture and from then on drawn as one quad that
// follows the group. What decides the picture is each member's art (id and
// version), blend, colours, texture corners and its corners seen from the
// group; the group's own motion (moved, turned, scaled) only moves the quad.
// Composing draws the members through the same compositor the software
// target uses, into a transparent buffer: "over" is associative, so the
// picture drawn over a background gives the members' own pixels there.
class ComposedLayers {
 public:
  // The members' one draw this frame (output pixels, straight "over"), or
  // none when they are drawn one by one: fewer than two show, a member the
  // compositor cannot draw alone (tinted, added light, a plain colour, not a
  // quad), or a group squashed flat.
  std::optional<RenderItem> Draw(const std::vector<ComposedMember>& members, const GroupPlacement& placement,
                                 std::string_view groupName);

  // The members are drawn one by one this frame, for `why`: said once, and
  // the picture let go.
  void DrawOneByOne(std::string_view groupName, std::string_view why);

  // Times the members were composed afresh since start.
  std::uint64_t compositions() const { return compositions_; }
  // Lets the picture go; the next draw composes again.
  void Forget();

 private:
  // A member as last composed; positions in output pixels at that time.
  struct Snapshot {
    std::uint64_t textureId = 0;
    std::uint64_t textureVersion = 0;
    BlendMode blend = BlendMode::Alpha;
    bool invisible = false;
    std::vector<int> indices;
    std::vector<RenderVertex> vertices;
  };
  bool StillMatches(const std::vector<ComposedMember>& members, const GroupPlacement& placement) const;
  bool Compose(const std::vector<ComposedMember>& members, const GroupPlacement& placement, std::string_view groupName);

  std::vector<Snapshot> snapshots_;
  GroupPlacement composedAt_;
  // The composed picture's whole-pixel box on the output when it was made.
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TexturePtr texture_;
  std::uint64_t compositions_ = 0;
  bool refused_ = false;  // the members last seen could not be composed
  bool warned_ = false;
};

}  // namespace engine
