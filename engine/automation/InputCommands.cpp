/*
 * Gives scripts their input commands: touches, taps on named objects, text entry, sliders and
 * scroll areas, acceleration and keys. Register binds each command name to a handler that returns
 * nothing on success or a message saying why it was refused. Handlers that name an object resolve
 * its path through FindActive, and a tap on one must also pass TapPoint before a finger goes down.
 * ScriptedTaps remembers those fingers and lifts them in a later frame.
 */
#include "engine/automation/InputCommands.hpp"

#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/BoxCollider2D.hpp"
#include "engine/ui/EventHandlerSearch.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

using Result = std::optional<std::string>;

// Lifts the fingers of scripted taps one frame after they went down, so a tap
// is seen as a press and a release in two frames, as a real one is. Made by
// the first tap, so it runs after the script's commands of its phase: a tap
// made now never takes the finger lifted in the same frame.
class ScriptedTaps {
 public:
  // The frame step captures this, so the destructor must remove it before the object goes away.
  explicit ScriptedTaps(Engine& engine) : engine_(engine) {
    step_ = engine_.AddFrameStep(FramePhase::ScriptCommands, [this] { LiftDue(); });
  }
  ~ScriptedTaps() { engine_.RemoveFrameStep(step_); }

  // Records the frame of the press, which LiftDue compares with the current one.
  void Tap(Vector2 position) {
    Input& input = engine_.input();
    const int id = input.FreeFingerId();
    input.TouchDown(id, position);
    pending_.push_back({id, input.frame()});
  }

 private:
  void LiftDue() {
    Input& input = engine_.input();
    std::erase_if(pending_, [&](const Pending& p) {
      // A finger pressed in frame 10 is kept while the frame is still 10 and lifted when the step
      // runs in frame 11.
      if (p.frame >= input.frame()) return false;
      input.TouchUp(p.fingerId);
      return true;
    });
  }
  struct Pending {
    int fingerId;
    std::uint64_t frame;
  };
  Engine& engine_;
  std::vector<Pending> pending_;
  FrameStep step_;
};

// Collects names from the object upwards, then reverses them so the root comes first, the order in
// which FindActive matches paths. The views do not own their characters, so use the list at once.
std::vector<std::string_view> NamesFromRoot(const GameObject* object) {
  std::vector<std::string_view> names;
  for (const GameObject* o = object; o; o = o->parent()) names.push_back(o->name());
  return {names.rbegin(), names.rend()};
}

Vector2 RectCenter(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Cut short, so that a path of a runaway script line keeps its message readable.
std::string Quote(const std::string& s) {
  constexpr std::size_t kLongest = 200;
  if (s.size() <= kLongest) return "'" + s + "'";
  // s[cut] is the first byte dropped. If a three-byte character fills bytes 199 to 201, byte 200
  // is a continuation byte, so cut moves back to 199 and the whole character goes.
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
  return "'" + s.substr(0, cut) + "...'";
}

std::string Point(Vector2 p) {
  std::ostringstream out;
  out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
  return out.str();
}

// Script fractions have their origin at the top left; the screen's is at the bottom left.
Vector2 FromFractions(Engine& engine, double x, double y) {
  // On an 800 by 600 screen, (0.25, 0.25) becomes (200, 450).
  const Vector2 screen = engine.input().screenSize();
  return {static_cast<float>(x) * screen.x, (1 - static_cast<float>(y)) * screen.y};
}

// An object counts as its own ancestor here; TapPoint relies on that for direct hits.
bool IsSelfOrAncestor(const GameObject* maybeAncestor, const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == maybeAncestor) return true;
  return false;
}

// Resolves the command's first argument. On null, error holds the message for the script.
GameObject* Find(const ScriptCommand& command, Engine& engine, std::string& error) {
  const auto path = command.Path(0);
  if (!path) {
    error = "bad path";
    return nullptr;
  }
  return InputCommands::FindActive(engine, *path, error);
}

// Where a tap on the object's centre lands, or why a tap there would not reach it.
Result TapPoint(const ScriptCommand& command, Engine& engine, Vector2& centre) {
  std::string error;
  GameObject* target = Find(command, engine, error);
  if (!target) return error;
  UiSystem& ui = engine.Subsystem<UiSystem>();
  // Layout is refreshed before any rectangle is read or raycast, so the centre matches the objects
  // as they now stand.
  ui.RefreshLayout();
  if (auto* rect = dynamic_cast<RectTransform*>(target->transform())) {
    centre = RectCenter(ui.ScreenRect(*rect));
  } else if (auto* collider = target->GetComponent<BoxCollider2D>()) {
    // The collider's offset is in its local space, so it goes through the transform to world space
    // before it is projected to the screen.
    const Vector3 p = collider->transform()->TransformPoint({collider->offset.x, collider->offset.y, 0});
    centre = ui.WorldToScreen(p);
  } else {
    return Quote(target->Path()) + " is neither a UI object nor a 2D collider";
  }
  const Vector2 screen = engine.input().screenSize();
  // Messages flip y back to the scripts' top-left origin: a centre at y 450 on a 600-high screen
  // is reported as 150. Unlike script arguments, these are pixels, not fractions.
  const std::string where = "at its centre " + Point({centre.x, screen.y - centre.y});
  if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y)
    return Quote(target->Path()) + " is off the screen " + where;
  GameObject* hit = ui.RaycastObject(centre);
  if (!hit) return Quote(target->Path()) + " is not hit by a tap " + where + ": nothing there takes touches";
  // The object that handles the press is preferred; a click handler is looked for only when there
  // is none.
  GameObject* handler = FindHandlerObject<IPointerDownHandler>(hit);
  if (!handler) handler = FindHandlerObject<IPointerClickHandler>(hit);
  // A tap reaches the target if it hits the target or a descendant, or if the object handling the
  // hit is the target or one of its ancestors. The second case lets a script name a label inside a
  // button although the raycast hits the button's background.
  const bool reaches = IsSelfOrAncestor(target, hit) || (handler && IsSelfOrAncestor(handler, target));
  if (!reaches) return Quote(target->Path()) + " is covered " + where + " by " + Quote(hit->Path());
  return std::nullopt;
}

// No finger goes down unless every check in TapPoint passes.
Result TapPath(const ScriptCommand& command, Engine& engine) {
  Vector2 centre;
  if (Result refused = TapPoint(command, engine, centre)) return refused;
  engine.Subsystem<ScriptedTaps>().Tap(centre);
  return std::nullopt;
}

// The field may sit on the named object or below it. A field that is not interactable is refused,
// so scripts cannot edit what a user could not.
InputField* FieldOf(const ScriptCommand& command, Engine& engine, std::string& error) {
  GameObject* target = Find(command, engine, error);
  if (!target) return nullptr;
  InputField* field = target->GetComponentInChildren<InputField>();
  if (!field) {
    error = Quote(target->Path()) + " has no input field";
    return nullptr;
  }
  if (!field->IsInteractable()) {
    error = Quote(target->Path()) + " is not interactable";
    return nullptr;
  }
  return field;
}

}  // namespace

// Returns the first match that is active and not about to be destroyed. Other matches are passed
// over and only change the error, so a script can tell an inactive object from a wrong path.
GameObject* InputCommands::FindActive(Engine& engine, const ObjectPath& path, std::string& error) {
  bool sawInactive = false;
  for (GameObject* object : engine.scene().AllObjects(true)) {
    if (!path.Matches(NamesFromRoot(object))) continue;
    if (object->activeInHierarchy() && !object->destroyPending()) return object;
    sawInactive = true;
  }
  error = sawInactive ? Quote(path.ToString()) + " is not active" : "no object matches " + Quote(path.ToString());
  return nullptr;
}

void InputCommands::Register(ScriptRunner& runner) {
  runner.SetHandler("tap", TapPath);
  // A tap's checks without the tap: the object is on screen and a tap at its centre reaches it.
  runner.SetHandler("probe", [](const ScriptCommand& c, Engine& engine) -> Result {
    Vector2 centre;
    return TapPoint(c, engine, centre);
  });
  // Taps a bare point with no check of what lies there, unlike "tap".
  runner.SetHandler("tap-at", [](const ScriptCommand& c, Engine& engine) -> Result {
    engine.Subsystem<ScriptedTaps>().Tap(FromFractions(engine, c.Number(0), c.Number(1)));
    return std::nullopt;
  });
  // Argument 0 is the finger id and the next two are screen fractions. The finger stays down until
  // a "touch-up" with the same id, so drags can span frames.
  runner.SetHandler("touch-down", [](const ScriptCommand& c, Engine& engine) -> Result {
    if (engine.input().IsDown(c.Integer(0))) return "touch " + std::to_string(c.Integer(0)) + " is already down";
    engine.input().TouchDown(c.Integer(0), FromFractions(engine, c.Number(1), c.Number(2)));
    return std::nullopt;
  });
  runner.SetHandler("touch-move", [](const ScriptCommand& c, Engine& engine) -> Result {
    // Moving or lifting needs a finger that is down; otherwise the script gets an error instead of
    // a stray event.
    if (!engine.input().IsDown(c.Integer(0))) return "touch " + std::to_string(c.Integer(0)) + " is not down";
    engine.input().TouchMove(c.Integer(0), FromFractions(engine, c.Number(1), c.Number(2)));
    return std::nullopt;
  });
  runner.SetHandler("touch-up", [](const ScriptCommand& c, Engine& engine) -> Result {
    if (!engine.input().IsDown(c.Integer(0))) return "touch " + std::to_string(c.Integer(0)) + " is not down";
    engine.input().TouchUp(c.Integer(0));
    return std::nullopt;
  });
  runner.SetHandler("type", [](const ScriptCommand& c, Engine& engine) -> Result {
    std::string error;
    InputField* field = FieldOf(c, engine, error);
    if (!field) return error;
    // The field is activated before the text is typed into it.
    field->ActivateInputField();
    field->Type(std::string(c.Text(1)));
    return std::nullopt;
  });
  runner.SetHandler("clear", [](const ScriptCommand& c, Engine& engine) -> Result {
    std::string error;
    InputField* field = FieldOf(c, engine, error);
    if (!field) return error;
    // Replaces the text without activating the field.
    field->SetText("");
    return std::nullopt;
  });
  runner.SetHandler("end-edit", [](const ScriptCommand& c, Engine& engine) -> Result {
    std::string error;
    InputField* field = FieldOf(c, engine, error);
    if (!field) return error;
    EventSystem& events = engine.Subsystem<UiSystem>().events();
    const bool selected = events.selected() == field->gameObject();
    // Read before the selection changes, since clearing it can change the focus. For a selected,
    // focused field, clearing the selection is what ends the edit; in other cases the field is
    // deactivated directly, so the edit is not ended twice.
    const bool endsWithSelection = selected && field->isFocused();
    if (selected) events.SetSelected(nullptr);
    if (!endsWithSelection) field->DeactivateInputField();
    return std::nullopt;
  });
  runner.SetHandler("drag", [](const ScriptCommand& c, Engine& engine) -> Result {
    std::string error;
    GameObject* target = Find(c, engine, error);
    if (!target) return error;
    const auto value = static_cast<float>(c.Number(1));
    // A slider anywhere below the target wins over a scroll area. The value is set directly, with
    // no touches involved.
    if (Slider* slider = target->GetComponentInChildren<Slider>()) {
      if (!slider->IsInteractable()) return Quote(target->Path()) + " is not interactable";
      slider->SetValue(value);
      return std::nullopt;
    }
    if (ScrollRect* scroll = target->GetComponentInChildren<ScrollRect>()) {
      // A scroll area that allows vertical movement is moved vertically, even if it also scrolls
      // sideways.
      if (scroll->vertical) {
        scroll->SetVerticalNormalizedPosition(value);
      } else {
        scroll->SetHorizontalNormalizedPosition(value);
      }
      return std::nullopt;
    }
    return Quote(target->Path()) + " has no slider or scroll area";
  });
  runner.SetHandler("accel", [](const ScriptCommand& c, Engine& engine) -> Result {
    engine.input().SetAcceleration(
        {static_cast<float>(c.Number(0)), static_cast<float>(c.Number(1)), static_cast<float>(c.Number(2))});
    return std::nullopt;
  });
  runner.SetHandler("key", [](const ScriptCommand& c, Engine& engine) -> Result {
    // Only the word "down" presses the key; any other second argument releases it.
    engine.input().SetKey(std::string(c.Text(0)), c.Text(1) == "down");
    return std::nullopt;
  });
}

}  // namespace engine
