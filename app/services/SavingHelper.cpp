/*
 * Subscribes to three cloud save signals while enabled and hands each one to a virtual method that
 * a subclass can override.
 */
#include "app/services/SavingHelper.hpp"

#include "engine/core/Engine.hpp"

namespace app {

void SavingHelper::OnEnable() {
  available_ = engine().gameServices().IsAvailable();
  engine::CloudSave& cloud = engine().cloudSave();
  syncConnection_ = cloud.synchronizationComplete.Connect([this] { OnSynchronizationComplete(); });
  userConnection_ = cloud.userChanged.Connect([this] { OnUserChanged(); });
  dataConnection_ = cloud.savedDataChanged.Connect([this] { OnSavedDataChanged(); });
}

// The lambdas capture this, so each connection must be dropped from the same signal that issued
// it.
void SavingHelper::OnDisable() {
  engine::CloudSave& cloud = engine().cloudSave();
  cloud.synchronizationComplete.Disconnect(syncConnection_);
  cloud.userChanged.Disconnect(userConnection_);
  cloud.savedDataChanged.Disconnect(dataConnection_);
}

}  // namespace app
