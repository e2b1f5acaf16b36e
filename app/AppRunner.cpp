#include "app/AppRunner.hpp"

#include "app/core/FarwickStarter.hpp"
#include "app/scene/AppScenes.hpp"
#include "app/scene/MainScene.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/automation/InputCommands.hpp"
#include "engine/automation/ScriptParser.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/backends/MainLoop.hpp"
#include "engine/backends/PlatformServices.hpp"
#include "engine/backends/headless/HeadlessBackend.hpp"
#include "engine/backends/headless/SoftwareRenderCapture.hpp"
#include "engine/backends/sdl/SdlBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/RsvgLibrary.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/storage/DataFolder.hpp"

namespace app {

AppRunner::AppRunner(engine::LaunchOptions options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>()) {}

AppRunner::~AppRunner() {
  // The scene goes while the window and the services it may use still exist.
  script_.reset();
  if (backend_) backend_->Close();
  engine_.reset();
  backend_.reset();
}

bool AppRunner::Start(std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    engine::Log::Error("[App] " + message);
    return false;
  };
  if (options_.script) {
    engine::ScriptParseResult parsed = engine::ScriptParser::ParseFile(*options_.script);
    if (!parsed.ok()) return fail("script '" + *options_.script + "': " + parsed.error->message);
    script_ = std::make_unique<engine::ScriptRunner>(std::move(parsed.commands));
    engine::InputCommands::Register(*script_);
    // Headless runs have no one to close a window: they end with the script.
    script_->SetQuitWhenFinished(options_.headless);
  }
  if (!engine::ConfigurePlatformServices(*engine_, options_)) return fail("the data folder cannot be used");
  // The font is found while the window and the first scene are made, instead
  // of when the first text is drawn: the file remembered in the data folder,
  // or fontconfig's choice when that no longer opens.
  engine::TextRenderer& text = engine_->Subsystem<engine::Renderer>().text();
  text.RememberFontIn(engine_->dataFolder().CachePathOf("/font.txt"));
  text.FindFontAhead();
  if (script_) {
    script_->SetHandler("mic-level", [](const engine::ScriptCommand& command, engine::Engine& engine) -> std::optional<std::string> {
      if (!engine.Subsystem<engine::AudioSystem>().microphone().FeedLevel(static_cast<float>(command.Number(0))))
        engine::Log::Warning("[Script] mic-level: there is no microphone to feed");
      return std::nullopt;
    });
  }
  // Headless runs lay out for the screenshot size, so taps and pictures agree;
  // a window backend replaces it with the window's own size when it opens.
  const engine::PixelSize shotSize{options_.screenshotWidth, options_.screenshotHeight};
  engine_->Subsystem<engine::Renderer>().SetOutputSize(shotSize);
  if (options_.safeAreaTop > 0) engine_->device().safeAreaTopInset = static_cast<float>(options_.safeAreaTop);
  engine_->input().SetScreenSize({static_cast<float>(shotSize.width), static_cast<float>(shotSize.height)});
  if (script_) engine::SoftwareRenderCapture::RegisterScriptVerb(*script_, shotSize);

  if (options_.headless) {
    backend_ = std::make_unique<engine::HeadlessBackend>();
  } else {
    backend_ = std::make_unique<engine::SdlBackend>();
  }
  if (!backend_->Open(*engine_)) return fail("the display cannot be opened");
  // A window draws its first frame at once, art and all: the rasteriser's
  // library loads while the scene is built. Not before the window opens,
  // where it would only contend with SDL's own loading; not headless, where
  // a run may end before anything is drawn.
  if (!options_.headless) engine::RsvgLibrary::Preload();

  engine::Scene& scene = engine_->scene();
  AppScenes::RegisterAll(scene);
  FarwickStarter::Init();
  const std::string first = options_.scene.value_or(MainScene::kName);
  if (!scene.scenes().Contains(first)) return fail("there is no scene named '" + first + "'");
  scene.LoadSceneNow(first);
  return true;
}

int AppRunner::Run() { return engine::RunMainLoop(*engine_, *backend_, script_.get()); }

}  // namespace app
