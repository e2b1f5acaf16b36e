#pragma once
#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "app/view/IPoolable.hpp"

namespace app {

// Free objects kept for reuse, handed out oldest first. At most `Max` are
// kept; one given back beyond that is only reset. T is a handle (pointer,
// weak reference): one that reads as none is never handed out again.
template <typename T>
class Pool {
 public:
  Pool(int initialCapacity, int max) : max_(max) { (void)initialCapacity; }
  virtual ~Pool() = default;

  int Max() const { return max_; }
  int Peak() const { return peak_; }
  int FreeCount() const { return static_cast<int>(free_.size()); }

  T Obtain() {
    while (!free_.empty()) {
      T object = std::move(free_.front());
      free_.pop_front();
      // A kept object that was destroyed meanwhile is dropped, not handed out.
      if (!IsNone(object)) return object;
    }
    return NewObject();
  }

  void Free(T poolObject) {
    if (IsNone(poolObject)) throw std::invalid_argument("object cannot be null.");
    if (FreeCount() < max_) {
      free_.push_back(poolObject);
      peak_ = std::max(peak_, FreeCount());
    }
    Reset(poolObject);
  }

 protected:
  virtual T NewObject() = 0;

  virtual void Reset(T& poolObject) {
    if constexpr (requires { poolObject.get(); }) {
      if (auto* poolable = dynamic_cast<IPoolable*>(poolObject.get())) poolable->Reset();
    } else if constexpr (std::is_pointer_v<T>) {
      if (auto* poolable = dynamic_cast<IPoolable*>(poolObject)) poolable->Reset();
    } else if constexpr (std::is_base_of_v<IPoolable, T>) {
      poolObject.Reset();
    }
  }

 private:
  static bool IsNone(const T& object) {
    if constexpr (requires { static_cast<bool>(object); }) {
      return !static_cast<bool>(object);
    } else {
      return false;
    }
  }

  std::deque<T> free_;
  int max_;
  int peak_ = 0;
};

}  // namespace app
