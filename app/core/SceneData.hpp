#pragma once
#include <any>
#include <map>
#include <string>

#include "engine/base/Signal.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Hands values from one scene to the next: what is added now is readable
// only after the next scene load, and gone after the one after that.
class SceneData : public engine::Component {
 public:
  struct Bundle {
    std::map<std::string, std::any> _arbitraryData;
    std::map<std::string, std::string> _stringData;
  };

  void AddString(const std::string& key, const std::string& value);
  void AddObject(const std::string& key, std::any value);
  std::string GetString(const std::string& key) const;
  // The object under `key`, or an empty std::any for none.
  std::any GetObject(const std::string& key) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded();

  Bundle _activeBundle;
  Bundle _nextBundle;
  engine::Signal<const std::string&>::Connection _sceneLoadedConnection = 0;
};

}  // namespace app
