#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace app {

// The stack of shown dialogs, oldest first; the last is on top.
class DialogController {
 public:
  using CountChangeHandler = std::function<void(std::int32_t)>;

  explicit DialogController(engine::RectTransform* containerTransform);
  ~DialogController();
  DialogController(const DialogController&) = delete;
  DialogController& operator=(const DialogController&) = delete;

  void ShowDialog(engine::GameObject* dialogObject, engine::RectTransform* newParent = nullptr);
  bool HasActiveDialog() const { return !_activeDialogs.empty(); }
  // Logged and ignored with nothing shown (callers check first).
  void CloseTopDialog();
  std::size_t count() const { return _activeDialogs.size(); }

  void OnDialogShown(engine::GameObject* dialog);
  void OnDialogHidden(engine::GameObject* dialog);

  engine::Signal<std::int32_t> OnCountChanged;

 private:
  std::vector<engine::Ref<engine::GameObject>> _activeDialogs;
  engine::Ref<engine::RectTransform> _containerTransform;
};

}  // namespace app
