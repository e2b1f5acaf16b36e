/*
 * Runs whole frames by hand and checks the order in which the engine's work and added steps happen
 * inside them. In the ordering cases everything writes to one journal, so the expected list of
 * names is the proof. The cases cover the order of phases, steps added or removed while frames are
 * running, and touches that must reach the UI in the frame they were made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

using ::testing::ElementsAreArray;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Notes each lifecycle step the engine runs, and asks for its own destruction
// in its first update.
class Journaling : public engine::Component {
 public:
  // Has to be set after AddComponent and before the first frame, because the callbacks use it
  // without a null check.
  std::vector<std::string>* journal = nullptr;

 protected:
  void Start() override { journal->push_back("component start"); }
  void Update() override {
    journal->push_back("component update");
    // This only asks for destruction, which is carried out late in the frame. That is why
    // "component destroyed" appears after "end of frame".
    scene().Destroy(gameObject());
  }
  void OnDestroy() override { journal->push_back("component destroyed"); }
};

// Marks two resume points, one among the frame's routines and one after rendering. The journal is
// taken by reference, so it must outlive the suspended routine.
engine::Routine Waiting(std::vector<std::string>& journal) {
  co_await engine::NextFrame();
  journal.push_back("routine");
  co_await engine::EndOfFrame();
  journal.push_back("end-of-frame routine");
}

TEST(FramePhase, StepsAddedInAnyOrderRunInPhaseOrderAfterTheEnginesOwnWorkOfTheirPhase) {
  engine::Engine engine;
  std::vector<std::string> journal;
  auto* component = engine.scene().CreateObject("Journaling")->AddComponent<Journaling>();
  component->journal = &journal;
  component->StartRoutine(Waiting(journal));
  // Backwards and then the even phases again: neither order may show.
  for (auto phase = engine::kFramePhases.rbegin(); phase != engine::kFramePhases.rend(); ++phase)
    engine.AddFrameStep(*phase, [&journal, p = *phase] { journal.push_back(std::string(ToString(p))); });

  engine.RunFrame(kFrame);

  // Plain phase names such as "update" come from the added steps. The longer entries come from the
  // component and the routine, and each stands before the step of its phase.
  EXPECT_THAT(journal, ElementsAreArray({"input", "script commands", "pointer events", "component start", "start",
                                         "component update", "update", "routine", "routines", "tweens",
                                         "animation", "ui layout", "audio", "render", "end-of-frame routine",
                                         "end of frame", "component destroyed", "destroys and loads"}));
}

TEST(FramePhase, AStepAddedDuringAFrameRunsThatFrameOnlyIfItsPhaseIsStillToComeAndARemovedOneRunsNoMore) {
  engine::Engine engine;
  std::vector<std::string> journal;
  engine::FrameStep render;
  engine.AddFrameStep(engine::FramePhase::Update, [&] {
    // Limits the additions to the first frame; otherwise every frame would register another pair
    // of steps.
    if (engine.clock().frameCount() != 1) return;
    engine.AddFrameStep(engine::FramePhase::Input, [&] { journal.push_back("input"); });
    render = engine.AddFrameStep(engine::FramePhase::Render, [&] { journal.push_back("render"); });
  });
  engine.RunFrame(kFrame);
  // Input had already passed when its step was added in frame 1, so only the render step ran.
  // Frame 2 then runs both, input first.
  EXPECT_THAT(journal, ElementsAreArray({"render"}));
  engine.RunFrame(kFrame);
  EXPECT_THAT(journal, ElementsAreArray({"render", "input", "render"}));
  engine.RemoveFrameStep(render);
  engine.RemoveFrameStep(render);  // twice is harmless
  engine.RunFrame(kFrame);
  EXPECT_THAT(journal, ElementsAreArray({"render", "input", "render", "input"}));
}

// The UI once had to re-subscribe every frame to stay behind the input it
// reads; made before the input's feeder, it must still see that frame's touches.
TEST(FramePhase, TheUiMadeBeforeTheInputFeederStillTakesTheTouchesOfTheSameFrame) {
  engine::Engine engine;
  engine.input().SetScreenSize({1080, 1920});
  // The first use creates the UI system, here ahead of the input step added below, which is the
  // order this case depends on.
  engine.Subsystem<engine::UiSystem>();
  engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* box = engine.scene().CreateObject<engine::RectTransform>("Ok", canvas);
  // The box gets a size but no position, so the case relies on the default placement putting it
  // under the touch at {540, 960}, the middle of the 1080 by 1920 screen.
  dynamic_cast<engine::RectTransform*>(box->transform())->SetSizeDelta({200, 100});
  box->AddComponent<engine::Image>();
  int clicks = 0;
  box->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  engine.AddFrameStep(engine::FramePhase::Input, [&] {
    const auto frame = engine.clock().frameCount();
    // Press and release fall in different frames, so the click can be tied to the release alone.
    if (frame == 1) engine.input().TouchDown(0, {540, 960});
    if (frame == 2) engine.input().TouchUp(0);
  });

  engine.RunFrame(kFrame);
  EXPECT_EQ(clicks, 0);
  engine.RunFrame(kFrame);
  EXPECT_EQ(clicks, 1) << "the release is handled in the frame it happened";
}

}  // namespace
