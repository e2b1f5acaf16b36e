#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers are called on a copy of the list, so a handler
// may connect or disconnect (itself or others) while the signal is emitted;
// a handler disconnected during an emission is not called later in it.
//
// Connect(owner, &Owner::Method) binds to an owner that may die before the
// signal does: only a weak handle to it is kept, and once it is gone the
// handler does nothing. The handle is `WeakHandleOf(owner)`, found beside the
// owner's type (scene objects get theirs from engine/scene/Ref.hpp), so this
// layer needs to know nothing of objects. The bound call may take the
// signal's arguments or none of them; a callable taking `Owner&` first serves
// where the binding carries more than the owner (a key's digit).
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

  template <typename Owner, typename Call>
  Connection Connect(Owner* owner, Call call) {
    static_assert(std::is_invocable_v<Call&, Owner&, Args...> || std::is_invocable_v<Call&, Owner&>,
                  "the bound call takes the owner and either the signal's arguments or none");
    return Connect(Handler([weak = WeakHandleOf(owner), call = std::move(call)](Args... args) {
      Owner* live = weak.get();
      if (!live) return;
      if constexpr (std::is_invocable_v<Call&, Owner&, Args...>)
        std::invoke(call, *live, args...);
      else
        std::invoke(call, *live);
    }));
  }

  void Disconnect(Connection id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void DisconnectAll() { handlers_.clear(); }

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
