/*
 * Gives a test its own directory, emptied and created by the constructor and deleted with its
 * contents by the destructor.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine_test {

// A fresh folder under the system's temporary folder for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    std::string name = "orbalis-test-";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
      for (const char c : std::string(info->test_suite_name()) + "-" + info->name())
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    // The process id keeps test processes running side by side apart, and the counter keeps apart
    // several folders made within one process.
    name += "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, since an exception leaving a
    // destructor would end the whole run.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine_test
