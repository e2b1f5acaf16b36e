#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/localisation/FormatArgument.hpp"

namespace app {

// Composite formatting of the app's texts: "{0}", "{1,5}", "{0,-3}",
// "{0:00}", "{0:F2}", "{0:N0}", "{0:#,##0.#}"; "{{" and "}}" are braces.
// Numbers are written with "." and "," whatever the language, so a text
// reads the same in every locale.
class CompositeFormat {
 public:
  // The formatted text, or none with the reason in `error` for a malformed
  // pattern, a missing argument or a format the argument cannot take.
  static std::optional<std::string> TryFormat(std::string_view pattern, const std::vector<FormatArgument>& args,
                                              std::string* error = nullptr);
  // As TryFormat, but a failure is logged and the pattern is shown as it
  // stands, so a bad translation never blanks or breaks a screen.
  static std::string Format(std::string_view pattern, const std::vector<FormatArgument>& args);

  static std::optional<std::string> FormatOne(const FormatArgument& arg, std::string_view format);
};

}  // namespace app
