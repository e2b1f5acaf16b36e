#pragma once

namespace engine {
class Scene;
}

namespace app {

// The templates of the dialog framework: the message dialog, the toast and
// the progress overlay.
class MessageTemplates {
 public:
  static void Register(engine::Scene& scene);
};

}  // namespace app
