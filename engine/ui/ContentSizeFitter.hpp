#pragma once
#include "engine/scene/Component.hpp"

namespace engine {

// Sizes its rect to what its content asks (a layout group's children, a text).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
};

}  // namespace engine
