#pragma once
#include <array>
#include <vector>
#include <cstring>
#include <functional>

namespace engine {
class GameObject;
}

namespace app {

// A handler that knows who it is: two made for the same receiver and method
// (or the same key) are equal, so whoever added one can remove it again.
template <typename... Args>
class IdentifiedHandler {
 public:
  template <typename R>
  static IdentifiedHandler Of(R* receiver, void (R::*method)(Args...)) {
    IdentifiedHandler h;
    h.key_ = receiver;
    static_assert(sizeof(method) <= sizeof(h.method_));
    std::memcpy(h.method_.data(), &method, sizeof(method));
    h.call_ = [receiver, method](Args... args) { (receiver->*method)(args...); };
    return h;
  }
  static IdentifiedHandler Keyed(const void* key, std::function<void(Args...)> call) {
    IdentifiedHandler h;
    h.key_ = key;
    h.call_ = std::move(call);
    return h;
  }

  bool operator==(const IdentifiedHandler& other) const { return key_ == other.key_ && method_ == other.method_; }
  void operator()(Args... args) const {
    if (call_) call_(args...);
  }

 private:
  const void* key_ = nullptr;  // identity only; never dereferenced
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::function<void(Args...)> call_;
};

using DialogHandler = IdentifiedHandler<engine::GameObject*>;
using ActionHandler = IdentifiedHandler<>;

// Takes out the last occurrence, as removing a listener does everywhere in the app.
template <typename H>
void RemoveLast(std::vector<H>& handlers, const H& handler) {
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    if (*it == handler) {
      handlers.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace app
