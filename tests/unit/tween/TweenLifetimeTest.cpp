/*
 * Follows tweens to their end in various ways: by completion, by a kill, by the loss of their
 * target or of the whole engine. Counters and event lists filled by callbacks show which
 * notifications came and in what order, and the handles show whether a tween still lives. A kill
 * reports OnKill, with completion first if asked for, while a lost target ends its tweens without
 * any callback. Some tests act on tweens from inside their own callbacks, in the middle of the
 * manager's pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../storage/LogSpy.hpp"
#include "TweenFixture.hpp"

using engine::Ease;

namespace {

class TweenLifetimeTest : public engine_test::TweenFixture {
 protected:
  struct Counts {
    int updates = 0, completes = 0, kills = 0;
  };
  // The callbacks hold counts by reference, so it has to outlive the tween. They are set on the
  // tween itself, not on a copy, so the returned handle may be ignored.
  engine::Tween Watched(engine::Tween tween, Counts& counts) {
    return tween.OnUpdate([&counts] { ++counts.updates; })
        .OnComplete([&counts] { ++counts.completes; })
        .OnKill([&counts] { ++counts.kills; });
  }
};

TEST_F(TweenLifetimeTest, ADestroyedTargetEndsItsTweensSilently) {
  Counts move, sequenceCounts;
  int sequenceCallbacks = 0;
  auto tween = Watched(tweens.Move(transform, {5, 0, 0}, 1), move);
  auto sequence = tweens.NewSequence()
                      .Append(tweens.Scale(transform, 3.0f, 1))
                      .AppendCallback([&] { ++sequenceCallbacks; });
  Watched(sequence, sequenceCounts);
  Frames(10);
  ASSERT_EQ(move.updates, 10);
  engine.scene().Destroy(object);  // gone at the end of this frame
  // 80 more frames pass the 1 s both would have needed, so a missing completion cannot be a matter
  // of time.
  Frames(80);
  EXPECT_EQ(move.updates, 11) << "it still ran in the frame of the destroy call";
  EXPECT_EQ(move.completes, 0);
  EXPECT_EQ(move.kills, 0) << "silently: not even OnKill";
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(sequence.IsActive()) << "a sequence dies with everything it moves";
  EXPECT_EQ(sequenceCounts.completes + sequenceCounts.kills + sequenceCallbacks, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifetimeTest, KillWithAndWithoutCompleting) {
  struct Case {
    const char* what;
    bool byTarget;
    bool complete;
    float expected;
    int completes;
  };
  for (const Case& c : {Case{"kill", false, false, 5, 0}, Case{"kill completing", false, true, 10, 1},
                        Case{"kill of the target's tweens", true, false, 5, 0},
                        Case{"kill of the target's tweens, completing", true, true, 10, 1}}) {
    // A new engine for each case keeps the counts and positions of one from reaching the next.
    engine::Engine local;
    auto& manager = local.Subsystem<engine::TweenManager>();
    auto* t = local.scene().CreateObject("Panel")->transform();
    Counts counts;
    auto tween = Watched(manager.LocalMoveX(t, 10, 1).SetEase(Ease::Linear), counts);
    auto other = manager.LocalMoveY(local.scene().CreateObject("Other")->transform(), 10, 2);
    for (int i = 0; i < 30; ++i) local.RunFrame(kFrame);
    if (c.byTarget) {
      EXPECT_EQ(manager.KillTweensOf(t, c.complete), 1) << c.what;
    } else {
      tween.Kill(c.complete);
    }
    EXPECT_NEAR(t->localPosition().x, c.expected, 1e-4f) << c.what;
    EXPECT_EQ(counts.completes, c.completes) << c.what;
    EXPECT_EQ(counts.kills, 1) << c.what;
    EXPECT_FALSE(tween.IsActive()) << c.what;
    // Frame 60 would be the tween's natural end at 10; a killed one still at 5 shows that it is
    // really out of the pass.
    for (int i = 0; i < 30; ++i) local.RunFrame(kFrame);
    EXPECT_NEAR(t->localPosition().x, c.expected, 1e-4f) << c.what << ": nothing moves it any more";
    EXPECT_TRUE(other.IsActive()) << c.what << ": other targets keep theirs";
  }
}

TEST_F(TweenLifetimeTest, PausingATargetsTweensHoldsThemWhereTheyAre) {
  float untouched = 0;
  tweens.LocalMoveX(transform, 10, 1).SetEase(Ease::Linear);
  FloatTo(untouched, 1, 1);
  Frames(30);
  // One: the float tween names no target, so it runs on to 1 at frame 60 meanwhile.
  EXPECT_EQ(tweens.PauseTweensOf(transform), 1);
  EXPECT_TRUE(tweens.IsTweening(transform)) << "paused, not ended";
  EXPECT_FALSE(tweens.IsTweening(engine.scene().CreateObject("Idle")));
  Frames(30);
  EXPECT_NEAR(transform->localPosition().x, 5.0f, 1e-4f);
  EXPECT_EQ(untouched, 1.0f);
  EXPECT_EQ(tweens.PlayTweensOf(transform), 1);
  Frames(15);
  EXPECT_NEAR(transform->localPosition().x, 7.5f, 1e-4f);
}

TEST_F(TweenLifetimeTest, TweensAreFoundAndControlledByTheirId) {
  float a = 0, b = 0;
  FloatTo(a, 1, 1).SetId("glow");
  FloatTo(b, 1, 1).SetId("glow");
  auto kept = FloatTo(value, 1, 1).SetId("shine");
  EXPECT_EQ(tweens.Pause("glow"), 2);
  Frames(10);
  EXPECT_EQ(a + b, 0.0f);
  EXPECT_EQ(tweens.Kill("glow", true), 2);
  EXPECT_EQ(a + b, 2.0f);
  EXPECT_TRUE(kept.IsPlaying());
}

TEST_F(TweenLifetimeTest, KillingAndMakingTweensInsideCallbacksIsSafe) {
  float a = 0, b = 0, c = 0;
  // Made first so that it is stepped first: the other tween then kills one the pass has already
  // dealt with.
  engine::Tween second = FloatTo(b, 1, 1);
  engine::Tween first = FloatTo(a, 1, 1);
  first.OnUpdate([&] {
    second.Kill();  // already stepped this frame
    // The callback goes on after this and uses its captures again, so the kill must leave the
    // running callback intact.
    first.Kill();   // itself, from inside its own callback
    tweens.KillTweensOf(transform);
    // Made during the pass: a tween of no length still shows this frame.
    FloatTo(c, 3, 0).OnComplete([&] { tweens.KillAll(); });
  });
  Frames(1);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(c, 3.0f);
  const float frozen = a;
  Frames(5);
  EXPECT_EQ(a, frozen);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifetimeTest, CallbacksRunInTheirOrderAndACallbackMayEndItsOwnTween) {
  std::vector<std::string> events;
  auto log = [&](const char* what) { return [&events, what] { events.push_back(what); }; };
  // Two loops of 0.05 s are 3 frames each, so all is over by frame 6 of the 10. The kill is
  // reported after a natural completion too.
  FloatTo(1, 0.05).SetLoops(2).OnStart(log("start")).OnStepComplete(log("step")).OnComplete(log("complete")).OnKill(
      log("kill"));
  Frames(10);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));

  // Completing itself from inside its own update: the outer step stops there.
  int completes = 0, updates = 0;
  // Declared before it is assigned because the callback needs the handle by reference.
  engine::Tween self;
  self = FloatTo(5, 1)
             .OnUpdate([&] {
               ++updates;
               self.Complete();
             })
             .OnComplete([&] { ++completes; });
  Frames(3);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 2) << "its own update, then the one of the completing jump";
  EXPECT_FALSE(self.IsActive());

  // One that moves itself from every update would recurse without end.
  engine_test::LogSpy spy;
  float restlessValue = 0;
  engine::Tween restless;
  // Goto with true runs the update callback again, which calls Goto again; the engine has to cut
  // this off and warn. Half way gives 0.75, as OutQuad does, since no ease was set.
  restless = FloatTo(restlessValue, 1, 1).OnUpdate([&] { restless.Goto(0.5, true); });
  Frames(2);
  EXPECT_TRUE(spy.Has(engine::LogLevel::Warning, "keep moving it"));
  EXPECT_NEAR(restlessValue, 0.75f, 1e-4f);
}

TEST_F(TweenLifetimeTest, ACompletionCallbackMayStartTheNextTweenOfTheSameValue) {
  // The placeholder flash: to red, and when that completes back again.
  float red = 0;
  std::vector<std::string> steps;
  FloatTo(red, 1, 0.4).SetEase(Ease::Linear).OnComplete([&] {
    steps.push_back("red");
    // Reads its start through the getter once red is 1. It begins at 0.4, so 0.7 is half of its
    // 0.6 s.
    FloatTo(red, 0, 0.6).SetEase(Ease::Linear).OnComplete([&] { steps.push_back("back"); });
  });
  RunTo(0.4);
  EXPECT_EQ(red, 1.0f);
  RunTo(0.7);
  EXPECT_NEAR(red, 0.5f, 1e-4f);
  RunTo(1.0);
  EXPECT_EQ(red, 0.0f);
  EXPECT_EQ(steps, (std::vector<std::string>{"red", "back"}));
}

TEST_F(TweenLifetimeTest, HandlesOutliveTheirTweensAndTheEngine) {
  engine::Tween handle;
  EXPECT_FALSE(handle.IsActive()) << "a default handle is inactive";
  // Kill and the chained setters below do nothing on a handle without a tween, so a caller need
  // not check first.
  handle.Kill();
  handle.SetEase(Ease::InBack).OnComplete([] {});
  {
    auto local = std::make_unique<engine::Engine>();
    // Declared after the engine, v goes out of scope before it, so tearing the engine down must
    // not run the getter or setter.
    float v = 0;
    handle = local->Subsystem<engine::TweenManager>().To<float>([&] { return v; }, [&](const float& x) { v = x; },
                                                               1, 10);
    local->RunFrame(kFrame);
    EXPECT_TRUE(handle.IsActive());
  }
  EXPECT_FALSE(handle.IsActive()) << "the engine and its tweens are gone";
  handle.Complete();
  EXPECT_EQ(handle.Elapsed(), 0.0);
}

TEST_F(TweenLifetimeTest, ADelayedCallRunsOnceAfterItsDelay) {
  int calledAt = -1;
  tweens.DelayedCall(0.5, [&] { calledAt = static_cast<int>(engine.clock().frameCount()); });
  Frames(60);
  EXPECT_EQ(calledAt, 30);
}

TEST_F(TweenLifetimeTest, ATweenOfAComponentPropertyGoesThroughItsGetterAndSetter) {
  struct Volume : engine::Component {
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v; }
    float volume_ = 1;
    engine::Color tint() const { return tint_; }
    void SetTint(const engine::Color& c) { tint_ = c; }
    engine::Color tint_{1, 0.5f, 0.25f, 1};
  };
  auto* source = object->AddComponent<Volume>();
  tweens.Property(source, &Volume::volume, &Volume::SetVolume, 0.0f, 0.8).SetEase(Ease::Linear);
  // The fade replaces the alpha and writes the rest of the colour back as read; at half time it is
  // 0.5. Both a plain pointer and a Ref tie the tween to the component.
  tweens.FadeProperty(engine::Ref<Volume>(source), &Volume::tint, &Volume::SetTint, 0.0f, 0.8)
      .SetEase(Ease::Linear);
  RunTo(0.4);
  EXPECT_NEAR(source->volume(), 0.5f, 1e-4f);
  EXPECT_NEAR(source->tint_.a, 0.5f, 1e-4f);
  EXPECT_EQ(source->tint_.g, 0.5f) << "a fade leaves the colour alone";
  EXPECT_EQ(tweens.KillTweensOf(source), 2) << "both tied to the component";
}

TEST_F(TweenLifetimeTest, ASharedOwnedTargetIsFoundByItsOwnerAndEndsItsTweensWhenReleased) {
  struct Surface {
    float glow = 0;
  };
  auto surface = std::make_shared<Surface>();
  Surface* raw = surface.get();
  Counts counts;
  // The lambdas capture the raw pointer, because a captured shared_ptr would keep the surface
  // alive and the tween with it.
  auto glow = Watched(tweens.To<float>(surface, [raw] { return raw->glow; }, [raw](const float& v) { raw->glow = v; },
                                       1, 1)
                          .SetEase(Ease::Linear),
                      counts);
  Frames(30);
  EXPECT_EQ(tweens.PauseTweensOf(surface), 1);
  Frames(30);
  EXPECT_NEAR(raw->glow, 0.5f, 1e-4f);
  EXPECT_EQ(tweens.PlayTweensOf(surface), 1);
  Frames(6);
  surface.reset();  // the last owner lets go: the setter must not run again
  Frames(60);
  EXPECT_FALSE(glow.IsActive());
  EXPECT_EQ(counts.completes + counts.kills, 0);
}

TEST_F(TweenLifetimeTest, ATweenMadeForAnAlreadyDestroyedTargetNeverTouchesIt) {
  struct Probe : engine::Component {
    float level() const { return 0; }
    void SetLevel(float) {}
  };
  engine::Ref<Probe> probe = object->AddComponent<Probe>();
  engine::Ref<engine::Transform> gone = transform;
  engine.scene().Destroy(object);
  Frames(1);
  ASSERT_FALSE(gone.alive());
  int completes = 0;
  // Of no length, these would write their end value in the very next frame, so a missing check of
  // the target would show at once.
  auto move = tweens.Move(gone, {1, 1, 1}, 0).OnComplete([&] { ++completes; });
  auto level = tweens.Property(probe, &Probe::level, &Probe::SetLevel, 1.0f, 0);
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(level.IsActive());
  EXPECT_EQ(completes, 0);
}

}  // namespace
