/*
 * Forwards each building call to the SequenceCore behind the weak handle. Every call looks the
 * core up again through sequence() and does nothing if there is none. The core's true or false is
 * dropped and *this is returned either way, so a refused step does not break a chain.
 */
#include "engine/tween/Sequence.hpp"

namespace engine {

std::shared_ptr<SequenceCore> Sequence::sequence() const {
  auto core = Live();
  // The cast is unchecked, so the handle must have been made from a SequenceCore.
  return core ? std::static_pointer_cast<SequenceCore>(core) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto s = sequence()) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto s = sequence()) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
  if (auto s = sequence()) s->Insert(at, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (auto s = sequence()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  if (auto s = sequence()) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (auto s = sequence()) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(double at, Callback callback) {
  if (auto s = sequence()) s->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
