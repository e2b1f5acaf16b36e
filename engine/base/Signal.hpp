#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers are called on a copy of the list, so a handler
// may connect or disconnect (itself or others) while the signal is emitted;
// a handler disconnected during an emission is not called later in it.
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Connection = std::uint64_t;

  Connection Connect(Handler handler) {
    const Connection id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  void Disconnect(Connection id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }

  void Emit(Args... args) {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
      if (!IsConnected(entry.id)) continue;
      entry.handler(args...);
    }
  }

  bool IsConnected(Connection id) const {
    for (const auto& e : handlers_)
      if (e.id == id) return true;
    return false;
  }
  std::size_t Count() const { return handlers_.size(); }

 private:
  struct Entry {
    Connection id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Connection lastId_ = 0;
};

}  // namespace engine
