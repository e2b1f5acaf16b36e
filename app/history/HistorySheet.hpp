#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace app {

// A tool's history: the clock button opens a sheet over the tool listing its
// remembered results, newest first, which the sheet can clear. It sits on
// the tool's own root, so it closes when the tool goes.
class HistorySheet : public engine::Component {
 public:
  std::string _tool;  // a ShownResult tool name
  std::string _rowTemplate = "HistoryRow";
  engine::Ref<engine::Button> _historyButton;
  engine::Ref<engine::Button> _clearButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::GameObject> _sheet;
  engine::Ref<engine::GameObject> _emptyText;
  engine::Ref<engine::Transform> _rowsParent;

  void Open();
  void Close();
  void Clear();
  bool IsOpen() const;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void LoadRows();

  std::vector<engine::Ref<engine::GameObject>> rows_;
};

}  // namespace app
