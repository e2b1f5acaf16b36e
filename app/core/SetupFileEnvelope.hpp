#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The wrapping every setup file carries: one JSON text stored as the single
// string of a .NET remoting binary stream, so files move between the app's
// builds on every platform unchanged.
class SetupFileEnvelope {
 public:
  // The file bytes for `json`. Returns an empty string (and logs) for a text
  // too long for the format's 31-bit length, which no caller should ever reach.
  static std::string Encode(std::string_view json);

  // The JSON text inside `bytes`, or nothing when the bytes are not exactly
  // one well-formed envelope. The reason (what and at which byte) goes to
  // `error` when given, for the caller to report; otherwise it is logged.
  static std::optional<std::string> Decode(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace app
