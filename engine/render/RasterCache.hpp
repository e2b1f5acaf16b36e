#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Art once rasterised, kept on disk by its SVG text and pixel size, so a
// start that shows what the last one showed reads its pixels instead of
// parsing and drawing them again (the first screen's art takes librsvg tens
// of milliseconds on four cores; reading it, a few). A file is the pixels as
// the texture holds them behind a header that names the art and sums them: a
// damaged or foreign file is logged, removed and the art drawn afresh.
// Written next to their place and renamed over it, so a kill leaves the old
// file or none; the oldest files go once the folder passes its budget.
// Safe to use from several threads at once.
class RasterCache {
 public:
  // About two looks' worth of a phone screen's art.
  static constexpr std::size_t kBudgetBytes = std::size_t{64} << 20;

  explicit RasterCache(std::filesystem::path folder, std::size_t budgetBytes = kBudgetBytes);

  // The pixels kept for `svg` at this size (premultiplied ARGB, row by row),
  // or nothing when none are kept or the file is damaged.
  std::optional<std::vector<std::uint32_t>> Find(std::string_view svg, int width, int height,
                                                 std::string_view name = {}) const;
  // Keeps `pixels` (width x height) as the art of `svg` at this size. A
  // failure to write is logged once; the cache then writes no more this run.
  void Keep(std::string_view svg, int width, int height, const std::vector<std::uint32_t>& pixels) const;

  // Where the art of `svg` at this size is kept.
  std::filesystem::path FileOf(std::string_view svg, int width, int height) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path FileOfKey(std::uint64_t key) const;
  void TrimToBudget() const;

  const std::filesystem::path folder_;
  const std::size_t budget_;
  mutable std::atomic<bool> writing_{true};
  mutable std::atomic<std::size_t> keptSinceTrim_{0};
  mutable std::mutex trimming_;
};

}  // namespace engine
