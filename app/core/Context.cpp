/*
 * Publishes the services found on one object through static weak references. Awake decides whether
 * this instance becomes the live one, then looks up its sibling components, subscribes to sign-in
 * changes and keeps the object across scene loads; OnDestroy ends the subscription. Until that
 * Awake has run, the accessors return null.
 */
#include "app/core/Context.hpp"

#include "app/audio/MusicPlayer.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/SceneData.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/localisation/LocaleHelper.hpp"
#include "app/services/SavingHelper.hpp"
#include "app/services/ServicesHelper.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

Context* Context::instance() { return instance_.get(); }
app::MusicPlayer* Context::MusicPlayer() { return musicPlayer_.get(); }
app::SoundPlayer* Context::SoundPlayer() { return soundPlayer_.get(); }
app::ServicesHelper* Context::ServicesHelper() { return servicesHelper_.get(); }
app::SavingHelper* Context::SavingHelper() { return savingHelper_.get(); }
app::LocaleHelper* Context::LocaleHelper() { return localeHelper_.get(); }
app::SimpleDataHandler* Context::SimpleDataHandler() { return simpleDataHandler_.get(); }
app::SceneData* Context::SceneData() { return sceneData_.get(); }

void Context::Awake() {
  // The early return matters: a second copy must not overwrite the static references, which still
  // point at the live object's services.
  if (Context* live = instance_.get(); live && live != this) {
    _redundant = true;
    scene().Destroy(gameObject());
    return;
  }
  _redundant = false;
  instance_ = this;

  engine::GameObject* self = gameObject();
  musicPlayer_ = self->GetComponent<app::MusicPlayer>();
  soundPlayer_ = self->GetComponent<app::SoundPlayer>();
  servicesHelper_ = self->GetComponent<app::ServicesHelper>();
  savingHelper_ = self->GetComponent<app::SavingHelper>();
  localeHelper_ = self->GetComponent<app::LocaleHelper>();
  simpleDataHandler_ = self->GetComponent<app::SimpleDataHandler>();
  sceneData_ = self->GetComponent<app::SceneData>();

  if (app::ServicesHelper* services = servicesHelper_.get()) {
    // The lambda captures this, so the connection is kept for OnDestroy to cut; otherwise the
    // signal could call into a destroyed context.
    signInConnection_ = services->OnSignInChanged.Connect([this](bool isSignedIn) { OnSignedChanged(isSignedIn); });
  }
  scene().DontDestroyOnLoad(self);
}

void Context::OnDestroy() {
  // The services reference is shared by all instances, but a redundant copy never connected: its
  // connection is still 0, so the live context's subscription stays.
  if (app::ServicesHelper* services = servicesHelper_.get(); services && signInConnection_) {
    services->OnSignInChanged.Disconnect(signInConnection_);
  }
  signInConnection_ = 0;
}

void Context::OnSignedChanged(bool) {}

}  // namespace app
