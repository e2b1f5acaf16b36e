/*
 * Builds sequences from float tweens and transform moves, runs the engine to chosen times and
 * compares the values with the timeline worked out by hand. A sequence owns the time of the tweens
 * put into it: they follow its position, loops, direction and ease, and end with it. The timeline
 * has to be complete before the first frame runs, since the sequence starts then and refuses
 * further changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../storage/LogSpy.hpp"
#include "TweenFixture.hpp"

using engine::Ease;
using engine::LoopType;

namespace {

class SequenceTest : public engine_test::TweenFixture {
 protected:
  // Linear easing keeps the expected values plain fractions of the elapsed time; the field is
  // captured by address and must outlive the tween.
  engine::Tween Linear(float& field, float end, double duration) {
    return FloatTo(field, end, duration).SetEase(Ease::Linear);
  }
  // At 60 frames a second the count doubles as time: frame 15 is 0.25 s.
  int frame() const { return static_cast<int>(const_cast<engine::Engine&>(engine).clock().frameCount()); }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceEachTweenOnTheTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  int calledAt = -1, calls = 0;
  auto sequence = tweens.NewSequence()
                      .Append(Linear(a, 1, 1))           // 0 .. 1
                      .Join(Linear(b, 1, 0.5))           // 0 .. 0.5, with a
                      .AppendInterval(0.5)               // 1 .. 1.5
                      .Append(Linear(c, 1, 1))           // 1.5 .. 2.5
                      .Insert(0.25, Linear(d, 1, 0.5))   // 0.25 .. 0.75
                      .AppendCallback([&] { calledAt = frame(); ++calls; })  // 2.5
                      .PrependInterval(0.5);             // everything 0.5 later
  EXPECT_DOUBLE_EQ(sequence.Duration(), 3.0);

  struct Row {
    double time;
    float a, b, c, d;
  };
  // Times rise from row to row because RunTo cannot go back. At 1.0 the prepended interval leaves
  // 0.5 on the inner timeline: a is half way, b has ended, and d, running since 0.25, is (0.5 -
  // 0.25) / 0.5 = 0.5.
  for (const Row& row : {Row{0.5, 0, 0, 0, 0}, Row{0.75, 0.25f, 0.5f, 0, 0}, Row{1.0, 0.5f, 1, 0, 0.5f},
                         Row{1.5, 1, 1, 0, 1}, Row{2.0, 1, 1, 0, 1}, Row{2.5, 1, 1, 0.5f, 1}, Row{3.0, 1, 1, 1, 1}}) {
    RunTo(row.time);
    EXPECT_NEAR(a, row.a, 1e-4f) << "a at " << row.time;
    EXPECT_NEAR(b, row.b, 1e-4f) << "b at " << row.time;
    EXPECT_NEAR(c, row.c, 1e-4f) << "c at " << row.time;
    EXPECT_NEAR(d, row.d, 1e-4f) << "d at " << row.time;
  }
  EXPECT_EQ(calledAt, 180) << "the callback fires at 3 s, the sequence's end";
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, AYoyoSequenceLoopsForeverBackAndForth) {
  // The ball's floating: up, then down through the start, then all of it backwards.
  transform->SetPosition({0, 0, 0});
  auto vertical = tweens.NewSequence()
                      .Append(tweens.MoveY(transform, 1, 1).SetEase(Ease::InOutSine))
                      .Append(tweens.MoveY(transform, -1, 1).SetEase(Ease::InOutSine))
                      .SetLoops(-1, LoopType::Yoyo);
  auto sideways = tweens.NewSequence()
                      .Append(tweens.MoveX(transform, 0.5f, 0.8).SetEase(Ease::Linear))
                      .SetLoops(-1, LoopType::Yoyo);
  struct Row {
    double time;
    float y;
  };
  // The second move starts from the 1 where the first ended, so it crosses 0 at 1.5. From 2 to 4
  // the pass is mirrored, 2.5 matching 1.5, and the cycle repeats every 4 s, which puts 9 where 1
  // was.
  for (const Row& row : {Row{0.5, 0.5f}, Row{1.0, 1}, Row{1.5, 0}, Row{2.0, -1}, Row{2.5, 0}, Row{3.0, 1},
                         Row{3.5, 0.5f}, Row{4.0, 0}, Row{5.0, 1}, Row{8.0, 0}, Row{9.0, 1}}) {
    RunTo(row.time);
    EXPECT_NEAR(transform->position().y, row.y, 1e-4f) << "at " << row.time;
  }
  // 9 s is 11.25 legs of 0.8 s: the twelfth leg, a backward one, a quarter through.
  EXPECT_NEAR(transform->position().x, 0.375f, 1e-4f) << "the sideways loop drifts on its own";
  EXPECT_TRUE(vertical.IsPlaying());
  EXPECT_TRUE(sideways.IsPlaying());
}

TEST_F(SequenceTest, ARestartingSequenceJumpsBackToItsStartEachLoop) {
  // A shine band: to 0 over 1.2, then a pause, forever from the beginning.
  value = 1;
  tweens.NewSequence().Append(Linear(value, 0, 1.2)).AppendInterval(3).SetLoops(-1, LoopType::Restart);
  RunTo(0.6);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  RunTo(4.0);
  EXPECT_EQ(value, 0.0f) << "held through the pause";
  // One loop lasts 1.2 + 3 = 4.2 s. 0.3 s into the second, value is 1 - 0.3 / 1.2 = 0.75, which
  // needs the start value kept from the first pass: reading it again would find 0.
  RunTo(4.2 + 0.3);
  EXPECT_NEAR(value, 0.75f, 1e-4f) << "the second loop starts again from 1";
}

TEST_F(SequenceTest, TheSequenceEaseReshapesItsWholeTimeline) {
  tweens.NewSequence().Append(Linear(value, 10, 1)).SetEase(Ease::OutQuad);
  // OutQuad turns 0.5 into 0.75 of the timeline, and the linear tween is then at 7.5.
  RunTo(0.5);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
}

TEST_F(SequenceTest, CallbacksOfItsTweensFireOnEveryForwardPass) {
  std::vector<std::string> events;
  float x = 0;
  tweens.NewSequence()
      .Append(Linear(x, 1, 0.5).OnComplete([&] { events.push_back("leg@" + std::to_string(frame())); }))
      .InsertCallback(0.25, [&] { events.push_back("mark@" + std::to_string(frame())); })
      .SetLoops(3, LoopType::Yoyo)
      .OnStepComplete([&] { events.push_back("loop@" + std::to_string(frame())); })
      .OnComplete([&] { events.push_back("done@" + std::to_string(frame())); });
  Frames(120);
  // Loops of 30 frames: the second runs backwards, so mark and leg stay silent between 30 and 60.
  // On a shared frame the tween's callback comes first, then the loop's, then the sequence's
  // completion.
  const std::vector<std::string> expected = {"mark@15", "leg@30", "loop@30", "loop@60",
                                             "mark@75", "leg@90", "loop@90", "done@90"};
  EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, ASequenceInsideASequencePlaysInItsPlace) {
  float x = 0, y = 0;
  auto inner = tweens.NewSequence().Append(Linear(x, 1, 0.5)).Append(Linear(x, 0, 0.5));
  // Join places y beside the whole inner sequence, so both run from 1 to 2.
  tweens.NewSequence().AppendInterval(1).Append(inner).Join(Linear(y, 2, 1));
  RunTo(1.25);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_NEAR(y, 0.5f, 1e-4f);
  RunTo(1.75);
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  RunTo(2);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 2.0f);
}

TEST_F(SequenceTest, ChangesAfterTheStartAndControlOfItsTweensAreRefused) {
  engine_test::LogSpy log;
  float x = 0, y = 0;
  auto leg = Linear(x, 1, 1);
  auto sequence = tweens.NewSequence().Append(leg);
  Frames(1);
  sequence.Append(Linear(y, 1, 1));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "[Sequence] Append ignored: the sequence has started"));
  EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);

  leg.Kill();
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "driven by its sequence"));
  EXPECT_TRUE(leg.IsActive());

  // A tween already playing on its own cannot join a timeline.
  auto running = Linear(y, 1, 1);
  Frames(1);
  tweens.NewSequence().Append(running);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "the tween has already started"));
  EXPECT_TRUE(running.IsPlaying());

  Frames(60);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(leg.IsActive()) << "gone with its sequence";
}

TEST_F(SequenceTest, AnEmptyEndlessSequenceEndsQuietly) {
  // A floating object without amplitude builds an empty sideways loop.
  engine_test::LogSpy log;
  // With no length, no amount of time uses up a loop count of -1, so the sequence ends instead of
  // looping in place.
  auto empty = tweens.NewSequence().SetLoops(-1, LoopType::Yoyo);
  Frames(1);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(log.HasAtLeast(engine::LogLevel::Warning));
}

TEST_F(SequenceTest, AnEndlessTweenInsideASequencePlaysOnce) {
  engine_test::LogSpy log;
  // An endless tween would give the timeline no end and nothing after it could start; counted
  // once, it adds its 1 s.
  auto sequence = tweens.NewSequence().Append(Linear(value, 1, 1).SetLoops(-1));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "plays once"));
  EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
}

}  // namespace
