#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/roulette/RouletteVariants.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Graphic;
class InputField;
class Transform;
}  // namespace engine

namespace app {

class RouletteElement;

// The wheel editor: the name, the rows (added, switched on and off, deleted)
// and a preview wheel of one wheel of the user's set, plus the start of a new
// wheel. Every change goes into the live set at once; the set is saved by the
// create button and whenever the panel closes, which also drops a wheel that
// is not complete (never named, or fewer than two rows).
class RouletteCreateMenu : public engine::Component {
 public:
  engine::Ref<engine::InputField> _nameField;
  engine::Ref<engine::InputField> _addAnswer;
  std::string _elementField = "RouletteSettingsRow";
  engine::Ref<engine::Transform> _elementsParent;
  engine::Ref<engine::Transform> _wheel;
  std::string _elementPrefab = "RouletteElement";
  engine::Ref<engine::Button> _createButton;
  engine::Ref<engine::Button> _createNewRoulette;
  // The built-in wheels, for the term rule; read only.
  RouletteVariants _defaultSetup;
  std::vector<engine::Color> _colors;
  std::int32_t _minElements = 2;
  std::int32_t _maxElements = 10;
  bool _nameAdded = true;
  bool _editExisting = false;

  // A row can be added while a wheel is open and it has fewer than the most rows.
  bool CanAddText() const;
  void AddText(const std::string& text);
  // Switching off is refused when it would leave fewer than two rows on.
  void ToggleRow(int id, bool value);
  bool CanSwitchOff() const { return _curElementsCount > 2; }
  void DeleteRow(int id);
  void EditExisting(int id);
  void CreateNewWheel();
  void CreateRoulette();
  void RenameVariant(const std::string& title);
  void CreateWheel();
  engine::Color GetColor(int id) const;

  // The wheel being edited; -1 while the user's set holds none.
  int curId() const { return _curId; }
  int elementsCount() const { return _elementsCount; }
  int activeElementsCount() const { return _curElementsCount; }
  const std::vector<engine::Ref<engine::GameObject>>& fields() const { return _fields; }
  const std::vector<engine::Ref<RouletteElement>>& elements() const { return _elements; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RouletteVariants& Setup() const;
  bool HasWheel() const;
  void BuildRowViews();
  void AddRowView(int id, const RouletteElementContent& row);
  void ClearRowViews();
  void ClearPreview();
  void FitToPreview(engine::GameObject* sector) const;
  void ShowName();
  // Tells the add-row controls whether another row fits, after every change of
  // rows; the name field takes input only while there is a wheel to name.
  void RefreshAddControls();
  // The keep-or-drop of a wheel the editor is leaving.
  void FinishEditing();
  void FlashPlaceholder(const engine::Ref<engine::InputField>& field);

  int _curId = -1;
  int _elementsCount = 0;
  int _curElementsCount = 0;
  std::vector<engine::Ref<engine::GameObject>> _fields;
  std::vector<engine::Ref<RouletteElement>> _elements;
  // The placeholders' resting colours, which every flash returns to.
  std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> _placeholderColors;
  // The name field was typed in since it was last confirmed or filled.
  bool _namePending = false;
};

}  // namespace app
