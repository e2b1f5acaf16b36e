/*
 * Starts the app through the shell, gathers what it prints and how it ended, and gives tests a
 * folder to exchange files with it. Of returns only after the app has ended, so its files can be
 * read at once.
 */
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// Runs the app binary as a user would, in a scratch folder of its own.
struct BinaryRun {
  // Stays -1 if the pipe cannot be opened.
  int exitCode = -1;
  std::string output;  // stdout and stderr together

  static BinaryRun Of(const std::string& arguments) {
    BinaryRun run;
    // The arguments reach the shell as they are, so callers quote their own paths.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(ORBALIS_BINARY) +
                                "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};

// A temporary folder removed when the test ends.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    // The process id separates parallel test processes, the counter the folders within one.
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           ("orbalis-run-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    // With an error code, a failed removal cannot throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return (path / name).string();
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace test
