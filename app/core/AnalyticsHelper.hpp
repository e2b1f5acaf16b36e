#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Scene settings for session analytics; nothing reads them yet.
class AnalyticsHelper : public engine::Component {
 public:
  float _minutesBetweenSessions = 30.0f;
  bool _actualPauseStatus = false;
};

}  // namespace app
