/*
 * Plays keyframed values onto an object and its descendants. AddTrack stores a path, keys in time
 * order and a setter; Apply then finds each track's target, evaluates the keys at the given time
 * and hands the number to the setter. The clip keeps no playing position, so the caller supplies
 * the time, and looping is up to it as well.
 */
#include "engine/render/AnimationClip.hpp"

#include <algorithm>

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

// Sets one axis of one of a transform's vectors, keeping the other two.
template <auto Get, auto Set>
AnimationClip::Setter OneAxis(float Vector3::*axis) {
  // The vector is read afresh at every call, so separate X and Y tracks on one transform build on
  // each other instead of undoing each other.
  return [axis](GameObject& o, float v) {
    Transform* t = o.transform();
    Vector3 value = (t->*Get)();
    value.*axis = v;
    (t->*Set)(value);
  };
}

// Walks one name per level: "Arm/Hand" looks for Arm among the root's children, then for Hand
// among Arm's. The first child of a name is taken with no return to a later twin, and a missing
// name gives null.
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
  // The order is what lets length() read the last key and Evaluate search by halves. A stable sort
  // keeps keys of equal time as given, which makes a jump possible: after values 5 and 9 both at
  // time 1, the track heads for 5 and continues from 9.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back({std::move(path), std::move(keys), std::move(setter)});
  return *this;
}

float AnimationClip::Evaluate(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key later than time. The returns above ensure that it exists and has a key before
  // it. With 10 at time 0 and 20 at time 2, time 0.5 gives 10 + 10 * 0.5 / 2 = 12.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

// Tracks run in the order they were added, so the later of two on the same property wins. A target
// that is not found is skipped and the rest still play.
void AnimationClip::Apply(GameObject& root, float time) const {
  for (const Track& track : tracks_) {
    if (!track.setter || track.keys.empty()) continue;
    GameObject* target = track.path.empty() ? &root : FindDescendant(root, track.path);
    if (target) track.setter(*target, Evaluate(track.keys, time));
  }
}

AnimationClip::Setter AnimationClip::LocalPositionX() {
  return OneAxis<&Transform::localPosition, &Transform::SetLocalPosition>(&Vector3::x);
}
AnimationClip::Setter AnimationClip::LocalPositionY() {
  return OneAxis<&Transform::localPosition, &Transform::SetLocalPosition>(&Vector3::y);
}
AnimationClip::Setter AnimationClip::LocalScaleUniform() {
  return [](GameObject& o, float v) { o.transform()->SetLocalScale({v, v, v}); };
}
AnimationClip::Setter AnimationClip::LocalScaleX() {
  return OneAxis<&Transform::localScale, &Transform::SetLocalScale>(&Vector3::x);
}
AnimationClip::Setter AnimationClip::LocalScaleY() {
  return OneAxis<&Transform::localScale, &Transform::SetLocalScale>(&Vector3::y);
}
AnimationClip::Setter AnimationClip::RotationZ() {
  // The other angles as they were set, not read back normalised.
  return OneAxis<&Transform::rawLocalEulerAngles, &Transform::SetLocalEulerAngles>(&Vector3::z);
}
// Fades whichever of the two renderers the object has, or both, and leaves red, green and blue as
// they are.
AnimationClip::Setter AnimationClip::ColorAlpha() {
  return [](GameObject& o, float v) {
    if (auto* sprite = o.GetComponent<SpriteRenderer>()) sprite->SetColor(sprite->color().WithAlpha(v));
    if (auto* mesh = o.GetComponent<MeshRenderer>(); mesh && mesh->material())
      mesh->material()->SetColor(mesh->material()->color().WithAlpha(v));
  };
}

}  // namespace engine
