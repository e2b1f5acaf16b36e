#pragma once

namespace engine {
class Scene;
}

namespace app {

// The template of the random number tool: the two bound fields, the display
// and the generate button.
class RandomNumberTemplate {
 public:
  static constexpr const char* kName = "RandomNumberManager";
  static constexpr const char* kInitialMin = "1";
  static constexpr const char* kInitialMax = "100";
  // One more than the longest bound (a minus and nine digits), so that the
  // character past the limit reaches the tool, which answers it.
  static constexpr int kFieldCharacterLimit = 11;
  static void Register(engine::Scene& scene);
};

}  // namespace app
