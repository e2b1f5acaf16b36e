/*
 * Turns a transform by one of two routes: Beyond360 interpolates the Euler angles themselves, any
 * other mode slerps between quaternions. MakeFrom, if used, must come before the start; it or
 * Startup fixes the start angles, and Startup then settles the end and both quaternions. Render
 * blends these stored values instead of the transform's current rotation, so repeated steps do not
 * build up error.
 */
#include "engine/tween/RotationTweener.hpp"

#include <cmath>

namespace engine {
namespace {

Quaternion Slerp(const Quaternion& a, Quaternion b, double t) {
  double dot = double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z + double{a.w} * b.w;
  if (dot < 0) {  // the same orientation the other way round: take the short arc
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  double wa, wb;
  // Below about 0.03 radians the sine is too small to divide by accurately, so plain linear
  // weights are used and the normalisation below restores the length. This also keeps a dot
  // rounded above 1 away from acos.
  if (dot > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    const double angle = std::acos(dot);
    const double sinAngle = std::sin(angle);
    wa = std::sin((1 - t) * angle) / sinAngle;
    wb = std::sin(t * angle) / sinAngle;
  }
  const double x = wa * a.x + wb * b.x, y = wa * a.y + wb * b.y, z = wa * a.z + wb * b.z, w = wa * a.w + wb * b.w;
  const double length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length == 0) return a;
  return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
          static_cast<float>(w / length)};
}

}  // namespace

RotationTweener::RotationTweener(Ref<Transform> transform, const Vector3& endEuler, double duration, RotateMode mode,
                                 Space space)
    : transform_(transform), end_(endEuler), duration_(duration > 0 ? duration : 0), mode_(mode), space_(space) {
  target = transform.handle();
}

bool RotationTweener::ParentUnrotated(const Transform& t) const {
  const Transform* parent = t.parent();
  if (!parent) return true;
  const Quaternion q = parent->rotation();
  // q and -q are the same orientation, hence the absolute value. For a unit quaternion w is the
  // cosine of half the turn, so the limit lets through about 0.16 degrees.
  return 1 - std::fabs(q.w) < 1e-6f;
}

Vector3 RotationTweener::ReadEuler(const Transform& t) const {
  if (space_ == Space::Local || ParentUnrotated(t)) return t.localEulerAngles();
  return t.eulerAngles();
}

void RotationTweener::WriteEuler(Transform& t, const Vector3& euler) const {
  if (space_ == Space::Local || ParentUnrotated(t)) {
    t.SetLocalEulerAngles(euler);
  } else {
    t.SetEulerAngles(euler);
  }
}

Quaternion RotationTweener::ReadRotation(const Transform& t) const {
  return space_ == Space::Local ? t.localRotation() : t.rotation();
}

void RotationTweener::WriteRotation(Transform& t, const Quaternion& q) const {
  if (space_ == Space::Local) {
    t.SetLocalRotation(q);
  } else {
    t.SetRotation(q);
  }
}

// Swaps the ends and moves the transform to the new start at once. At angle 30 with 90 given, it
// turns from 90 to 30; if relative, from 120 to 30.
bool RotationTweener::MakeFrom(bool isRelative) {
  Transform* t = transform_.get();
  if (started() || !t) return false;
  const Vector3 current = ReadEuler(*t);
  start_ = isRelative ? current + end_ : end_;
  end_ = current;
  hasStart_ = true;
  // The offset is already in start_; left set, this would make Startup add start_ to the end.
  relative = false;
  WriteEuler(*t, start_);
  // Read after the write, so that fraction 0 restores the new start and not the old angles.
  startRaw_ = t->rawLocalEulerAngles();
  return true;
}

void RotationTweener::Startup() {
  Transform* t = transform_.get();
  if (!t) return;
  if (!hasStart_) {
    start_ = ReadEuler(*t);
    startRaw_ = t->rawLocalEulerAngles();
  }
  if (relative) end_ = start_ + end_;
  relative = false;
  // After MakeFrom the transform may have been moved again, so the start comes from the stored
  // angles.
  startRotation_ = hasStart_ ? Quaternion::Euler(start_) : ReadRotation(*t);
  endRotation_ = Quaternion::Euler(end_);
}

void RotationTweener::Render(int loop, double fraction, bool) {
  Transform* t = transform_.get();
  if (!t) return;
  const double eased = EasedFraction(loop, fraction);
  if (mode_ == RotateMode::Beyond360) {
    Vector3 euler = eased == 0 ? start_ : eased == 1 ? end_ : start_ + (end_ - start_) * static_cast<float>(eased);
    // Each finished loop adds the whole difference: from 0 to 90, loop 2 at an eased 0.5 gives 45
    // + 180 = 225.
    if (loopType == LoopType::Incremental && loop > 0) euler += (end_ - start_) * static_cast<float>(loop);
    WriteEuler(*t, euler);
    return;
  }
  if (eased == 0) {
    // Local in either space, because startRaw_ was read as local angles.
    t->SetLocalEulerAngles(startRaw_);
  } else if (eased == 1) {
    WriteEuler(*t, end_);  // the angles as asked, free of the slerp's rounding
  } else {
    WriteRotation(*t, Slerp(startRotation_, endRotation_, eased));
  }
}

}  // namespace engine
