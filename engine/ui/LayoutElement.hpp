#pragma once
#include "engine/scene/Component.hpp"

namespace engine {

// Overrides of a layout child's sizes; a negative value means "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
