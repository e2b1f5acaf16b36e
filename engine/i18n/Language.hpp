#pragma once
#include <string>

namespace engine {

// One interface language: its English name ("Russian") and its code ("ru").
struct Language {
  std::string name;
  std::string code;
};

}  // namespace engine
