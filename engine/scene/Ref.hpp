#pragma once
#include <type_traits>

#include "engine/scene/Object.hpp"

namespace engine {

// A weak reference: reads as none once its target is destroyed. Use it for
// anything kept across frames that another part of the app can destroy.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    Object* object = Object::Resolve(handle_);
    // The handle was made from a T, and a slot's generation is never reused,
    // so a live object behind it is that same T.
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  Handle handle() const { return handle_; }
  void reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

 private:
  Handle handle_;
};

template <typename T>
Ref(T*) -> Ref<T>;

// What a Signal keeps of an object it calls into (Signal::Connect(owner, &T::Method)).
template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
Ref<T> WeakHandleOf(T* owner) {
  return Ref<T>(owner);
}

}  // namespace engine
