/*
 * Chooses the folder the program's files live in and turns file names into paths there.
 * DefaultRoot finds a suitable root, and PathOf and CachePathOf map a "/name" into the root or its
 * cache subfolder. Building a path creates nothing: EnsureExists makes the root, but not the cache
 * folder. RemoveStaleTemporaries clears what interrupted saves left in both.
 */
#include "engine/storage/DataFolder.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheFolder = "cache";

// "a/b/" and "a/b" name the same folder; keep one spelling so paths compare equal.
fs::path WithoutTrailingSeparator(fs::path path) {
  // "a/b/" has an empty filename, so its parent "a/b" is taken; a bare "/" looks the same and must
  // stay as it is.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) return path.parent_path();
  return path;
}

// Spells a NUL as the two characters \0, so the log shows why such a name was refused.
std::string Printable(std::string_view name) {
  std::string out;
  for (const char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

// The name Files::WriteAtomically gives its temporary file: "." + the file's
// name + ".tmp-" + six characters chosen by mkstemp.
bool IsSaveTemporary(const std::string& name) {
  constexpr std::string_view kMarker = ".tmp-";
  constexpr std::size_t kUnique = 6;
  // The shortest match has 13 characters: dot, one of the name, five of marker, six unique. In
  // ".save.tmp-Ab12Cd", 16 long, the marker is expected at 16 - 6 - 5 = 5.
  if (name.size() < 1 + 1 + kMarker.size() + kUnique || name[0] != '.') return false;
  const std::size_t marker = name.size() - kUnique - kMarker.size();
  if (name.compare(marker, kMarker.size(), kMarker) != 0) return false;
  for (std::size_t i = name.size() - kUnique; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

// Call it while no save is being written here, since a live temporary has the same form of name.
// Subfolders other than the cache are not searched, and a folder that cannot be opened is skipped.
int DataFolder::RemoveStaleTemporaries() const {
  int removed = 0;
  for (const fs::path& folder : {root_, root_ / kCacheFolder}) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!IsSaveTemporary(name) || !it->is_regular_file(ec)) continue;
      std::error_code removeError;
      if (fs::remove(it->path(), removeError)) {
        ++removed;
        Log::Info("[DataFolder] removed '" + name + "', left by a save that was interrupted");
      } else {
        Log::Warning("[DataFolder] cannot remove '" + name + "': " + removeError.message());
      }
    }
  }
  return removed;
}

DataFolder::DataFolder(fs::path root) : root_(WithoutTrailingSeparator(std::move(root))) {}

bool DataFolder::Exists() const {
  std::error_code ec;
  return fs::is_directory(root_, ec);
}

bool DataFolder::EnsureExists() const {
  std::error_code ec;
  fs::create_directories(root_, ec);
  // The result of create_directories is no help, as it is also false when the folder already
  // exists; the error code and a fresh look decide.
  if (ec || !Exists()) {
    Log::Error("[DataFolder] cannot create " + root_.string() + ": " +
               (ec ? ec.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

// Accepts "/save.json" but refuses "save.json", "/", "/a/b" and any name containing "..", even
// "/a..b". A refusal returns an empty path, which callers must check for.
fs::path DataFolder::PathOf(std::string_view fileName) const {
  // substr(1) throws on an empty view, hence the test.
  const std::string_view name = fileName.empty() ? fileName : fileName.substr(1);
  const bool valid = !fileName.empty() && fileName.front() == '/' && !name.empty() && name != "." &&
                     name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos &&
                     name.find('\0') == std::string_view::npos;
  if (!valid) {
    Log::Warning("[DataFolder] refused file name \"" + Printable(fileName) +
                 "\": it must be one \"/name\" inside the data folder");
    return {};
  }
  // The slash has to be gone by now: joining an absolute "/name" would replace root_ instead of
  // extending it.
  return root_ / fs::path(name);
}

fs::path DataFolder::CachePathOf(std::string_view fileName) const {
  const fs::path inRoot = PathOf(fileName);
  // PathOf does the checking, so both folders accept the same names.
  return inRoot.empty() ? inRoot : root_ / kCacheFolder / inRoot.filename();
}

fs::path DataFolder::CacheFolder() const { return root_ / kCacheFolder; }

fs::path DataFolder::DefaultRoot() {
  if (char* sdlPath = SDL_GetPrefPath("orbalis", "orbalis")) {
    // SDL's path ends in a separator and belongs to the caller, so it is copied before being
    // freed.
    fs::path root = WithoutTrailingSeparator(sdlPath);
    SDL_free(sdlPath);
    return root;
  }
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, since it would give a path relative to the working directory.
  if (home != nullptr && *home != '\0') {
    Log::Warning(std::string("[DataFolder] SDL has no preference folder (") + SDL_GetError() +
                 "); using $HOME/.local/share/orbalis");
    return fs::path(home) / ".local" / "share" / "orbalis";
  }
  std::error_code ec;
  const fs::path fallback = fs::temp_directory_path(ec) / "orbalis";
  Log::Error("[DataFolder] no preference folder and no $HOME; using " + fallback.string());
  return fallback;
}

}  // namespace engine
