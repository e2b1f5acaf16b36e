#pragma once
#include <string>

namespace engine {

class Engine;
class GameObject;
class ObjectPath;
class ScriptRunner;

// The script verbs that act as a user's fingers, keyboard and motion:
// tap, tap-at, touch-down/-move/-up, type, clear, end-edit, drag, accel, key.
class InputCommands {
 public:
  static void Register(ScriptRunner& runner);

  // The first active object in tree order that the path names; nullptr with
  // the reason in `error` (nothing matches, or only inactive objects do).
  static GameObject* FindActive(Engine& engine, const ObjectPath& path, std::string& error);
};

}  // namespace engine
