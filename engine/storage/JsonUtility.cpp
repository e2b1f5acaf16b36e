#include "engine/storage/JsonUtility.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"

namespace engine::json_detail {

namespace {

constexpr std::size_t kExcerptLength = 40;

// What a message may quote of a value: a short prefix of a scalar, and only the
// kind and size of a list or an object, whose whole text could be huge.
std::string Excerpt(const nlohmann::json& value) {
  if (value.is_array()) return "a list of " + std::to_string(value.size()) + " items";
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
  std::string text;
  if (value.is_string()) {
    const std::string& whole = value.get_ref<const std::string&>();
    text = nlohmann::json(whole.substr(0, kExcerptLength))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (whole.size() > kExcerptLength) text += "...";
    return text;
  }
  text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kExcerptLength) text = text.substr(0, kExcerptLength) + "...";
  return text;
}

// The deepest nesting of lists and objects, counted without parsing (strings
// skipped), so that a deep text is refused before anything recursive sees it.
int NestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > stopAbove) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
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

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string* problem) {
  auto refuse = [problem](const std::string& why) -> std::optional<nlohmann::json> {
    if (problem)
      *problem = why;
    else
      Log::Warning("[JsonUtility] " + why + "; nothing was read");
    return std::nullopt;
  };
  // nlohmann stops at a NUL byte as if the text ended there; JSON never holds one.
  if (text.find('\0') != std::string_view::npos) return refuse("not valid JSON (a NUL byte)");
  if (NestingDepth(text, kMaxDepth) > kMaxDepth)
    return refuse("lists and objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return refuse("not valid JSON");
  if (!parsed.is_object()) return refuse(std::string("expected a JSON object, got ") + parsed.type_name());
  return parsed;
}

namespace {

void Report(ReadReport& report, const std::string& problem) {
  if (!report.exact) {
    Log::Warning("[JsonUtility] " + problem + "; kept its value");
  } else if (report.problem.empty()) {
    report.problem = problem;
  }
}

}  // namespace

void WarnWrongType(ReadReport& report, std::string_view member, const nlohmann::json& value,
                   std::string_view expected) {
  Report(report, "\"" + std::string(member) + "\" should be " + std::string(expected) + ", got " + Excerpt(value));
}

void WarnOutOfRange(ReadReport& report, std::string_view member, const nlohmann::json& value) {
  Report(report, "\"" + std::string(member) + "\" is out of range: " + Excerpt(value));
}

void WarnMissing(ReadReport& report, std::string_view member) {
  Report(report, "\"" + std::string(member) + "\" is missing");
}

void WarnException(std::string_view what, const std::exception& error) {
  Log::Warning("[JsonUtility] cannot " + std::string(what) + ": " + error.what());
}

}  // namespace engine::json_detail
