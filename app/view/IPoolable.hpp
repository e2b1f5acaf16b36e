#pragma once

namespace app {

// A pooled object that clears itself when it is given back.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void Reset() = 0;
};

}  // namespace app
