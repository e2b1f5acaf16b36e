#pragma once
#include <vector>

#include "app/dialogs/IdentifiedHandler.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace app {

// The base of every screen-sized view. Made from a template when shown,
// destroyed when hidden, so every showing starts from the template's state.
class Dialog : public engine::Component {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _hideDialogButtonArea;

  bool Visible() const { return _visible; }

  virtual void Show(engine::RectTransform* parentTransform);
  virtual void Hide();

  Dialog& AddShownHandler(DialogHandler handler);
  Dialog& RemoveShownHandler(const DialogHandler& handler);
  virtual Dialog& AddHiddenHandler(DialogHandler handler);
  virtual Dialog& RemoveHiddenHandler(const DialogHandler& handler);

  Dialog& DisableHideArea();
  void SetOnTopCanvas();

 protected:
  void Start() override;

 private:
  void BindHide(engine::Button* button);

  bool _visible = false;
  std::vector<DialogHandler> OnDialogShown;
  std::vector<DialogHandler> OnDialogHidden;
};

}  // namespace app
