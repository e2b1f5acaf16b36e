#pragma once

namespace engine {
class Scene;
}

namespace app {

// The widget gallery (`orbalis --scene ui-demo`): every widget of the UI
// toolkit on one screen, a scroll area of rows and a list of 10,000 items
// that keeps views only for what is in its window. The status line says
// what the last touch did, so a screenshot shows the effect of a script.
class UiDemoScene {
 public:
  static constexpr const char* kName = "ui-demo";
  static constexpr int kLongListItems = 10000;
  static void Build(engine::Scene& scene);
};

}  // namespace app
