#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace app {

// Makes every button below it in the view tree play a click sound.
class ButtonSound : public engine::Component {
 public:
  explicit ButtonSound(std::string buttonSound = "button_click") : _buttonSound(std::move(buttonSound)) {}

  // Adds the click sound to every active button in `obj` and below it.
  void ListenChildren(engine::GameObject* obj);
  // Takes exactly that click sound off those buttons again.
  void RemoveListener(engine::GameObject* obj);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlaySound();

  std::string _buttonSound;
  // Each button this component listens to, with its listener there.
  std::map<std::uint64_t, std::pair<engine::Ref<engine::Button>, engine::UiEvent<>::Id>> listening_;
};

}  // namespace app
