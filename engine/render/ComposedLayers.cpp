#include "engine/render/ComposedLayers.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/PixmanCompositor.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// A member seen from the group moves by less than this (output pixels) when
// only the group moved: what float rounding leaves of a motion undone.
constexpr double kStillWithin = 0.02;
// A composed picture larger than this a side is not worth its memory.
constexpr int kLargestSide = 4096;

// x' = a x + b y + tx, y' = c x + d y + ty, in doubles so that undoing one
// placement and applying another leaves no visible drift.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Of(const GroupPlacement& p) {
    return {p.xAxis.x, p.yAxis.x, p.xAxis.y, p.yAxis.y, p.origin.x, p.origin.y};
  }
  std::optional<Affine> Inverse() const {
    const double det = a * d - b * c;
    if (!(std::abs(det) > 1e-12)) return std::nullopt;
    const Affine i{d / det, -b / det, -c / det, a / det, 0, 0};
    return Affine{i.a, i.b, i.c, i.d, -(i.a * tx + i.b * ty), -(i.c * tx + i.d * ty)};
  }
  // This after `first`.
  Affine After(const Affine& first) const {
    return {a * first.a + b * first.c,       a * first.b + b * first.d,       c * first.a + d * first.c,
            c * first.b + d * first.d,       a * first.tx + b * first.ty + tx, c * first.tx + d * first.ty + ty};
  }
  // A group that only moved gives an exact identity here: the quad then
  // stays upright and unscaled to the bit, which the compositor copies 1:1.
  Affine Snapped() const {
    const auto snap = [](double v, double to) { return std::abs(v - to) < 1e-6 ? to : v; };
    return {snap(a, 1), snap(b, 0), snap(c, 0), snap(d, 1), tx, ty};
  }
  Vector2 Apply(double x, double y) const {
    return {static_cast<float>(a * x + b * y + tx), static_cast<float>(c * x + d * y + ty)};
  }
};

// From one place on the output to another: `from` undone, `to` applied.
std::optional<Affine> Between(const GroupPlacement& from, const GroupPlacement& to) {
  const auto undo = Affine::Of(from).Inverse();
  if (!undo) return std::nullopt;
  return Affine::Of(to).After(*undo).Snapped();
}

// What the compositor draws alone: a quad of art blended over in one colour
// whose RGB is white (its own, stricter checks follow while composing).
bool Composable(const ComposedMember& m) {
  static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
  const std::vector<RenderVertex>& v = *m.vertices;
  if (!m.item->texture || m.item->blend != BlendMode::Alpha) return false;
  if (!((v.size() == 4 && m.item->indices == kQuad) || (v.size() == 6 && m.item->indices.empty()))) return false;
  return std::all_of(v.begin(), v.end(), [&v](const RenderVertex& c) {
    return c.color == v[0].color && c.color.r >= 1 && c.color.g >= 1 && c.color.b >= 1;
  });
}

// The whole pixels [left, right) x [top, bottom) a quad touches as the
// compositor draws it: art unturned and unmirrored is snapped to whole
// pixels, any other filtered a pixel past its corners.
// The texture's top-left corner of a quad drawn unturned and unmirrored,
// which the compositor snaps to whole pixels; none for any other quad.
std::optional<Vector2> UprightOrigin(const std::vector<RenderVertex>& v) {
  const RenderVertex *origin = nullptr, *across = nullptr, *down = nullptr;
  for (const RenderVertex& c : v) {
    if (c.uv.x == 0 && c.uv.y == 0) origin = &c;
    if (c.uv.x == 1 && c.uv.y == 0) across = &c;
    if (c.uv.x == 0 && c.uv.y == 1) down = &c;
  }
  if (!origin || !across || !down) return std::nullopt;
  const Vector2 u = across->position - origin->position, w = down->position - origin->position;
  if (!(u.y == 0 && w.x == 0 && u.x > 0 && w.y > 0)) return std::nullopt;
  return origin->position;
}

std::array<int, 4> Reach(const std::vector<RenderVertex>& v) {
  float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
  for (const RenderVertex& c : v) {
    x0 = std::min(x0, c.position.x), y0 = std::min(y0, c.position.y);
    x1 = std::max(x1, c.position.x), y1 = std::max(y1, c.position.y);
  }
  if (const auto origin = UprightOrigin(v)) {
    const int left = static_cast<int>(std::round(origin->x)), top = static_cast<int>(std::round(origin->y));
    return {left, top, left + static_cast<int>(std::lround(x1 - x0)), top + static_cast<int>(std::lround(y1 - y0))};
  }
  return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

}  // namespace

void ComposedLayers::Forget() {
  snapshots_.clear();
  texture_.reset();
  refused_ = false;
}

void ComposedLayers::DrawOneByOne(std::string_view groupName, std::string_view why) {
  if (!warned_) Log::Info("[ComposedLayers] " + std::string(groupName) + ": drawn one by one, " + std::string(why));
  warned_ = true;
  Forget();
}

bool ComposedLayers::StillMatches(const std::vector<ComposedMember>& members, const GroupPlacement& placement) const {
  if ((!texture_ && !refused_) || members.size() != snapshots_.size()) return false;
  const auto back = Between(placement, composedAt_);
  if (!back) return false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const ComposedMember& m = members[i];
    const Snapshot& s = snapshots_[i];
    const Texture* texture = m.item->texture.get();
    if ((texture ? texture->id() : 0) != s.textureId || (texture ? texture->version() : 0) != s.textureVersion ||
        m.item->blend != s.blend || m.invisible != s.invisible || m.item->indices != s.indices ||
        m.vertices->size() != s.vertices.size())
      return false;
    for (std::size_t k = 0; k < s.vertices.size(); ++k) {
      const RenderVertex& now = (*m.vertices)[k];
      const RenderVertex& then = s.vertices[k];
      if (!(now.color == then.color) || now.uv.x != then.uv.x || now.uv.y != then.uv.y) return false;
      const Vector2 seen = back->Apply(now.position.x, now.position.y);
      if (!(std::abs(seen.x - then.position.x) < kStillWithin && std::abs(seen.y - then.position.y) < kStillWithin))
        return false;
    }
  }
  return true;
}

bool ComposedLayers::Compose(const std::vector<ComposedMember>& members, const GroupPlacement& placement,
                             std::string_view groupName) {
  const auto remember = [&] {
    snapshots_.clear();
    for (const ComposedMember& m : members) {
      const Texture* texture = m.item->texture.get();
      snapshots_.push_back({texture ? texture->id() : 0, texture ? texture->version() : 0, m.item->blend, m.invisible,
                            m.item->indices, *m.vertices});
    }
    composedAt_ = placement;
  };
  // Members that cannot be composed are not tried again until they change.
  const auto refuse = [&](const char* why) {
    DrawOneByOne(groupName, why);
    remember();
    refused_ = true;
    return false;
  };
  if (!Affine::Of(placement).Inverse()) return refuse("its placement is squashed flat");
  // The box is the pixels the compositor will touch, no more: a margin of
  // clear texels round opaque art would stop it covering what lies under it.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const ComposedMember& m : members) {
    if (m.invisible) continue;
    if (!Composable(m)) return refuse("a member is tinted, plain colour, added light or not a quad of art");
    const auto box = Reach(*m.vertices);
    left = std::min(left, box[0]), top = std::min(top, box[1]);
    right = std::max(right, box[2]), bottom = std::max(bottom, box[3]);
  }
  // Nothing shows: nothing to draw either way.
  if (right <= left || bottom <= top) {
    texture_.reset();
    remember();
    refused_ = true;
    return false;
  }
  if (right - left > kLargestSide || bottom - top > kLargestSide) return refuse("it is too large to keep as one picture");
  const int width = right - left, height = bottom - top;

  std::vector<std::uint32_t> premultiplied(static_cast<std::size_t>(width) * height, 0);
  const PixelTarget target{premultiplied.data(), width, height, width * 4, true};
  // Its own compositor: the members' premultiplied copies go with it, not
  // kept beside the picture made from them.
  PixmanCompositor compositor;
  std::vector<RenderVertex> shifted;
  for (const ComposedMember& m : members) {
    if (m.invisible) continue;
    shifted = *m.vertices;
    // Snapped where the output would snap it: rounding half away from zero
    // would land a corner at -67.5 one pixel off once moved into the buffer.
    Vector2 by{static_cast<float>(-left), static_cast<float>(-top)};
    if (const auto origin = UprightOrigin(shifted))
      by += Vector2{std::round(origin->x), std::round(origin->y)} - *origin;
    for (RenderVertex& v : shifted) v.position += by;
    if (!compositor.Draw(*m.item->texture, shifted, m.item->indices, BlendMode::Alpha, std::nullopt, target))
      return refuse("a member is not a whole picture on a parallelogram");
    // Its scaled copy goes before the next member's is made: a new look
    // composing its stack beside the old one's pictures sets the peak.
    compositor.Forget(m.item->texture->id());
  }

  // Kept as composed: the software path draws premultiplied art from its own pixels.
  if (texture_ && texture_->width() == width && texture_->height() == height)
    texture_->ReplacePixels(std::move(premultiplied), PixelFormat::PremultipliedArgb);
  else
    texture_ = std::make_shared<Texture>(width, height, std::move(premultiplied), PixelFormat::PremultipliedArgb,
                                         std::string(groupName) + "-composed");
  remember();
  refused_ = false;
  left_ = left, top_ = top, width_ = width, height_ = height;
  ++compositions_;
  return true;
}

std::optional<RenderItem> ComposedLayers::Draw(const std::vector<ComposedMember>& members,
                                               const GroupPlacement& placement, std::string_view groupName) {
  // One picture showing is already one draw: a copy of it would only cost memory.
  if (std::count_if(members.begin(), members.end(), [](const ComposedMember& m) { return !m.invisible; }) < 2) {
    Forget();
    return std::nullopt;
  }
  if (StillMatches(members, placement)) {
    if (refused_) return std::nullopt;
  } else if (!Compose(members, placement, groupName)) {
    return std::nullopt;
  }
  const auto to = Between(composedAt_, placement);
  if (!to) return std::nullopt;
  const double l = left_, t = top_, r = left_ + width_, b = top_ + height_;
  RenderItem item;
  item.texture = texture_;
  item.blend = BlendMode::Alpha;
  const Color white = Color::White();
  item.vertices = {{to->Apply(l, t), white, {0, 0}},
                   {to->Apply(r, t), white, {1, 0}},
                   {to->Apply(r, b), white, {1, 1}},
                   {to->Apply(l, b), white, {0, 1}}};
  item.indices = {0, 1, 2, 0, 2, 3};
  return item;
}

}  // namespace engine
