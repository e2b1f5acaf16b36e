#pragma once
#include <memory>

#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenControls.hpp"

namespace engine {

class TweenManager;

// A weak handle to a sequence: a timeline of tweens, intervals and callbacks
// built before it starts (at the first tween step after it was made).
// Tweens put into it leave the manager's own list and are driven by it.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  // After everything so far.
  Sequence& Append(const Tween& tween);
  // At the start of the last thing added.
  Sequence& Join(const Tween& tween);
  // At `at` seconds from the sequence's start.
  Sequence& Insert(double at, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  // Shifts everything so far later.
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(double at, Callback callback);

  operator Tween() const { return Tween(core_); }

 private:
  friend class TweenManager;
  explicit Sequence(std::weak_ptr<TweenCore> core) : TweenControls(std::move(core)) {}
  std::shared_ptr<SequenceCore> sequence() const;
};

}  // namespace engine
