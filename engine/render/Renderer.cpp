#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ComposedGroup.hpp"
#include "engine/render/QuadShape.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderComponent.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

constexpr float kDefaultOrthographicSize = 6.4f;
constexpr Color kLetterboxBars = Color::Black();

class Fnv {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof(T));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 1469598103934665603ull;
};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The whole pixels a clip lets through, as the backend rounds it.
Rect Snap(const Rect& r) {
  const float x0 = std::floor(r.x), y0 = std::floor(r.y);
  return {x0, y0, std::ceil(r.xMax()) - x0, std::ceil(r.yMax()) - y0};
}

float Area(const Rect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

// `area` less `hole`: up to four boxes, the rows above and below the hole
// and the parts beside it.
std::vector<Rect> Outside(const Rect& area, const Rect& hole) {
  const Rect cut = Intersect(area, hole);
  if (Area(cut) == 0) return {area};
  std::vector<Rect> parts;
  const auto add = [&parts](const Rect& r) {
    if (Area(r) > 0) parts.push_back(r);
  };
  add({area.x, area.y, area.width, cut.y - area.y});
  add({area.x, cut.yMax(), area.width, area.yMax() - cut.yMax()});
  add({area.x, cut.y, cut.x - area.x, cut.height});
  add({cut.xMax(), cut.y, area.xMax() - cut.xMax(), cut.height});
  return parts;
}

// One picture on one quad: its draw costs by the pixels it covers, so
// drawing it in parts around a hole costs less, where a draw of many parts
// or plain-colour triangles costs as much again for each part.
bool OnePicture(const RenderItem& item, const std::vector<RenderVertex>& vertices) {
  return item.texture && QuadCorners(item, vertices).has_value();
}

// The nearest active, enabled group over a component's object, itself included.
ComposedGroup* GroupAround(const Component& component) {
  for (const GameObject* o = component.gameObject(); o; o = o->parent())
    for (ComposedGroup* group : o->GetComponents<ComposedGroup>())
      if (group->isActiveAndEnabled()) return group;
  return nullptr;
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine), textures_([&engine] { return &engine.resources(); }), text_(std::make_unique<TextRenderer>()) {}

Renderer::~Renderer() = default;

void Renderer::SetOutputSize(PixelSize output) {
  output.width = std::max(output.width, 1);
  output.height = std::max(output.height, 1);
  if (output == output_ && viewport_.width > 0) return;
  output_ = output;
  viewport_ = {0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
  if (letterboxAspect_ > 0) {
    const float outputAspect = static_cast<float>(output.width) / output.height;
    if (outputAspect > letterboxAspect_) {
      viewport_.width = std::round(output.height * letterboxAspect_);
      viewport_.x = std::floor((output.width - viewport_.width) * 0.5f);
    } else {
      viewport_.height = std::round(output.width / letterboxAspect_);
      viewport_.y = std::floor((output.height - viewport_.height) * 0.5f);
    }
  }
  screen_ = {static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
  textures_.FitBudgetToScreen(screen_);
  dirty_ = true;
}

void Renderer::SetLetterboxAspect(float widthOverHeight) {
  letterboxAspect_ = std::max(widthOverHeight, 0.0f);
  const PixelSize output = output_;
  output_ = {};
  SetOutputSize(output);
}

Camera* Renderer::camera() const {
  if (building_) return frameCamera_.get();
  if (Camera* chosen = camera_.get(); chosen && chosen->isActiveAndEnabled()) return chosen;
  for (Camera* candidate : engine_.scene().FindObjectsOfType<Camera>())
    if (candidate->isActiveAndEnabled()) return candidate;
  return nullptr;
}

void Renderer::SetCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }

Vector2 Renderer::WorldToScreen(const Vector3& world) const {
  if (Camera* cam = camera()) return cam->WorldToScreenPoint(world, screen_);
  return Camera::Project(world, {0, 0, -10}, kDefaultOrthographicSize, screen_);
}

Vector3 Renderer::ScreenToWorld(const Vector2& screen) const {
  if (Camera* cam = camera()) return cam->ScreenToWorldPoint(screen, screen_);
  const float ppu = PixelsPerUnit();
  return {(screen.x - screen_.width * 0.5f) / ppu, -(screen.y - screen_.height * 0.5f) / ppu, 0};
}

Vector3 Renderer::ProjectMeshPoint(const Vector3& world, const Vector3& pivot) const {
  if (Camera* cam = camera()) return cam->ProjectMeshPoint(world, pivot, screen_);
  const Vector2 s = Camera::Project(world, {0, 0, -10}, kDefaultOrthographicSize, screen_);
  return {s.x, s.y, world.z + 10};
}

Vector3 Renderer::ProjectFromEye(const Vector3& world) const {
  if (Camera* cam = camera()) return cam->ProjectFromEye(world, screen_);
  return ProjectMeshPoint(world, world);
}

float Renderer::PixelsPerUnit() const {
  if (Camera* cam = camera()) return cam->PixelsPerUnit(screen_);
  return screen_.height / (2.0f * kDefaultOrthographicSize);
}

Color Renderer::clearColor() const {
  if (Camera* cam = camera()) return cam->backgroundColor();
  return Color::Bytes(20, 22, 38);
}

void Renderer::Submit(RenderItem item) { queue_.Submit(std::move(item)); }

void Renderer::BuildFrame() {
  queue_.Clear();
  frameCamera_ = Ref<Camera>(camera());
  building_ = true;
  for (RenderComponent* component : engine_.scene().FindObjectsOfType<RenderComponent>()) {
    if (!component->isActiveAndEnabled()) continue;
    queue_.SetGroup(composeGroups_ ? GroupAround(*component) : nullptr);
    component->Collect(*this);
  }
  queue_.SetGroup(nullptr);
  collectWorld.Emit(*this);
  collectScreen.Emit(*this);
  building_ = false;
  sizedArt_.EndFrame();
  Prepare();
}

std::uint64_t Renderer::FrameHash() const {
  Fnv hash;
  hash.Add(viewport_);
  hash.Add(output_);
  hash.Add(clearColor());
  return hash.value();
}

void Renderer::Prepare() {
  const bool letterboxed = viewport_.width < output_.width || viewport_.height < output_.height;
  Camera* cam = camera();
  const Vector3 eye = cam ? cam->transform()->position() : Vector3{0, 0, -10};
  const float size = cam ? cam->orthographicSize() : kDefaultOrthographicSize;
  const Vector2 offset{viewport_.x, viewport_.y};
  const Rect output{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)};
  prepared_.clear();
  drawn_.clear();
  composed_.clear();
  const auto prepare = [&](const RenderItem& item, bool projectFromWorld) {
    if (item.vertices.empty()) return;
    Prepared p{&item, item.vertices, std::nullopt};
    for (RenderVertex& v : p.vertices) {
      if (projectFromWorld) v.position = Camera::Project({v.position.x, v.position.y, 0}, eye, size, screen_);
      v.position += offset;
      v.color = Color(v.color.r * item.color.r, v.color.g * item.color.g, v.color.b * item.color.b, v.color.a * item.color.a);
    }
    if (item.clip) p.clip = Rect(item.clip->x + offset.x, item.clip->y + offset.y, item.clip->width, item.clip->height);
    else if (letterboxed) p.clip = viewport_;
    // Blended at no alpha anywhere it changes no pixel: a faded-out picture
    // costs nothing, not a full blend of its area each frame.
    p.invisible = item.blend != BlendMode::Opaque &&
                  std::all_of(p.vertices.begin(), p.vertices.end(), [](const RenderVertex& v) { return !(v.color.a > 0); });
    prepared_.push_back(std::move(p));
  };
  for (const RenderItem* item : queue_.WorldPass()) prepare(*item, !item->projected);
  const std::size_t worldItems = prepared_.size();
  for (const RenderItem* item : queue_.ScreenPass()) prepare(*item, false);
  // Art first shown by this frame is made here, all of it at once, before
  // the groups compose from it and the backend reads it.
  frameTextures_.clear();
  for (const Prepared& p : prepared_)
    if (p.item->texture && !p.item->texture->ready()) frameTextures_.push_back(p.item->texture.get());
  Texture::MakeReady(frameTextures_);
  if (composeGroups_) ComposeGroups(worldItems, eye, size, offset);

  for (const Prepared& p : prepared_) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const RenderVertex& v : p.vertices) {
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    // Whole pixels with a margin: edges are rounded and filtered art reaches
    // a pixel past its corners.
    constexpr float kMargin = 2;
    Rect bounds{std::floor(x0) - kMargin, std::floor(y0) - kMargin, 0, 0};
    bounds.width = std::ceil(x1) + kMargin - bounds.x;
    bounds.height = std::ceil(y1) + kMargin - bounds.y;
    bounds = Intersect(bounds, p.clip ? Intersect(output, Snap(*p.clip)) : output);
    if (p.invisible) bounds = {};
    drawn_.push_back({ItemHash(p, std::nullopt), bounds});
  }
  fingerprint_ = Fingerprint();
}

std::uint64_t Renderer::ItemHash(const Prepared& p, const std::optional<PixelPlacement>& placed) const {
  const RenderItem& item = *p.item;
  Fnv hash;
  hash.Add(item.blend);
  const std::uint64_t textureId = item.texture ? item.texture->id() : 0;
  const std::uint64_t textureVersion = item.texture ? item.texture->version() : 0;
  hash.Add(textureId);
  hash.Add(textureVersion);
  hash.Add(p.clip.has_value());
  if (p.clip) hash.Add(*p.clip);
  if (placed) {
    // Where it lands decides its pixels, not its corners to a fraction of a pixel.
    hash.Add(placed->width), hash.Add(placed->height), hash.Add(placed->left), hash.Add(placed->top);
    hash.Add(placed->tint);
    hash.Add(placed->pixels);
    return hash.value();
  }
  hash.Add(p.vertices.size());
  hash.Add(p.vertices.data(), p.vertices.size() * sizeof(RenderVertex));
  hash.Add(item.indices.size());
  if (!item.indices.empty()) hash.Add(item.indices.data(), item.indices.size() * sizeof(int));
  return hash.value();
}

std::uint64_t Renderer::Fingerprint() const {
  Fnv frame;
  frame.Add(FrameHash());
  for (const DrawnItem& d : drawn_) frame.Add(d.hash);
  return frame.value();
}

void Renderer::PlaceOnPixels(const RenderBackend& backend) {
  // A picture drawn twice in a frame may be scaled to two sizes, one after
  // the other: where either lands depends on the order, not on it alone.
  seenTextures_.clear();
  for (const Prepared& p : prepared_)
    if (p.item->texture && !p.invisible) seenTextures_.push_back(p.item->texture->id());
  std::sort(seenTextures_.begin(), seenTextures_.end());
  const auto drawnTwice = [this](std::uint64_t id) {
    const auto [first, last] = std::equal_range(seenTextures_.begin(), seenTextures_.end(), id);
    return last - first > 1;
  };
  for (std::size_t i = 0; i < prepared_.size(); ++i) {
    const Prepared& p = prepared_[i];
    if (!p.item->texture || p.invisible || drawnTwice(p.item->texture->id())) continue;
    const std::optional<PixelPlacement> placed =
        backend.Placement(*p.item->texture, p.vertices, p.item->indices, p.item->blend, p.clip);
    if (!placed) continue;
    drawn_[i].hash = ItemHash(p, placed);
    drawn_[i].bounds = placed->pixels;
  }
  fingerprint_ = Fingerprint();
}

void Renderer::ComposeGroups(std::size_t worldItems, const Vector3& eye, float orthographicSize, const Vector2& offset) {
  std::vector<Prepared> kept;
  kept.reserve(prepared_.size());
  std::vector<ComposedMember> members;
  for (std::size_t i = 0; i < prepared_.size();) {
    ComposedGroup* group = i < worldItems ? prepared_[i].item->group : nullptr;
    if (!group) {
      kept.push_back(std::move(prepared_[i++]));
      continue;
    }
    std::size_t end = i;
    bool sameClip = true;
    while (end < worldItems && prepared_[end].item->group == group) {
      sameClip = sameClip && prepared_[end].clip == prepared_[i].clip;
      ++end;
    }
    // Another item sorted between members would land above or below all of them.
    const bool together = std::none_of(prepared_.begin() + static_cast<std::ptrdiff_t>(end),
                                       prepared_.begin() + static_cast<std::ptrdiff_t>(worldItems),
                                       [group](const Prepared& p) { return p.item->group == group; });
    std::optional<RenderItem> one;
    if (!together || !sameClip) {
      group->layers().DrawOneByOne(group->gameObject()->name(), !together ? "something else is drawn between its members"
                                                                          : "its members are clipped apart");
    } else {
      members.clear();
      for (std::size_t k = i; k < end; ++k)
        members.push_back({prepared_[k].item, &prepared_[k].vertices, prepared_[k].invisible});
      // The group's axes as the camera shows them, in output pixels.
      const Transform* t = group->transform();
      const auto at = [&](const Vector3& local) {
        const Vector3 w = t->TransformPoint(local);
        return Camera::Project({w.x, w.y, 0}, eye, orthographicSize, screen_) + offset;
      };
      const Vector2 origin = at({0, 0, 0});
      one = group->layers().Draw(members, {origin, at({1, 0, 0}) - origin, at({0, 1, 0}) - origin},
                                 group->gameObject()->name());
    }
    if (one) {
      // Members share one clip, which the backend applies to the one draw.
      const std::optional<Rect> clip = prepared_[i].clip;
      composed_.push_back(std::move(*one));
      kept.push_back({&composed_.back(), composed_.back().vertices, clip});
    } else {
      for (std::size_t k = i; k < end; ++k) kept.push_back(std::move(prepared_[k]));
    }
    i = end;
  }
  prepared_ = std::move(kept);
}

void Renderer::FillDamage(RenderBackend& backend, const Rect& area) {
  const auto fill = [&backend](const Rect& r, const Color& c) {
    if (r.width <= 0 || r.height <= 0) return;
    const float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    backend.DrawTriangles(nullptr, {{{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x1, y1}, c, {}}, {{x0, y1}, c, {}}},
                          {0, 1, 2, 0, 2, 3}, BlendMode::Opaque);
  };
  const bool letterboxed = viewport_.width < output_.width || viewport_.height < output_.height;
  backend.SetClip(area);
  if (letterboxed) fill(area, kLetterboxBars);
  fill(letterboxed ? Intersect(area, viewport_) : area, clearColor());
}

void Renderer::Flush(RenderBackend& backend, const std::vector<Rect>& damage) {
  const Rect output{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)};
  const bool whole = damage.size() == 1 && damage[0] == output;
  lastDamage_ = damage;
  lastDraws_ = 0;
  if (whole) {
    const bool letterboxed = viewport_.width < output_.width || viewport_.height < output_.height;
    backend.SetClip(std::nullopt);
    backend.Clear(letterboxed ? kLetterboxBars : clearColor());
    if (letterboxed) FillDamage(backend, viewport_);
    for (const Prepared& p : prepared_) {
      if (p.invisible) continue;
      backend.SetClip(p.clip);
      backend.DrawTriangles(p.item->texture.get(), p.vertices, p.item->indices, p.item->blend);
      ++lastDraws_;
    }
    backend.SetClip(std::nullopt);
    return;
  }
  // An item's opaque middle is the same in every area: found once, when first needed.
  middles_.assign(prepared_.size(), std::nullopt);
  const auto middleOf = [this, &output](std::size_t i) -> const std::optional<Rect>& {
    if (!middles_[i]) {
      const Prepared& p = prepared_[i];
      middles_[i] = opaqueCover_.OpaqueMiddle(*p.item, p.vertices, p.clip, output);
    }
    return *middles_[i];
  };
  for (const Rect& area : damage) {
    // What lies under the last opaque cover of the area (a full-screen
    // background) would be painted over: start there.
    std::size_t first = prepared_.size();
    while (first > 0) {
      const Prepared& p = prepared_[first - 1];
      const Rect visible = Intersect(drawn_[first - 1].bounds, area);
      if (visible == area && opaqueCover_.Covers(*p.item, p.vertices, p.clip, area, output)) break;
      --first;
    }
    const bool fill = first == 0;
    if (!fill) --first;
    // What lies under the opaque middle of a later item (the body of a ball
    // over the background) is painted over too: each picture is drawn
    // around the largest such middle above it, and the clear colour around
    // the largest of all.
    hidden_.assign(prepared_.size(), Rect{});
    Rect largest;
    for (std::size_t i = prepared_.size(); i-- > first;) {
      hidden_[i] = largest;
      const Prepared& p = prepared_[i];
      // The cover the area starts from has only the clear colour under it, which it already hides.
      if ((i == first && !fill) || p.invisible || Area(Intersect(drawn_[i].bounds, area)) == 0) continue;
      if (const std::optional<Rect>& middle = middleOf(i)) {
        const Rect within = Intersect(*middle, area);
        if (Area(within) > Area(largest)) largest = within;
      }
    }
    if (fill)
      for (const Rect& part : Outside(area, largest)) FillDamage(backend, part);
    for (std::size_t i = first; i < prepared_.size(); ++i) {
      const Rect visible = Intersect(drawn_[i].bounds, area);
      if (visible.width <= 0 || visible.height <= 0) continue;
      const Prepared& p = prepared_[i];
      if (p.invisible) continue;
      bool drawn = false;
      for (const Rect& part : Outside(area, OnePicture(*p.item, p.vertices) ? hidden_[i] : Rect{})) {
        if (Area(Intersect(visible, part)) == 0) continue;
        backend.SetClip(p.clip ? Intersect(*p.clip, part) : part);
        backend.DrawTriangles(p.item->texture.get(), p.vertices, p.item->indices, p.item->blend);
        drawn = true;
      }
      lastDraws_ += drawn ? 1 : 0;
    }
  }
  backend.SetClip(std::nullopt);
  opaqueCover_.EndFrame();
}

void Renderer::DrawFrame(RenderBackend& backend, bool present) {
  SetOutputSize(backend.outputSize());
  // A target that keeps its pixels is a software one, where one composed
  // draw saves blending each member; a GPU blends them for free.
  composeGroups_ = backend.keepsFrame();
  BuildFrame();
  const Rect output{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)};
  Flush(backend, {output});
  // Over the frame DrawIfChanged kept there: its next frame there is drawn whole.
  if (&backend == keptOn_) damage_.Forget();
  if (present) backend.Present();
  ++framesDrawn_;
}

bool Renderer::DrawIfChanged(RenderBackend& backend) {
  SetOutputSize(backend.outputSize());
  composeGroups_ = backend.keepsFrame();
  BuildFrame();
  PlaceOnPixels(backend);
  if (!FrameChanged()) return false;
  const Rect output{0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)};
  if (dirty_ || !backend.keepsFrame() || &backend != keptOn_) damage_.Forget();
  keptOn_ = &backend;
  // Only what changed is asked where it reaches: the art of a still item is never scanned.
  for (std::size_t i = 0; i < drawn_.size(); ++i)
    if (damage_.Differs(i, drawn_[i]) && !prepared_[i].invisible)
      drawn_[i].reach = artRows_.Reach(*prepared_[i].item, prepared_[i].vertices, drawn_[i].bounds);
  artRows_.EndFrame();
  std::vector<Rect> damage = damage_.Compare(drawn_, FrameHash(), output);
  Flush(backend, damage);
  backend.Present();
  ++framesDrawn_;
  lastFingerprint_ = fingerprint_;
  dirty_ = false;
  return true;
}

}  // namespace engine
