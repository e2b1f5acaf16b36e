/*
 * Builds a screen on which the roulette settings dialog can be opened and driven by taps and typed
 * text, and turns its state into plain strings that tests can compare. SetUp loads the languages,
 * registers the templates and loads the screen; a test then fills the live set with SetLive and
 * calls Open. The helpers that reach into the dialog go through the settings reference, so Open
 * must have succeeded before they are used.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/Dialog.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/roulette/AddRowElement.hpp"
#include "app/roulette/LiveRouletteSet.hpp"
#include "app/roulette/RouletteCreateMenu.hpp"
#include "app/roulette/RouletteSettings.hpp"
#include "app/roulette/RouletteTemplate.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "app/roulette/SettingsTextField.hpp"
#include "app/roulette/TemplatesMenu.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "app/scene/MessageTemplates.hpp"
#include "app/scene/RouletteDialogTemplate.hpp"
#include "app/scene/RouletteSettingsTemplate.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"

namespace test {

// A bare screen with the dialogs container and no roulette tool, the roulette
// settings opened from their real templates, and a small language table so a
// translated name can be told from a typed one.
class RouletteSettingsFixture : public AppFixture {
 public:  // for the cases that tests build as lambdas
  static constexpr const char* kScene = "RouletteSettingsTestScreen";

  void SetUp() override {
    // The table and the current language are in place before the screen is built, so a label with
    // the key roulette_yes can show "Yes" from the start.
    engine.Subsystem<engine::Localization>().Load(
        {{"English", "en"}, {"Russian", "ru"}},
        {{"en", {{"roulette_wheel_yes_no", "Yes or no?"}, {"roulette_yes", "Yes"}, {"roulette_no", "No"}}},
         {"ru", {{"roulette_wheel_yes_no", "Да или нет?"}, {"roulette_yes", "Да"}, {"roulette_no", "Нет"}}}});
    engine.Subsystem<engine::Localization>().SetCurrentLanguage("English");
    app::MessageTemplates::Register(engine.scene());
    app::RouletteDialogTemplate::Register(engine.scene());
    app::RouletteSettingsTemplate::Register(engine.scene());
    engine.scene().scenes().Register(kScene, [](engine::Scene& scene) {
      engine::Scene::BuildScope build(scene);
      app::UiBuilder ui(scene);
      engine::GameObject* canvas = scene.CreateObject<engine::RectTransform>("Canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::GameObject* dialogs = ui.Stretch(canvas, "Dialogs");
      dialogs->SetTag("UiParentRect");
      auto* container = ui.Stretch(canvas, "MainScreen")->AddComponent<app::BallDialogsContainer>();
      container->_parentRectTransform =
          engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(dialogs->transform()));
    });
    ASSERT_TRUE(engine.scene().LoadSceneNow(kScene));
  }

  app::RouletteVariants& Live() { return engine.Subsystem<app::LiveRouletteSet>().wheels; }

  // A wheel from its name and rows; a row written "-text" is switched off.
  static app::RouletteSetup Wheel(const std::string& name, const std::vector<std::string>& rows) {
    std::vector<app::RouletteElementContent> contents;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The minus is cut off before the text is stored: "-Soup" becomes an inactive row "Soup" and
      // "--x" an inactive "-x". An active row whose text begins with a minus cannot be written
      // this way. An empty string gives an active row without text.
      const bool off = !rows[i].empty() && rows[i][0] == '-';
      contents.emplace_back(off ? rows[i].substr(1) : rows[i], !off,
                            app::DefaultRoulettes::RowColor(static_cast<int>(i), app::DefaultRoulettes::Palette()));
    }
    return app::RouletteSetup(name, std::move(contents));
  }
  // Each wheel as "name: row row -row", in order.
  static std::vector<std::string> Describe(const app::RouletteVariants& set) {
    std::vector<std::string> out;
    // A wheel without rows comes out as "Lunch:", one with a switched-off second row as "Lunch:
    // Pizza -Soup".
    for (const auto& wheel : set.GetContent()) {
      std::string line = wheel.GetRouletteName() + ":";
      for (const auto& row : wheel.GetRouletteContent()) line += " " + std::string(row.Active ? "" : "-") + row.Text;
      out.push_back(line);
    }
    return out;
  }
  void SetLive(std::vector<app::RouletteSetup> wheels, int current = 0) {
    // The wheels live in a subsystem and the current id in the preferences, so both are set
    // together to keep them in step. The id is not checked against the number of wheels.
    Live().SetRouletts(wheels);
    app::RouletteUtils::SetLastRouletteId(current);
  }
  // What the roulettes file holds; none when there is no file.
  std::vector<std::string> Saved() {
    // Loading into a fresh set leaves it empty when there is no file, which looks the same as a
    // saved set without wheels; FileSaved tells the two apart. An unreadable file is moved aside
    // by this load, so asking can change the data folder.
    app::RouletteVariants loaded;
    app::RouletteUtils::LoadSetup(loaded);
    return Describe(loaded);
  }
  bool FileSaved() const { return std::filesystem::exists(dataDir / "roulettes.txt"); }
  int Current() { return app::RouletteUtils::GetLastRouletteId(); }

  app::RouletteSettings* Open() {
    auto* container = engine.scene().FindObjectOfType<app::BallDialogsContainer>();
    engine::GameObject* shown = container->NewShowDialog(app::RouletteSettingsTemplate::kDialog, nullptr);
    // A dialog that was not shown leaves the reference empty, and Open then returns null without
    // failing the test, so the caller has to check.
    settings = engine::Ref<app::RouletteSettings>(shown ? shown->GetComponent<app::RouletteSettings>() : nullptr);
    // The dialog starts, opens its editor, and the editor's rows start.
    Frames(3);
    return settings.get();
  }
  bool SettingsOpen() { return settings.get() && settings->Visible(); }
  void Close() {
    settings->_closeButton->onClick.Invoke();
    Frames(1);
  }

  app::RouletteCreateMenu* Editor() { return settings->_newRouletteMenu->GetComponent<app::RouletteCreateMenu>(); }
  app::TemplatesMenu* List() { return settings->_templatesMenu->GetComponent<app::TemplatesMenu>(); }
  app::AddRowElement* Adder() { return settings->gameObject()->GetComponentInChildren<app::AddRowElement>(); }

  std::vector<app::SettingsTextField*> Rows() {
    std::vector<app::SettingsTextField*> rows;
    // Empty references in the editor's list are skipped, so a position in the result can differ
    // from the one in fields().
    for (const auto& object : Editor()->fields())
      if (object.get()) rows.push_back(object->GetComponent<app::SettingsTextField>());
    return rows;
  }
  static std::string Shown(const engine::Ref<engine::Localize>& label) {
    // Reads the Text on the same object as the Localize component, which gives the words on
    // display rather than the translation key.
    return label->gameObject()->GetComponent<engine::Text>()->text();
  }
  std::vector<std::string> RowTexts() {
    std::vector<std::string> texts;
    for (auto* row : Rows()) texts.push_back(std::string(row->active() ? "" : "-") + Shown(row->_text));
    return texts;
  }
  std::vector<app::RouletteTemplate*> Views() {
    std::vector<app::RouletteTemplate*> views;
    for (const auto& view : List()->templates())
      if (view.get()) views.push_back(view.get());
    return views;
  }
  std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (auto* view : Views()) names.push_back(Shown(view->_name));
    return names;
  }

  // A tap, then a frame for what it built to start.
  void Tap(const engine::Ref<engine::Button>& button) {
    // A failed ASSERT returns from Tap alone: the test is marked as failed, but the caller goes on
    // with its next statement.
    ASSERT_TRUE(button.get());
    button->onClick.Invoke();
    Frames(1);
  }
  void TapRow(int index, bool deleteButton) {
    // The rows are gathered anew for each tap, so index counts those present now. One outside
    // them, negative included, makes at() throw.
    app::SettingsTextField* row = Rows().at(static_cast<std::size_t>(index));
    Tap(deleteButton ? row->_deleteButton : row->_choosePart);
  }
  // Types a row's text and taps the add button.
  void AddRow(const std::string& text) {
    Editor()->_addAnswer->SetText(text);
    Tap(Adder()->_addButton);
  }
  void Name(const std::string& text) {
    // The end of editing is raised by hand after the text is set, and no frame runs afterwards.
    Editor()->_nameField->SetText(text);
    Editor()->_nameField->onEndEdit.Invoke(text);
  }
  void ShowList() { Tap(settings->_templatesButton); }
  void ShowEditor() { Tap(settings->_backButton); }

  engine::Ref<app::RouletteSettings> settings;
};

}  // namespace test
