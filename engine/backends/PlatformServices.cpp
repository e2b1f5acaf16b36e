#include "engine/backends/PlatformServices.hpp"

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.hpp"
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"
#include "engine/backends/headless/HeadlessAudioOutput.hpp"
#include "engine/backends/sdl/SdlAudioMicrophone.hpp"
#include "engine/backends/sdl/SdlAudioOutput.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/DesktopMotion.hpp"
#include "engine/device/DesktopVibrator.hpp"
#include "engine/device/Random.hpp"
#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/device/SdlUrlOpener.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/SqlitePreferences.hpp"

namespace engine {

bool ConfigurePlatformServices(Engine& engine, const LaunchOptions& options) {
  const std::filesystem::path root = options.dataDir ? std::filesystem::path(*options.dataDir) : DataFolder::DefaultRoot();
  auto folder = std::make_unique<DataFolder>(root);
  if (!folder->EnsureExists()) {
    Log::Error("[Platform] the data folder '" + root.string() + "' cannot be created");
    return false;
  }
  folder->RemoveStaleTemporaries();
  // Art drawn in one run is read, not drawn again, by the next.
  engine.Subsystem<Renderer>().textures().SetRasterCache(std::make_shared<RasterCache>(folder->CacheFolder()));
  // Preferences live in a folder of their own, so the data folder's top level
  // holds only the app's setup files.
  const std::filesystem::path prefsFolder = root / "preferences";
  std::error_code ec;
  std::filesystem::create_directories(prefsFolder, ec);
  engine.SetPreferences(std::make_unique<SqlitePreferences>(prefsFolder / "preferences.db"));
  engine.SetDataFolder(std::move(folder));

  engine.SetRandom(std::make_unique<Random>(options.seed ? Random(*options.seed) : Random::FromEntropy()));

  DeviceInfo device = DeviceInfo::Detect();
  device.platform = options.platform;
  if (options.deviceLanguage) device.language = *options.deviceLanguage;
  // Only a window asks the desktop: a headless run behaves the same on every machine.
  if (!options.headless) device.prefersReducedMotion = DesktopMotion::AnimationsOff();
  engine.device() = device;

  if (options.headless) {
    engine.SetVibrator(std::make_unique<RecordingVibrator>([&engine] { return engine.clock().unscaledTime(); }));
    engine.SetUrlOpener(std::make_unique<RecordingUrlOpener>());
  } else {
    engine.SetVibrator(std::make_unique<DesktopVibrator>());
    engine.SetUrlOpener(std::make_unique<SdlUrlOpener>());
  }

  // Audio: a device in a window run, rendered per frame headless; the
  // microphone from a file or a level when asked, none with --no-mic.
  std::unique_ptr<Microphone> microphone;
  if (options.noMic) {
    microphone = std::make_unique<HeadlessAudioMicrophone>(HeadlessAudioMicrophone::Feed::None);
  } else if (options.micFile) {
    microphone = HeadlessAudioMicrophone::FromFile(*options.micFile);
  } else if (options.headless) {
    microphone = std::make_unique<HeadlessAudioMicrophone>();
  } else {
    microphone = std::make_unique<SdlAudioMicrophone>();
  }
  std::unique_ptr<AudioOutput> output;
  if (options.headless) {
    output = std::make_unique<HeadlessAudioOutput>();
  } else {
    output = std::make_unique<SdlAudioOutput>();
  }
  engine.InstallSubsystem(std::make_unique<AudioSystem>(engine, std::move(output), std::move(microphone)));
  return true;
}

}  // namespace engine
