#pragma once
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Text;
}

namespace app {

// One line of a tool's history sheet: when, and what came out.
class HistoryRow : public engine::Component {
 public:
  engine::Ref<engine::Text> _whenText;
  engine::Ref<engine::Text> _resultText;

  void Show(const std::string& when, const std::string& result);
};

}  // namespace app
