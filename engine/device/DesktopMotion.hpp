#pragma once

namespace engine {

// What the desktop says about motion: GNOME's "enable-animations" read
// through GSettings. A desktop without that setting says nothing (false).
class DesktopMotion {
 public:
  static constexpr const char* kSchema = "org.gnome.desktop.interface";
  static constexpr const char* kKey = "enable-animations";

  // True when the desktop has its animations switched off.
  static bool AnimationsOff();
};

}  // namespace engine
