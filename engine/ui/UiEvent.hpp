#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A widget's event (a click, a value change). Listeners run in the order they
// were added, on a copy of the list, so adding or removing one inside a call
// never disturbs the call in progress; a listener removed during a call is
// not called later in it.
template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    const auto snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      const bool stillThere =
          std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == entry.id; });
      if (stillThere) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  Id lastId_ = 0;
};

}  // namespace engine
