/*
 * Finds, loads and lists read-only assets by relative path across an ordered list of root folders.
 * A path is checked before it is joined to a root, and the first root holding a matching regular
 * file wins. Default chooses the roots: an environment override, then an installed asset folder,
 * then the build's own folders.
 */
#include "engine/storage/Resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/storage/Files.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Whole segments are compared, so "a..b" passes while "a/../b" is refused even though it would
// stay inside. A NUL is refused because system calls would end the path there.
bool IsSafeRelative(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
  const fs::path path(relativePath);
  if (path.is_absolute() || path.has_root_path()) return false;
  for (const auto& segment : path)
    if (segment == "..") return false;
  return true;
}

}  // namespace

Resources::Resources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::optional<fs::path> Resources::Find(std::string_view relativePath) const {
  if (!IsSafeRelative(relativePath)) {
    // The logged text stops at the first NUL; without one, find gives npos and substr takes it
    // all.
    Log::Warning("[Resources] refused path \"" + std::string(relativePath.substr(0, relativePath.find('\0'))) +
                 "\": it must be relative and stay inside the resource folders");
    return std::nullopt;
  }
  for (const auto& root : roots_) {
    const fs::path candidate = root / fs::path(relativePath);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath) const {
  const auto path = Find(relativePath);
  if (!path) {
    Log::Warning("[Resources] not found: " + std::string(relativePath.substr(0, relativePath.find('\0'))));
    return std::nullopt;
  }
  auto bytes = Files::ReadAll(*path);
  if (!bytes) Log::Warning("[Resources] cannot load " + path->string());
  return bytes;
}

std::vector<std::string> Resources::ListFolder(std::string_view relativeFolder) const {
  // "maps/" becomes "maps", so results read "maps/x" with a single slash. "/" is reduced to an
  // empty string and then refused.
  std::string folder(relativeFolder);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (!IsSafeRelative(folder)) {
    Log::Warning("[Resources] refused folder \"" + folder.substr(0, folder.find('\0')) +
                 "\": it must be relative and stay inside the resource folders");
    return {};
  }
  // A name present in several roots is listed once, and the set returns the names sorted.
  std::set<std::string> names;
  for (const auto& root : roots_) {
    std::error_code ec;
    // A root without this folder sets `ec` and simply adds no names; the next root starts with a
    // fresh one.
    for (fs::directory_iterator it(root / fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      if (it->is_regular_file(typeError)) names.insert(it->path().filename().string());
    }
  }
  std::vector<std::string> paths;
  for (const auto& name : names) paths.push_back(folder + "/" + name);
  return paths;
}

std::optional<fs::path> Resources::InstalledRoot() {
#ifdef ORBALIS_ASSETS_FROM_BINARY
  // An installed binary finds its assets from its own place in the prefix,
  // wherever the prefix was put; a build tree's binary has none there.
  std::error_code ec;
  const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  fs::path root = (binary.parent_path() / ORBALIS_ASSETS_FROM_BINARY).lexically_normal();
  // The "i18n" folder is the sign that assets really are there; without it Default falls back to
  // the build's folders.
  if (fs::is_directory(root / "i18n", ec)) return root;
#endif
  return std::nullopt;
}

Resources Resources::Default() {
  const char* overrideRoot = std::getenv("ORBALIS_ASSETS");
  // A variable that is set but empty counts as unset. An override goes first, with the generated
  // assets still searched after it.
  if (overrideRoot != nullptr && *overrideRoot != '\0')
    return Resources({fs::path(overrideRoot), fs::path(ORBALIS_GENERATED_ASSETS_DIR)});
  if (auto installed = InstalledRoot()) return Resources({std::move(*installed)});
  return Resources({fs::path(ORBALIS_ASSETS_DIR), fs::path(ORBALIS_GENERATED_ASSETS_DIR)});
}

}  // namespace engine
