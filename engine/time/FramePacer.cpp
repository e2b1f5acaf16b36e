/*
 * Turns what the last frame did into the wait before the next one.
 */
#include "engine/time/FramePacer.hpp"

#include <algorithm>

namespace engine {

// Each clamp uses the rate set before it, so 10, 20, 5 becomes 10, 10, 5.
FramePacer::FramePacer(int fullRate, int idleRate, int stillRate)
    : fullRate_(std::max(fullRate, 1)),
      idleRate_(std::clamp(idleRate, 1, fullRate_)),
      stillRate_(std::clamp(stillRate, 1, idleRate_)) {}

double FramePacer::NextInterval(const Frame& frame) const {
  if (frame.busyMotion) return fullInterval();
  if (frame.drew && !frame.idleMotion) return fullInterval();
  if (frame.idleMotion) return idleInterval();
  return stillInterval();
}

}  // namespace engine
