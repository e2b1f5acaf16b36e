#include "app/view/SafeAreaTopResizer.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

void SafeAreaTopResizer::Awake() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  const engine::DeviceInfo& device = engine().device();
  std::string model = device.model;
  std::transform(model.begin(), model.end(), model.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  float y = rect->anchoredPosition().y;
  y -= model.find("ane-") != std::string::npos ? kFixedNotchOffset : device.safeAreaTopInset;
  rect->SetAnchoredPosition({0, y});
}

}  // namespace app
