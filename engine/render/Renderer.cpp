#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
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
    if (component->isActiveAndEnabled()) component->Collect(*this);
  }
  collectWorld.Emit(*this);
  collectScreen.Emit(*this);
  building_ = false;
  sizedArt_.EndFrame();
}

std::uint64_t Renderer::Fingerprint() const {
  Fnv hash;
  hash.Add(viewport_);
  hash.Add(clearColor());
  for (const RenderItem& item : queue_.items()) {
    hash.Add(item.space);
    hash.Add(item.key);
    hash.Add(item.projected);
    hash.Add(item.blend);
    hash.Add(item.color);
    const std::uint64_t textureId = item.texture ? item.texture->id() : 0;
    const std::uint64_t textureVersion = item.texture ? item.texture->version() : 0;
    hash.Add(textureId);
    hash.Add(textureVersion);
    hash.Add(item.clip.has_value());
    if (item.clip) hash.Add(*item.clip);
    hash.Add(item.vertices.size());
    if (!item.vertices.empty()) hash.Add(item.vertices.data(), item.vertices.size() * sizeof(RenderVertex));
    hash.Add(item.indices.size());
    if (!item.indices.empty()) hash.Add(item.indices.data(), item.indices.size() * sizeof(int));
  }
  return hash.value();
}

void Renderer::Flush(RenderBackend& backend) {
  SetOutputSize(backend.outputSize());
  const bool letterboxed = viewport_.width < output_.width || viewport_.height < output_.height;
  backend.SetClip(std::nullopt);
  backend.Clear(letterboxed ? kLetterboxBars : clearColor());
  if (letterboxed) {
    const Color c = clearColor();
    const float x0 = viewport_.x, y0 = viewport_.y, x1 = viewport_.xMax(), y1 = viewport_.yMax();
    backend.DrawTriangles(nullptr, {{{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x1, y1}, c, {}}, {{x0, y1}, c, {}}},
                          {0, 1, 2, 0, 2, 3}, BlendMode::Opaque);
  }

  Camera* cam = camera();
  const Vector3 eye = cam ? cam->transform()->position() : Vector3{0, 0, -10};
  const float size = cam ? cam->orthographicSize() : kDefaultOrthographicSize;
  const Vector2 offset{viewport_.x, viewport_.y};
  std::vector<RenderVertex> scratch;
  const auto draw = [&](const RenderItem& item, bool projectFromWorld) {
    if (item.vertices.empty()) return;
    scratch = item.vertices;
    for (RenderVertex& v : scratch) {
      if (projectFromWorld) v.position = Camera::Project({v.position.x, v.position.y, 0}, eye, size, screen_);
      v.position += offset;
      v.color = Color(v.color.r * item.color.r, v.color.g * item.color.g, v.color.b * item.color.b, v.color.a * item.color.a);
    }
    std::optional<Rect> clip;
    if (item.clip) clip = Rect(item.clip->x + offset.x, item.clip->y + offset.y, item.clip->width, item.clip->height);
    else if (letterboxed) clip = viewport_;
    backend.SetClip(clip);
    backend.DrawTriangles(item.texture.get(), scratch, item.indices, item.blend);
  };
  for (const RenderItem* item : queue_.WorldPass()) draw(*item, !item->projected);
  for (const RenderItem* item : queue_.ScreenPass()) draw(*item, false);
  backend.SetClip(std::nullopt);
}

void Renderer::DrawFrame(RenderBackend& backend, bool present) {
  SetOutputSize(backend.outputSize());
  BuildFrame();
  Flush(backend);
  if (present) backend.Present();
  ++framesDrawn_;
}

bool Renderer::DrawIfChanged(RenderBackend& backend) {
  SetOutputSize(backend.outputSize());
  BuildFrame();
  const std::uint64_t fingerprint = Fingerprint();
  if (!dirty_ && lastFingerprint_ == fingerprint) return false;
  Flush(backend);
  backend.Present();
  ++framesDrawn_;
  lastFingerprint_ = fingerprint;
  dirty_ = false;
  return true;
}

}  // namespace engine
