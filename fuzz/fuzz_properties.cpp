// Text-table files come with translations from outside the team: any bytes.
// A malformed file may fail, never crash, and whatever it parsed must be valid
// UTF-8 that parses back to the same entry when written out escaped.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/localisation/PropertiesUtils.hpp"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string Hex4(unsigned value) {
  static const char* digits = "0123456789abcdef";
  std::string out = "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
  return out;
}

// Writes a UTF-8 text so that one line reads back as exactly this text: the
// format's own characters get a backslash, everything outside printable
// ASCII (controls, any kind of white space) becomes \uXXXX escapes.
std::string Escape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x80) {
      const int length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
      unsigned code = lead & (0x7F >> length);
      for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      if (code >= 0x10000) {
        out += Hex4(0xD800 + ((code - 0x10000) >> 10));
        out += Hex4(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        out += Hex4(code);
      }
      i += static_cast<std::size_t>(length);
      continue;
    }
    const char c = text[i++];
    if (c == '\\' || c == '=' || c == ':' || c == '#' || c == '!' || c == ' ') {
      out += '\\';
      out += c;
    } else if (lead < 0x20 || lead == 0x7F) {
      out += Hex4(lead);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  app::TextTable table;
  (void)app::PropertiesUtils::Load(table, std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& [key, text] : table) {
    app::TextTable again;
    const std::string line = Escape(key) + "=" + Escape(text) + "\n";
    Require(!app::PropertiesUtils::Load(again, line).has_value());
    Require(again.size() == 1 && again.begin()->first == key && again.begin()->second == text);
  }
  return 0;
}
