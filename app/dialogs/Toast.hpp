#pragma once
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"

namespace engine {
class Localize;
class RectTransform;
}  // namespace engine

namespace app {

// A short message that goes away by itself after two seconds.
class Toast : public engine::Component {
 public:
  static constexpr float kLifetime = 2.0f;

  engine::Ref<engine::Localize> _messageText;

  void Show(engine::RectTransform* parentTransform, const std::string& textKey);
  void Show(engine::RectTransform* parentTransform, const std::string& textKey, const std::string& objects);
  void Hide();

 private:
  void Present(engine::RectTransform* parentTransform);
  engine::Routine HideLater();
};

}  // namespace app
