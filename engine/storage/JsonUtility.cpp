#include "engine/storage/JsonUtility.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"

namespace engine::json_detail {

namespace {

constexpr std::size_t kExcerptLength = 40;

std::string Excerpt(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kExcerptLength) text = text.substr(0, kExcerptLength) + "...";
  return text;
}

}  // namespace

// nlohmann stores numbers as doubles and prints a double as its shortest
// round-trip text, so handing it the double nearest the float's own shortest text
// ("0.1") makes it print exactly that text. nlohmann also reads through a double,
// and rounding that double to float lands back on the float for every finite float
// (checked over all 2^32) but two, +-7.038531e-26, where the text sits next to a
// rounding boundary; those keep the float's exact value (longer text, same float).
double FloatForJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double nearest = 0;
  std::from_chars(text, written.ptr, nearest);
  return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

std::optional<float> FloatFromJson(double value) {
  // Up to half a step above FLT_MAX still rounds to FLT_MAX (its text, 3.4028235e+38, is above it).
  constexpr double kLimit = 0x1.ffffffp127;
  if (std::isfinite(value) && std::fabs(value) >= kLimit) return std::nullopt;
  return static_cast<float>(value);
}

std::string Dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseObject(std::string_view text) {
  // nlohmann stops at a NUL byte as if the text ended there; JSON never holds one.
  if (text.find('\0') != std::string_view::npos) {
    Log::Warning("[JsonUtility] not valid JSON (a NUL byte); nothing was read");
    return std::nullopt;
  }
  auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    Log::Warning("[JsonUtility] not valid JSON; nothing was read");
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    Log::Warning(std::string("[JsonUtility] expected a JSON object, got ") + parsed.type_name() + "; nothing was read");
    return std::nullopt;
  }
  return parsed;
}

void WarnWrongType(std::string_view member, const nlohmann::json& value, std::string_view expected) {
  Log::Warning("[JsonUtility] \"" + std::string(member) + "\" should be " + std::string(expected) + ", got " +
               Excerpt(value) + "; kept its value");
}

void WarnOutOfRange(std::string_view member, const nlohmann::json& value) {
  Log::Warning("[JsonUtility] \"" + std::string(member) + "\" is out of range: " + Excerpt(value) +
               "; kept its value");
}

void WarnException(std::string_view what, const std::exception& error) {
  Log::Warning("[JsonUtility] cannot " + std::string(what) + ": " + error.what());
}

}  // namespace engine::json_detail
