#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "app/core/Bundle.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"

namespace app::library {

// The process-wide message bus. A broadcast calls, in the sender's call, every
// handler registered for the name: plain handlers first, then bundle handlers,
// each kind from a snapshot taken when its turn comes.
class Messenger {
 public:
  // A handler is its receiver plus its method: two handlers made separately
  // for the same receiver and method are equal.
  template <typename Signature>
  class Handler {
   public:
    bool operator==(const Handler& other) const {
      return receiver_ == other.receiver_ && type_ == other.type_ && method_ == other.method_;
    }

   private:
    friend class Messenger;
    using Call = std::function<Signature>;
    const void* receiver_ = nullptr;  // identity only; never dereferenced
    std::type_index type_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    Call call_;
  };
  using BroadcastHandler = Handler<void()>;
  using BroadcastBundleHandler = Handler<void(Bundle&)>;

  // A handler calling receiver->method(). When the receiver is an engine
  // object, the handler holds it weakly and is skipped once it is destroyed.
  template <typename R>
  static BroadcastHandler MakeHandler(R* receiver, void (R::*method)()) {
    BroadcastHandler h = Identify<BroadcastHandler>(receiver, method);
    h.call_ = Bind<void()>(receiver, [method](R* r) { (r->*method)(); });
    return h;
  }
  template <typename R>
  static BroadcastBundleHandler MakeHandler(R* receiver, void (R::*method)(Bundle&)) {
    BroadcastBundleHandler h = Identify<BroadcastBundleHandler>(receiver, method);
    h.call_ = Bind<void(Bundle&)>(receiver, [method](R* r, Bundle& b) { (r->*method)(b); });
    return h;
  }

  static void AddListener(const std::string& eventType, BroadcastHandler callback);
  static void AddListener(const std::string& eventType, BroadcastBundleHandler callback);
  static void RemoveListener(const std::string& eventType, const BroadcastHandler& callback);
  static void RemoveListener(const std::string& eventType, const BroadcastBundleHandler& callback);

  template <typename R, typename M>
  static void AddListener(const std::string& eventType, R* receiver, M method) {
    AddListener(eventType, MakeHandler(receiver, method));
  }
  template <typename R, typename M>
  static void RemoveListener(const std::string& eventType, R* receiver, M method) {
    RemoveListener(eventType, MakeHandler(receiver, method));
  }

  // `bundle` may be nullptr: bundle handlers then receive EMPTY_BUNDLE.
  static void Broadcast(const std::string& eventType, Bundle* bundle = nullptr);
  static void Broadcast(const std::string& eventType, Bundle& bundle) { Broadcast(eventType, &bundle); }
  static void Broadcast(const std::string& eventType, Bundle&& bundle) { Broadcast(eventType, &bundle); }

  // For inspection: how many handlers of each kind are registered for a name.
  static std::size_t PlainHandlerCount(const std::string& eventType);
  static std::size_t BundleHandlerCount(const std::string& eventType);
  static bool HasEntry(const std::string& eventType);

  static Bundle& EmptyBundle();

 private:
  template <typename H, typename R, typename M>
  static H Identify(R* receiver, M method) {
    static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
    H h;
    h.receiver_ = receiver;
    h.type_ = typeid(R);
    std::memcpy(h.method_.data(), &method, sizeof(M));
    return h;
  }

  template <typename Signature, typename R, typename F>
  static std::function<Signature> Bind(R* receiver, F invoke) {
    if constexpr (std::is_base_of_v<engine::Object, R>) {
      engine::Ref<R> weak(receiver);
      return [weak, invoke](auto&&... args) {
        if (R* r = weak.get()) invoke(r, args...);
      };
    } else {
      return [receiver, invoke](auto&&... args) { invoke(receiver, args...); };
    }
  }
};

}  // namespace app::library
