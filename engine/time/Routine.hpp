#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Child };
  Kind kind = Kind::None;
  double seconds = 0;  // for the two timed waits, measured from the suspension
  std::coroutine_handle<> child;
};

// A resumable routine (a C++20 coroutine). Start it on a component with
// Component::StartRoutine; inside, co_await Seconds(s), RealSeconds(s),
// NextFrame(), EndOfFrame() or another Routine (which runs to its end first).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler, which destroys it.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child: the parent goes on when it ends.
  bool await_ready() const noexcept { return !handle_; }
  template <typename P>
  void await_suspend(std::coroutine_handle<P> parent) noexcept {
    parent.promise().wait = {RoutineWait::Kind::Child, 0, Release()};
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `s` seconds of scaled time; always at least until a later frame.
inline detail::WaitAwaiter Seconds(double s) { return {{RoutineWait::Kind::ScaledSeconds, s, {}}}; }
// Waits `s` seconds of unscaled time; always at least until a later frame.
inline detail::WaitAwaiter RealSeconds(double s) { return {{RoutineWait::Kind::RealSeconds, s, {}}}; }
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Waits until the end of this frame, after rendering.
inline detail::WaitAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}}}; }

}  // namespace engine
