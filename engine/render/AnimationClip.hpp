#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Keyframed values over time, played by an Animator. Each track sets one
// float on an object (the animator's own, or a descendant named by a "/"
// path), through a setter, so any property can be animated: position,
// scale, rotation, a colour channel, a material float.
class AnimationClip {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
  };
  using Setter = std::function<void(GameObject& target, float value)>;
  struct Track {
    std::string path;  // "" = the animator's own object
    std::vector<Keyframe> keys;
    Setter setter;
  };

  explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  // The time of the last key of any track.
  float length() const;

  AnimationClip& AddTrack(std::string path, std::vector<Keyframe> keys, Setter setter);

  // Setters for the usual properties of an object.
  static Setter LocalPositionX();
  static Setter LocalPositionY();
  static Setter LocalScaleUniform();
  static Setter LocalScaleX();
  static Setter LocalScaleY();
  static Setter RotationZ();
  // The alpha of the object's SpriteRenderer (and of its mesh's first material).
  static Setter ColorAlpha();

  // Linear between keys; held before the first and after the last.
  static float Evaluate(const std::vector<Keyframe>& keys, float time);
  // Sets every track's value at `time` on `root` and its descendants; a
  // track whose object is missing is skipped.
  void Apply(GameObject& root, float time) const;

  const std::vector<Track>& tracks() const { return tracks_; }

 private:
  std::string name_;
  bool loop_;
  std::vector<Track> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
