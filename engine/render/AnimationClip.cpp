#include "engine/render/AnimationClip.hpp"

#include <algorithm>

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

GameObject* FindDescendant(GameObject& root, const std::string& path) {
  GameObject* current = &root;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    const std::size_t end = path.find('/', start);
    const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    GameObject* next = nullptr;
    for (std::size_t i = 0; i < current->childCount(); ++i) {
      if (current->child(i)->name() == name) {
        next = current->child(i);
        break;
      }
    }
    current = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return current;
}

}  // namespace

float AnimationClip::length() const {
  float length = 0;
  for (const Track& track : tracks_)
    if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
  return length;
}

AnimationClip& AnimationClip::AddTrack(std::string path, std::vector<Keyframe> keys, Setter setter) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back({std::move(path), std::move(keys), std::move(setter)});
  return *this;
}

float AnimationClip::Evaluate(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

void AnimationClip::Apply(GameObject& root, float time) const {
  for (const Track& track : tracks_) {
    if (!track.setter || track.keys.empty()) continue;
    GameObject* target = track.path.empty() ? &root : FindDescendant(root, track.path);
    if (target) track.setter(*target, Evaluate(track.keys, time));
  }
}

AnimationClip::Setter AnimationClip::LocalPositionX() {
  return [](GameObject& o, float v) {
    Vector3 p = o.transform()->localPosition();
    p.x = v;
    o.transform()->SetLocalPosition(p);
  };
}
AnimationClip::Setter AnimationClip::LocalPositionY() {
  return [](GameObject& o, float v) {
    Vector3 p = o.transform()->localPosition();
    p.y = v;
    o.transform()->SetLocalPosition(p);
  };
}
AnimationClip::Setter AnimationClip::LocalScaleUniform() {
  return [](GameObject& o, float v) { o.transform()->SetLocalScale({v, v, v}); };
}
AnimationClip::Setter AnimationClip::LocalScaleX() {
  return [](GameObject& o, float v) {
    Vector3 s = o.transform()->localScale();
    s.x = v;
    o.transform()->SetLocalScale(s);
  };
}
AnimationClip::Setter AnimationClip::LocalScaleY() {
  return [](GameObject& o, float v) {
    Vector3 s = o.transform()->localScale();
    s.y = v;
    o.transform()->SetLocalScale(s);
  };
}
AnimationClip::Setter AnimationClip::RotationZ() {
  return [](GameObject& o, float v) {
    Vector3 e = o.transform()->rawLocalEulerAngles();
    e.z = v;
    o.transform()->SetLocalEulerAngles(e);
  };
}
AnimationClip::Setter AnimationClip::ColorAlpha() {
  return [](GameObject& o, float v) {
    if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->SetColor(sprite->color().WithAlpha(v));
    if (auto* mesh = o.GetComponent<MeshRenderer>(); mesh && mesh->material())
      mesh->material()->SetColor(mesh->material()->color().WithAlpha(v));
  };
}

}  // namespace engine
