#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace engine {

// A timeline of tweens and callbacks, each at a start time, that plays as one
// tween: it loops, eases (linear unless told) and is paused or killed whole.
// Its tweens are driven by it alone.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Each returns false (and logs why) when the sequence has started or the
  // tween cannot be taken over.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Place(duration_, tween, "Append"); }
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Place(lastStart_, tween, "Join"); }
  bool InsertCallback(double at, Callback callback);
  bool AppendCallback(Callback callback) { return InsertCallback(duration_, std::move(callback)); }
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);

  double LoopDuration() const override { return duration_; }
  TargetState targetState() const override;
  bool emptyTimeline() const override { return items_.empty(); }

 protected:
  void Startup() override;
  void Render(int loop, double fraction, bool withCallbacks) override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    Callback callback;
    bool reached = false;  // a callback: fired in this pass over the timeline
  };

  bool Place(double at, const std::shared_ptr<TweenCore>& tween, std::string_view how);
  bool Editable(std::string_view how) const;
  // Moves the play head over the timeline from `cursor_` to `to`.
  void Play(double to, bool withCallbacks);
  // Back to the timeline's start without callbacks, last item first.
  void RewindItems();

  std::vector<Item> items_;
  double duration_ = 0;
  double lastStart_ = 0;  // where Join puts the next tween
  double cursor_ = 0;
  int renderedLoop_ = 0;
};

}  // namespace engine
