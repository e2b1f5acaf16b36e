#pragma once
#include "engine/base/Signal.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace app {

class LocaleHelper;
class MusicPlayer;
class SavingHelper;
class SceneData;
class ServicesHelper;
class SimpleDataHandler;
class SoundPlayer;

// The app context: the one object that lives for the whole run. Its services
// sit on its own object and are reachable from everywhere through the static
// accessors. A copy that arrives with a reloaded scene finds the live one,
// marks itself redundant and destroys its own object.
class Context : public engine::Component {
 public:
  // Runs before every other component, so its services are published before
  // anything can ask for them.
  int ExecutionOrder() const override { return -1000; }

  static Context* instance();
  static app::MusicPlayer* MusicPlayer();
  static app::SoundPlayer* SoundPlayer();
  static app::ServicesHelper* ServicesHelper();
  static app::SavingHelper* SavingHelper();
  static app::LocaleHelper* LocaleHelper();
  static app::SimpleDataHandler* SimpleDataHandler();
  static app::SceneData* SceneData();

  bool Redundant() const { return _redundant; }
  void SetRedundant(bool redundant) { _redundant = redundant; }

  // Called when the game services' sign-in changes; the base does nothing.
  virtual void OnSignedChanged(bool isSignedIn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Weak, so that once the context is gone every accessor reads as none.
  static inline engine::Ref<Context> instance_;
  static inline engine::Ref<app::MusicPlayer> musicPlayer_;
  static inline engine::Ref<app::SoundPlayer> soundPlayer_;
  static inline engine::Ref<app::ServicesHelper> servicesHelper_;
  static inline engine::Ref<app::SavingHelper> savingHelper_;
  static inline engine::Ref<app::LocaleHelper> localeHelper_;
  static inline engine::Ref<app::SimpleDataHandler> simpleDataHandler_;
  static inline engine::Ref<app::SceneData> sceneData_;

  bool _redundant = false;
  engine::Signal<bool>::Connection signInConnection_ = 0;
};

}  // namespace app
