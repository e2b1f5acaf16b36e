/*
 * Keeps rasterised SVG pixels on disk between runs, one file per combination of SVG text, size and
 * drawing version. Find hashes these into a file name, checks the file's size, header and pixel
 * sum, and removes a file that fails. Keep writes to a temporary file and renames it into place,
 * so a reader sees a whole file or none. A successful Find renews the file's modification time,
 * and TrimToBudget deletes by that time, oldest first. The write switch, the byte counter and the
 * trimming lock are shared between threads.
 */
#include "engine/render/RasterCache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <librsvg/rsvg.h>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Raised whenever the rasteriser's output for the same SVG could change, so
// files from an older build are never taken for today's pixels; the app's
// version and the librsvg it was built against are part of each art's name
// for the same reason.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::string_view kDrawnBy = ORBALIS_VERSION " " LIBRSVG_VERSION;
constexpr char kMagic[8] = {'O', 'R', 'B', 'A', 'R', 'T', '0', '1'};
constexpr const char* kPrefix = "art-";
constexpr const char* kSuffix = ".argb";

struct Header {
  char magic[8];
  std::uint32_t width;
  std::uint32_t height;
  std::uint64_t key;
  std::uint64_t sum;
};
// The header goes to disk as raw memory: 8 + 4 + 4 + 8 + 8 bytes leave no padding, and a changed
// layout would make existing files unreadable.
static_assert(sizeof(Header) == 32);

// FNV-1a over bytes: the art's name in the cache.
std::uint64_t KeyOf(std::string_view svg, int width, int height) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  // The order and width of these fields decide each file's name; after a change, files already
  // kept are no longer found and go only by trimming.
  add(&kFormatVersion, sizeof kFormatVersion);
  add(kDrawnBy.data(), kDrawnBy.size());
  add(&width, sizeof width);
  add(&height, sizeof height);
  add(svg.data(), svg.size());
  return hash;
}

// A sum of the pixels two at a time: a few tenths of a millisecond for a
// screenful, where a byte-wise hash would take milliseconds.
std::uint64_t SumOf(const std::vector<std::uint32_t>& pixels) {
  std::uint64_t sum = 0x9E3779B97F4A7C15ull;
  std::size_t i = 0;
  // Written as i + 1 < size so that an empty vector does not wrap. With five pixels the loop takes
  // 0-1 and 2-3, and the line after it takes pixel 4 alone.
  for (; i + 1 < pixels.size(); i += 2) {
    const std::uint64_t pair = (static_cast<std::uint64_t>(pixels[i + 1]) << 32) | pixels[i];
    sum = (sum ^ pair) * 0xFF51AFD7ED558CCDull;
    sum ^= sum >> 29;
  }
  if (i < pixels.size()) sum = (sum ^ pixels[i]) * 0xFF51AFD7ED558CCDull;
  return sum;
}

// One read may return fewer bytes than asked, so it goes on until `size` is used up; an
// interrupted call is repeated, and the end of the file counts as failure.
bool ReadExactly(int fd, void* into, std::size_t size) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::read(fd, at, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteExactly(int fd, const void* from, std::size_t size) {
  const auto* at = static_cast<const char*>(from);
  while (size > 0) {
    const ssize_t put = ::write(fd, at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Decides what trimming may count and delete. Temporaries begin with a dot, so one still being
// written is never matched.
bool IsArtFile(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

}  // namespace

RasterCache::RasterCache(fs::path folder, std::size_t budgetBytes) : folder_(std::move(folder)), budget_(budgetBytes) {}

fs::path RasterCache::FileOf(std::string_view svg, int width, int height) const {
  return FileOfKey(KeyOf(svg, width, height));
}

fs::path RasterCache::FileOfKey(std::uint64_t key) const {
  // Prefix, 16 hex digits, suffix and terminator take 4 + 16 + 5 + 1 = 26 bytes. Zero padding
  // gives every key a name of the same length.
  char name[48];
  std::snprintf(name, sizeof name, "%s%016llx%s", kPrefix, static_cast<unsigned long long>(key), kSuffix);
  return folder_ / name;
}

std::optional<std::vector<std::uint32_t>> RasterCache::Find(std::string_view svg, int width, int height,
                                                            std::string_view name) const {
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::uint64_t key = KeyOf(svg, width, height);
  const fs::path path = FileOfKey(key);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t expected = sizeof(Header) + count * sizeof(std::uint32_t);
  std::string damage;
  std::vector<std::uint32_t> pixels;
  struct stat file {};
  Header header{};
  // Tested before the pixels are allocated, so a file cut short costs no large buffer. A 100 x 50
  // picture must be exactly 32 + 20000 bytes.
  if (::fstat(fd, &file) != 0 || static_cast<std::size_t>(file.st_size) != expected) {
    damage = "its size is not the art's";
  } else if (!ReadExactly(fd, &header, sizeof header)) {
    damage = "it cannot be read";
  } else if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
             header.width != static_cast<std::uint32_t>(width) || header.height != static_cast<std::uint32_t>(height) ||
             header.key != key) {
    damage = "it holds other art";
  } else {
    pixels.resize(count);
    if (!ReadExactly(fd, pixels.data(), count * sizeof(std::uint32_t)))
      damage = "it cannot be read";
    else if (SumOf(pixels) != header.sum)
      damage = "its pixels do not add up";
  }
  ::close(fd);
  if (!damage.empty()) {
    Log::Warning("[RasterCache] the kept pixels of '" + std::string(name.empty() ? "art" : name) + "' (" +
                 path.filename().string() + ") are damaged: " + damage + "; drawn afresh");
    std::error_code ignored;
    // Removed so that the next Find is a plain miss without another warning, and Keep can put a
    // good file in its place.
    fs::remove(path, ignored);
    return std::nullopt;
  }
  // Asked for now: the last to go when the folder is trimmed.
  ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
  return pixels;
}

void RasterCache::Keep(std::string_view svg, int width, int height, const std::vector<std::uint32_t>& pixels) const {
  const std::size_t count =
      static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  // Once a write has failed, writing_ stays false and later calls stop here, before hashing or
  // touching the disk.
  if (count == 0 || pixels.size() != count || !writing_.load(std::memory_order_relaxed)) return;
  const std::uint64_t key = KeyOf(svg, width, height);
  const fs::path path = FileOfKey(key);
  std::error_code madeFolder;
  fs::create_directories(folder_, madeFolder);
  // Named as the data folder's other temporaries, so a start after a kill removes it.
  std::string temp = (folder_ / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp fills in the X's within `temp` itself, so the later rename and unlink use the real
  // name. Being in the same folder as the target lets rename replace it in one step.
  const int fd = ::mkstemp(temp.data());
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.width = static_cast<std::uint32_t>(width);
  header.height = static_cast<std::uint32_t>(height);
  header.key = key;
  header.sum = SumOf(pixels);
  const bool written = fd >= 0 && WriteExactly(fd, &header, sizeof header) &&
                       WriteExactly(fd, pixels.data(), count * sizeof(std::uint32_t));
  // errno is saved before close, which could overwrite it with a reason of its own.
  int error = fd < 0 || !written ? errno : 0;
  if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    if (fd >= 0) ::unlink(temp.c_str());
    // exchange gives true to just one caller, so threads failing together log one warning.
    if (writing_.exchange(false))
      Log::Warning("[RasterCache] cannot keep art in '" + folder_.string() + "' (" + std::strerror(error) +
                   "); art is drawn afresh at each start");
    return;
  }
  // fetch_add returns the count before this file, so its size is added again to get the count
  // including it.
  const std::size_t kept = keptSinceTrim_.fetch_add(sizeof header + count * sizeof(std::uint32_t)) + sizeof header +
                           count * sizeof(std::uint32_t);
  // Walking the folder for each file would be slow, so it waits for a quarter of the budget in new
  // files: with 64 MiB, until more than 16 MiB are written. The folder can exceed its budget in
  // between.
  if (kept > budget_ / 4) TrimToBudget();
}

void RasterCache::TrimToBudget() const {
  const std::unique_lock<std::mutex> held(trimming_, std::try_to_lock);
  if (!held.owns_lock()) return;  // another thread is trimming
  // Reset before the walk, so files kept by other threads meanwhile count towards the next trim.
  keptSinceTrim_.store(0);
  struct Kept {
    fs::path path;
    std::uintmax_t bytes;
    fs::file_time_type asked;
  };
  std::vector<Kept> files;
  std::uintmax_t total = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (!IsArtFile(it->path())) continue;
    std::error_code unreadable;
    const std::uintmax_t bytes = it->file_size(unreadable);
    const fs::file_time_type asked = it->last_write_time(unreadable);
    if (unreadable) continue;
    files.push_back({it->path(), bytes, asked});
    total += bytes;
  }
  if (total <= budget_) return;
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.asked < b.asked; });
  for (const Kept& file : files) {
    if (total <= budget_) break;
    std::error_code ignored;
    // Only a file really deleted here lowers the total; if removal fails, the loop goes on to the
    // next oldest.
    if (fs::remove(file.path, ignored)) total -= file.bytes;
  }
}

}  // namespace engine
