#pragma once
#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/core/FramePhase.hpp"
#include "engine/device/CloudSave.hpp"
#include "engine/device/DeviceInfo.hpp"
#include "engine/device/GameServices.hpp"
#include "engine/device/UrlOpener.hpp"
#include "engine/device/Vibrator.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/Preferences.hpp"
#include "engine/time/Clock.hpp"
#include "engine/time/RoutineScheduler.hpp"

namespace engine {

class DataFolder;
class NativeCalls;
class Random;
class Resources;

// One running app: its clock, its scene, its routines and the platform
// services the backends plug in. The newest live engine is the current one,
// which static app helpers reach through Engine::Current().
//
// A fresh engine is safe for tests: preferences in memory, no data folder,
// device services that record instead of acting, and no audio device until
// a backend or a harness installs one.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  Scene& scene() { return *scene_; }
  Input& input() { return input_; }

  Preferences& preferences() { return *preferences_; }
  DataFolder& dataFolder() { return *dataFolder_; }
  Resources& resources() { return *resources_; }
  Random& random() { return *random_; }
  DeviceInfo& device() { return device_; }
  UrlOpener& urlOpener() { return *urlOpener_; }
  Vibrator& vibrator() { return *vibrator_; }
  NativeCalls& nativeCalls() { return *nativeCalls_; }
  GameServices& gameServices() { return *gameServices_; }
  CloudSave& cloudSave() { return *cloudSave_; }

  void SetPreferences(std::unique_ptr<Preferences> preferences);
  void SetDataFolder(std::unique_ptr<DataFolder> folder);
  void SetResources(std::unique_ptr<Resources> resources);
  void SetRandom(std::unique_ptr<Random> random);
  void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
  void SetVibrator(std::unique_ptr<Vibrator> vibrator);
  void SetGameServices(std::unique_ptr<GameServices> services);
  void SetCloudSave(std::unique_ptr<CloudSave> cloudSave);

  // One frame: every phase of FramePhase in its order.
  void RunFrame(double unscaledDeltaSeconds);

  // Work a subsystem does in one phase of every frame, after the engine's own
  // work of that phase (starts, updates, routines, destroys). Steps of one
  // phase run in the order they were added; work whose order matters belongs
  // to different phases.
  FrameStep AddFrameStep(FramePhase phase, std::function<void()> step);
  // Safe on a step already removed or never added.
  void RemoveFrameStep(FrameStep step);

  // The screen never dims while the app runs (backends apply it).
  void SetKeepScreenOn(bool keepOn) { keepScreenOn_ = keepOn; }
  bool keepScreenOn() const { return keepScreenOn_; }

  // The subsystems later layers add (tweens, rendering, audio, UI input):
  // one of each type per engine, made on first use as T(Engine&) unless a
  // backend installed its own, and destroyed after the scene, so components
  // may still reach them while they are torn down.
  template <typename T>
  T& Subsystem() {
    if (T* found = FindSubsystem<T>()) return *found;
    return InstallSubsystem(std::make_unique<T>(*this));
  }
  template <typename T>
  T* FindSubsystem() {
    for (auto& entry : subsystems_) {
      if (entry.type == typeid(T)) return static_cast<T*>(entry.object.get());
    }
    return nullptr;
  }
  // Replaces any earlier one of the same type.
  template <typename T>
  T& InstallSubsystem(std::unique_ptr<T> subsystem) {
    T* raw = subsystem.get();
    SubsystemEntry entry{typeid(T), {subsystem.release(), [](void* p) { delete static_cast<T*>(p); }}};
    for (auto& existing : subsystems_) {
      if (existing.type == typeid(T)) {
        existing = std::move(entry);
        return *raw;
      }
    }
    subsystems_.push_back(std::move(entry));
    return *raw;
  }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  Clock clock_;
  std::array<Signal<>, kFramePhaseCount> frameSteps_;  // before the subsystems, which remove theirs
  RoutineScheduler routines_{clock_};
  Input input_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<DataFolder> dataFolder_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Random> random_;
  DeviceInfo device_;
  std::unique_ptr<UrlOpener> urlOpener_;
  std::unique_ptr<Vibrator> vibrator_;
  std::unique_ptr<NativeCalls> nativeCalls_;
  std::unique_ptr<GameServices> gameServices_;
  std::unique_ptr<CloudSave> cloudSave_;
  struct SubsystemEntry {
    std::type_index type;
    std::unique_ptr<void, void (*)(void*)> object;
  };
  std::vector<SubsystemEntry> subsystems_;  // torn down newest first
  // Last, so that it goes first: components may use every service above
  // while they are destroyed.
  std::unique_ptr<Scene> scene_;
  Engine* previous_ = nullptr;
  bool quitRequested_ = false;
  bool keepScreenOn_ = false;
};

}  // namespace engine
