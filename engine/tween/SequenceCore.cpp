/*
 * Plays tweens and callbacks from one list of timed items. The building calls pass Editable first,
 * then extend duration_ and set lastStart_ for Join. Startup sorts the items, which Play needs to
 * stop early; Render turns loop and fraction into a position, and Play moves cursor_ there,
 * driving the tweens with Goto and firing the callbacks.
 */
#include "engine/tween/SequenceCore.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

void Warn(std::string_view how, std::string_view why) {
  Log::Warning("[Sequence] " + std::string(how) + " ignored: " + std::string(why));
}

}  // namespace

bool SequenceCore::Editable(std::string_view how) const {
  if (killed()) {
    Warn(how, "the sequence is dead");
    return false;
  }
  if (started()) {
    Warn(how, "the sequence has started");
    return false;
  }
  if (nested()) {  // its length is already part of the outer timeline
    Warn(how, "the sequence is inside another one");
    return false;
  }
  return true;
}

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween, std::string_view how) {
  if (!Editable(how)) return false;
  if (!tween || tween.get() == this || tween->killed()) {
    Warn(how, "not a live tween");
    return false;
  }
  if (tween->nested()) {
    Warn(how, "the tween is already in a sequence");
    return false;
  }
  if (tween->started() || tween->elapsed() > 0) {
    Warn(how, "the tween has already started");
    return false;
  }
  if (tween->infinite()) {
    // Cut to one loop before FullDuration is read below, since that length goes into duration_.
    Log::Warning("[Sequence] an endless tween inside a sequence plays once");
    tween->loops = 1;
  }
  // Comes after every refusal, so a rejected tween is not left marked as nested.
  tween->MarkNested();
  at = std::max(at, 0.0);
  items_.push_back({at, tween, {}, false});
  lastStart_ = at;
  // An item that fits inside leaves the length alone: with a length of 5, two seconds at 1 keep 5,
  // while two seconds at 4 make 6.
  duration_ = std::max(duration_, at + tween->FullDuration());
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) { return Place(at, tween, "Insert"); }

bool SequenceCore::InsertCallback(double at, Callback callback) {
  if (!Editable("InsertCallback")) return false;
  at = std::max(at, 0.0);
  items_.push_back({at, nullptr, std::move(callback), false});
  // A Join after a callback therefore starts at the callback's time.
  lastStart_ = at;
  duration_ = std::max(duration_, at);
  return true;
}

bool SequenceCore::AppendInterval(double seconds) {
  if (!Editable("AppendInterval")) return false;
  // Join now starts together with the interval: after 3 seconds and an interval of 2, a joined
  // tween starts at 3 and an appended one at 5.
  lastStart_ = duration_;
  duration_ += std::max(seconds, 0.0);
  return true;
}

bool SequenceCore::PrependInterval(double seconds) {
  if (!Editable("PrependInterval")) return false;
  seconds = std::max(seconds, 0.0);
  for (Item& item : items_) item.start += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
  return true;
}

TweenCore::TargetState SequenceCore::targetState() const {
  if (target != Handle{} || hasSharedTarget) return TweenCore::targetState();
  // Without a target of its own it lives while anything it moves lives.
  bool sawDead = false;
  for (const Item& item : items_) {
    if (!item.tween) continue;
    const TargetState state = item.tween->targetState();
    if (state == TargetState::Alive) return TargetState::Alive;
    // Tweens that report None do not count, so one Dead among them makes the whole sequence Dead.
    sawDead = sawDead || state == TargetState::Dead;
  }
  return sawDead ? TargetState::Dead : TargetState::None;
}

void SequenceCore::Startup() {
  // The stable sort keeps items with equal starts in the order they were added, so callbacks set
  // for one moment fire in that order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Render(int loop, double fraction, bool withCallbacks) {
  // An ease that overshoots would otherwise push the play head off the timeline.
  const double to = std::clamp(duration_ * EasedFraction(loop, fraction), 0.0, duration_);
  if (loop != renderedLoop_) {
    // Other loop types begin each new loop from a rewound timeline; a yoyo carries on from where
    // the play head stands.
    if (loop > renderedLoop_ && loopType != LoopType::Yoyo) {
      RewindItems();
      cursor_ = 0;
    }
    renderedLoop_ = loop;
  }
  Play(to, withCallbacks);
}

void SequenceCore::Play(double to, bool withCallbacks) {
  const double from = cursor_;
  // Moved before any item runs, so a callback that leads back into Play finds the new position.
  cursor_ = to;
  const std::uint64_t version = this->version();
  if (to >= from) {
    for (Item& item : items_) {
      // Items are sorted, so the rest start later still. The tolerance keeps rounding from missing
      // an item at the very position reached.
      if (item.start > to + kEpsilon) break;
      if (item.tween) {
        TweenCore& tween = *item.tween;
        if (tween.killed()) continue;
        const double local = std::min(std::max(to - item.start, 0.0), tween.FullDuration());
        // A tween that has not started gets its Goto even at local time 0, so that it starts.
        if (tween.started() && tween.elapsed() == local) continue;
        tween.Goto(local, withCallbacks);
      } else if (!item.reached) {
        // Set before firing, and also when callbacks are off, so a silent jump past the item does
        // not leave it to fire on a later step.
        item.reached = true;
        if (withCallbacks && Fire(item.callback, version)) return;
      }
      if (Interrupted(version)) return;
    }
    return;
  }
  // Backwards (a yoyo leg or a rewind): last item first, so that of two
  // tweens of one value the earlier one has the last word.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) {
      TweenCore& tween = *it->tween;
      // A tween that never started has changed nothing that needs taking back.
      if (tween.killed() || !tween.started()) continue;
      const double local = std::clamp(to - it->start, 0.0, tween.FullDuration());
      if (tween.elapsed() != local) tween.Goto(local, withCallbacks);
    } else if (to < it->start - kEpsilon) {
      // Moving back rearms the callback without firing it: one at 2 seconds, passed and then
      // rewound to 1, fires on the next way forward.
      it->reached = false;
    }
    if (Interrupted(version)) return;
  }
}

// Leaves cursor_ alone; the caller sets it to 0 so that the next Play runs forward over every item
// up to its target.
void SequenceCore::RewindItems() {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->tween) {
      it->tween->Rewind();
    } else {
      it->reached = false;
    }
  }
}

}  // namespace engine
