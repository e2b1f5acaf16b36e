/*
 * Keeps two bundles: writes go to the next one and reads come from the active one. The sceneLoaded
 * signal moves next over active, which drops the values that were active until then. The swap
 * happens only while the component is enabled, because OnEnable connects the handler and OnDisable
 * removes it.
 */
#include "app/core/SceneData.hpp"

#include "engine/scene/Scene.hpp"

namespace app {

void SceneData::OnEnable() {
  _activeBundle = {};
  _nextBundle = {};
  _sceneLoadedConnection = scene().sceneLoaded.Connect([this](const std::string&) { OnSceneLoaded(); });
}

void SceneData::OnDisable() {
  scene().sceneLoaded.Disconnect(_sceneLoadedConnection);
  _sceneLoadedConnection = 0;
}

void SceneData::OnSceneLoaded() {
  _activeBundle = std::move(_nextBundle);
  // A moved-from map is valid but its contents are unspecified, so this reset is what guarantees
  // an empty bundle to collect into.
  _nextBundle = {};
}

void SceneData::AddString(const std::string& key, const std::string& value) { _nextBundle._stringData[key] = value; }

void SceneData::AddObject(const std::string& key, std::any value) { _nextBundle._arbitraryData[key] = std::move(value); }

std::string SceneData::GetString(const std::string& key) const {
  auto it = _activeBundle._stringData.find(key);
  return it == _activeBundle._stringData.end() ? std::string() : it->second;
}

std::any SceneData::GetObject(const std::string& key) const {
  auto it = _activeBundle._arbitraryData.find(key);
  return it == _activeBundle._arbitraryData.end() ? std::any() : it->second;
}

}  // namespace app
