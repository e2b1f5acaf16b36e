#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenCore.hpp"
#include "engine/tween/TweenValue.hpp"

namespace engine {

// A tween of one value reached through a getter and a setter: a float, a
// vector or a colour. The start value is read when the tween starts (after
// its delay), unless From() fixed it.
template <typename T>
class ValueTweener final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Math = TweenValue<T>;

  ValueTweener(Getter getter, Setter setter, T end, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration > 0 ? duration : 0) {}

  // Start from a given value instead of the one found when it starts.
  void SetStart(const T& start) {
    start_ = start;
    hasStart_ = true;
  }

  double LoopDuration() const override { return duration_; }

  bool MakeFrom(bool isRelative) override {
    if (started() || !getter_ || targetState() == TargetState::Dead) return false;
    const T current = getter_();
    start_ = isRelative ? Math::Add(current, end_) : end_;
    end_ = current;
    hasStart_ = true;
    relative = false;
    if (setter_) setter_(start_);
    return true;
  }

 protected:
  void Startup() override {
    if (!hasStart_) start_ = getter_ ? getter_() : T{};
    if (relative) end_ = Math::Add(start_, end_);
    relative = false;
  }

  void Render(int loop, double fraction, bool) override {
    T value = Math::Lerp(start_, end_, EasedFraction(loop, fraction));
    if (loopType == LoopType::Incremental && loop > 0)
      value = Math::Add(value, Math::Scale(Math::Sub(end_, start_), loop));
    if (setter_) setter_(value);
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  bool hasStart_ = false;
  double duration_;
};

}  // namespace engine
