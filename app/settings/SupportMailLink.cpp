/*
 * Assembles a mailto link from fixed pieces that are already encoded and device values that are
 * encoded as they are added.
 */
#include "app/settings/SupportMailLink.hpp"

namespace app {

// Works byte by byte, so "#" becomes "%23" and a UTF-8 letter of two bytes becomes two escapes.
std::string SupportMailLink::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // As a signed char, a byte above 127 could give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string SupportMailLink::Build(std::string_view address, const Device& device) {
  std::string link = "mailto:";
  link += address;
  link += "?subject=Orbalis&body=%0D%0A%0D%0A%0D%0A%0D%0A%20Device:%20";
  link += PercentEncode(device.model);
  link += ",%20%0D%0A%20OS%20version:%20";
  link += PercentEncode(device.osDescription);
  link += ",%20%0D%0A%20App%20version:%20";
  link += PercentEncode(device.appVersion);
  link += ",%20%0D%0A%20";
  link += device.isAndroid ? "adid" : "idfa";
  // The fixed pieces hold no blanks; an address from the settings might.
  std::string spaced;
  // Only blanks are replaced here; encoding the whole link would turn its existing "%" signs into
  // "%25".
  for (const char c : link) spaced += c == ' ' ? std::string("%20") : std::string(1, c);
  return spaced;
}

}  // namespace app
