#include "engine/time/FramePacer.hpp"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int fullRate, int idleRate)
    : fullRate_(std::max(fullRate, 1)), idleRate_(std::clamp(idleRate, 1, std::max(fullRate, 1))) {}

double FramePacer::NextInterval(const Frame& frame) const {
  if (frame.busyMotion) return fullInterval();
  if (frame.drew && !frame.idleMotion) return fullInterval();
  return idleInterval();
}

}  // namespace engine
