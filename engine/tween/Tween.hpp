#pragma once
#include <memory>

#include "engine/tween/TweenControls.hpp"

namespace engine {

class Sequence;
class TweenManager;

// A weak handle to one tween (or to a sequence seen as a tween). Copy it
// freely; a default one is inactive.
class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;

  // Handles of the same tween are equal, also after it has died.
  friend bool operator==(const Tween& a, const Tween& b) {
    return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
  }

 private:
  friend class Sequence;
  friend class TweenManager;
  explicit Tween(std::weak_ptr<TweenCore> core) : TweenControls(std::move(core)) {}
  std::shared_ptr<TweenCore> core() const { return core_.lock(); }
};

}  // namespace engine
