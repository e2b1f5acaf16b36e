#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// One text table: key to text, both UTF-8.
using TextTable = std::map<std::string, std::string>;

// The parser of the app's text-table files (the properties format: one entry
// per logical line, "key = text", backslash escapes, \uXXXX, continuation
// lines, "#" and "!" comments).
class PropertiesUtils {
 public:
  // Parses one file's bytes (UTF-8, an optional byte-order mark) into
  // `properties`. Returns the error that stopped the parse, or none. Entries
  // read before an error stay in the table.
  static std::optional<std::string> Load(TextTable& properties, std::string_view text);

  static constexpr std::string_view kIllegalUnicode = "Invalid Unicode sequence: illegal character";
  static constexpr std::string_view kUnfinishedUnicode = "Invalid Unicode sequence: expected format \\uxxxx";
  static constexpr std::string_view kDuplicateKey = "An item with the same key has already been added. Key: ";
};

}  // namespace app
