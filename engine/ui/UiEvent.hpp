#pragma once
#include <cstddef>
#include <utility>

#include "engine/base/Signal.hpp"
#include "engine/scene/Ref.hpp"  // the weak handle behind Connect(owner, &T::Method)

namespace engine {

// A widget's event (a click, a value change): a Signal under the names the
// widgets' listeners use. Listeners run in the order they were added; one
// added or removed inside a call does not disturb the call in progress.
template <typename... Args>
class UiEvent : public Signal<Args...> {
 public:
  using Listener = typename Signal<Args...>::Handler;
  using Id = typename Signal<Args...>::Connection;

  Id AddListener(Listener listener) { return this->Connect(std::move(listener)); }
  void RemoveListener(Id id) { this->Disconnect(id); }
  void RemoveAllListeners() { this->DisconnectAll(); }
  std::size_t listenerCount() const { return this->Count(); }
  void Invoke(Args... args) { this->Emit(args...); }
};

}  // namespace engine
