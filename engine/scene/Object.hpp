#pragma once
#include <cstdint>

namespace engine {

// A handle: slot plus generation. A handle whose slot was freed or reused
// resolves to nothing, so a stale handle can never reach a new object.
struct Handle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const Handle&) const = default;
};

// Base of everything a weak reference can point at (game objects, components).
// Registers itself in the process-wide handle table for its whole life.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // A stable number for this object, unique for the process (for logs and identity).
  std::uint64_t instanceId() const { return (std::uint64_t{handle_.generation} << 32) | handle_.slot; }

  // The object behind a handle, or nullptr when it has been destroyed.
  static Object* Resolve(Handle handle);

 private:
  Handle handle_;
};

}  // namespace engine
