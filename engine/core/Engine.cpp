/*
 * Assembles an engine from default services, drives its frames and tears it down. Live engines
 * form a chain: the constructor remembers the current one in previous_ and takes its place, and
 * the destructor puts it back, so engines must be destroyed in reverse order of creation. The
 * log's time source moves along with the current engine.
 */
#include "engine/core/Engine.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/NativeCalls.hpp"
#include "engine/device/Random.hpp"
#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/device/UnavailableGameServices.hpp"
#include "engine/device/UnavailableCloudSave.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/MemoryPreferences.hpp"
#include "engine/storage/Resources.hpp"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : preferences_(std::make_unique<MemoryPreferences>()),
      dataFolder_(std::make_unique<DataFolder>(std::filesystem::path{})),
      resources_(std::make_unique<Resources>(Resources::Default())),
      random_(std::make_unique<Random>(0)),
      device_{"Desktop", "Linux", ORBALIS_VERSION, PlatformKind::Desktop, "English"},
      urlOpener_(std::make_unique<RecordingUrlOpener>()),
      vibrator_(std::make_unique<RecordingVibrator>([this] { return clock_.unscaledTime(); })),
      nativeCalls_(std::make_unique<NativeCalls>()),
      gameServices_(std::make_unique<UnavailableGameServices>()),
      cloudSave_(std::make_unique<UnavailableCloudSave>()),
      scene_(std::make_unique<Scene>(this)),
      previous_(g_current) {
  g_current = this;
  scene_->componentDeactivated.Connect([this](Component& c) { routines_.StopOwnedBy(c); });
  Log::SetTimeSource([this] { return clock_.unscaledTime(); });
}

Engine::~Engine() {
  // The scene goes first, while routines, subsystems and g_current still stand for its components.
  // Subsystems are then popped from the back, so one may still use those installed before it.
  scene_.reset();
  routines_.StopAll();
  while (!subsystems_.empty()) subsystems_.pop_back();
  g_current = previous_;
  if (g_current) {
    Engine* restored = g_current;
    // Captures the restored engine, not `this`, which is about to die.
    Log::SetTimeSource([restored] { return restored->clock().unscaledTime(); });
  } else {
    Log::SetTimeSource(nullptr);
  }
}

// Needs a live engine; HasCurrent tells whether there is one.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

// Each setter destroys the service it replaces, so references taken earlier from the getter
// dangle. Null must not be passed, as the getters dereference the pointer.
void Engine::SetPreferences(std::unique_ptr<Preferences> p) { preferences_ = std::move(p); }
void Engine::SetDataFolder(std::unique_ptr<DataFolder> f) { dataFolder_ = std::move(f); }
void Engine::SetResources(std::unique_ptr<Resources> r) { resources_ = std::move(r); }
void Engine::SetRandom(std::unique_ptr<Random> r) { random_ = std::move(r); }
void Engine::SetUrlOpener(std::unique_ptr<UrlOpener> o) { urlOpener_ = std::move(o); }
void Engine::SetVibrator(std::unique_ptr<Vibrator> v) { vibrator_ = std::move(v); }
void Engine::SetGameServices(std::unique_ptr<GameServices> s) { gameServices_ = std::move(s); }
void Engine::SetCloudSave(std::unique_ptr<CloudSave> c) { cloudSave_ = std::move(c); }

void Engine::RunFrame(double unscaledDeltaSeconds) {
  clock_.Advance(unscaledDeltaSeconds);
  input_.NewFrame();
  // The order comes from kFramePhases, not from the order of the cases.
  for (FramePhase phase : kFramePhases) {
    switch (phase) {
      case FramePhase::Start:
        scene_->RunStarts();
        break;
      case FramePhase::Update:
        scene_->RunUpdates();
        break;
      case FramePhase::Routines:
        routines_.Step();
        break;
      case FramePhase::EndOfFrame:
        routines_.StepEndOfFrame();
        break;
      case FramePhase::DestroysAndLoads:
        scene_->FlushDestroys();
        scene_->ApplyPendingLoad();
        break;
      default:
        break;
    }
    // Emit walks a snapshot: a step added during its own phase first runs next frame, one added
    // for a later phase still runs in this one.
    frameSteps_[static_cast<std::size_t>(phase)].Emit();
  }
}

FrameStep Engine::AddFrameStep(FramePhase phase, std::function<void()> step) {
  // Ids count separately per phase: the first Start step and the first Update step both get 1, so
  // removal needs the phase too.
  return {phase, frameSteps_[static_cast<std::size_t>(phase)].Connect(std::move(step))};
}

void Engine::RemoveFrameStep(FrameStep step) { frameSteps_[static_cast<std::size_t>(step.phase)].Disconnect(step.id); }

}  // namespace engine
