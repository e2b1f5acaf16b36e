/*
 * Fills a pattern's {index,width:format} items from a list of arguments. TryFormat walks the
 * pattern once, copying plain characters, and hands each item to FormatOne, which sends numbers to
 * Standard for a letter with digits such as F2, or to Custom for a picture such as #,##0.0. Both
 * take their rounded digits from FixedDigits, which drops the sign, so they put the minus back
 * themselves. A failure below comes up as an empty optional, and Format turns it into a log line
 * and the raw pattern.
 */
#include "app/localisation/CompositeFormat.hpp"

#include <charconv>
#include <cmath>

#include "engine/base/Log.hpp"

namespace app {
namespace {

// Counts UTF-8 characters by leaving out continuation bytes, which have the form 10xxxxxx: "é" is
// two bytes but counts as one.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string GroupThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the number of digits left is a multiple of three: 1234567 gets one
    // before the 2, with six left, and one before the 5, with three left.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// |value| rounded half away from zero to `decimals`, as integer and fraction
// digits. The rounding works on the shortest decimal that reads back to the
// value, so 0.25 rounds to 0.3 as a reader expects, not by its binary tail.
std::pair<std::string, std::string> FixedDigits(double value, int decimals) {
  // Fixed notation writes out every digit, so the largest double needs 309 characters; the buffer
  // leaves room for that.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
  const auto dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  const auto places = static_cast<std::size_t>(decimals);
  const bool roundUp = fraction.size() > places && fraction[places] >= '5';
  // Cuts off or pads with zeros, so the deciding digit has to be read before this.
  fraction.resize(places, '0');
  if (roundUp) {
    // The carry runs over both parts as one string: 9.996 at two places becomes 999, the nines
    // turn to 000 and a 1 goes in front, and splitting two digits off 1000 gives 10 and 00.
    std::string digits = whole + fraction;
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
    whole = digits.substr(0, digits.size() - places);
    fraction = digits.substr(digits.size() - places);
  }
  return {whole, fraction};
}

// An empty spec gives the fallback; anything but a whole number from 0 to 99, overflow included,
// gives none.
std::optional<int> Precision(std::string_view spec, int fallback) {
  if (spec.empty()) return fallback;
  int value = 0;
  auto [end, ec] = std::from_chars(spec.data(), spec.data() + spec.size(), value);
  if (ec != std::errc() || end != spec.data() + spec.size() || value < 0 || value > 99) return std::nullopt;
  return value;
}

std::string Shortest(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A custom pattern of "0" (a digit always shown), "#" (a digit when there is
// one), "." and "," (thousands), other characters copied.
std::string Custom(double value, std::string_view pattern) {
  const auto dot = pattern.find('.');
  const std::string_view whole = pattern.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  int lastZero = -1, places = 0;
  for (const char c : fraction) {
    if (c == '0' || c == '#') {
      if (c == '0') lastZero = places;
      ++places;
    }
  }
  const int required = lastZero + 1;  // a "#" before the last "0" still shows
  // Rounds to the full count of placeholders first and then drops zeros that only a "#" asked for:
  // 1.5 with 0.0# gives the fraction 50, of which the last 0 goes, leaving 1.5.
  auto [intDigits, fracDigits] = FixedDigits(value, places);
  while (static_cast<int>(fracDigits.size()) > required && !fracDigits.empty() && fracDigits.back() == '0')
    fracDigits.pop_back();

  const bool grouping = whole.find(',') != std::string_view::npos;
  int minimumInt = 0;
  for (const char c : whole)
    if (c == '0') ++minimumInt;
  // A zero whole part counts as no digits, so only the "0" placeholders bring it back: 0.5 gives
  // .5 with #.0 and 0.5 with 0.0.
  if (intDigits == "0") intDigits.clear();
  while (static_cast<int>(intDigits.size()) < minimumInt) intDigits.insert(intDigits.begin(), '0');
  // Grouping comes after the zero padding, so padded zeros are grouped too: 7 with 0,000 gives
  // 0,007.
  if (grouping && !intDigits.empty()) intDigits = GroupThousands(intDigits);

  // Literals of the whole part stay around the digits: before the first
  // placeholder and after the last.
  const auto first = whole.find_first_of("0#");
  const auto last = whole.find_last_of("0#");
  std::string out;
  if (first == std::string_view::npos) {
    out += whole;
    out += intDigits;
  } else {
    out += whole.substr(0, first);
    out += intDigits;
    out += whole.substr(last + 1);
  }
  if (!fracDigits.empty()) {
    out += '.';
    out += fracDigits;
  }
  for (const char c : fraction)
    if (c != '0' && c != '#') out += c;
  // A value that rounds to nothing loses its minus: -0.04 with 0.0 shows 0.0.
  const bool zero = intDigits.find_first_not_of("0,") == std::string::npos &&
                    fracDigits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

std::optional<std::string> Standard(double value, bool integral, char kind, std::string_view spec) {
  const bool negative = value < 0;
  switch (kind) {
    case 'D': {
      if (!integral) return std::nullopt;
      auto precision = Precision(spec, 0);
      if (!precision) return std::nullopt;
      // The precision counts digits only, with the minus outside it: -5 with D3 gives -005.
      std::string digits = FixedDigits(value, 0).first;
      while (static_cast<int>(digits.size()) < *precision) digits.insert(digits.begin(), '0');
      return (negative ? "-" : "") + digits;
    }
    case 'F':
    case 'N': {
      auto precision = Precision(spec, 2);
      if (!precision) return std::nullopt;
      auto [whole, fraction] = FixedDigits(value, *precision);
      if (kind == 'N') whole = GroupThousands(whole);
      std::string out = whole + (fraction.empty() ? "" : "." + fraction);
      const bool zero = out.find_first_not_of("0.,") == std::string::npos;
      return (negative && !zero ? "-" : "") + out;
    }
    case 'G': return integral ? FixedDigits(value, 0).first.insert(0, negative ? "-" : "") : Shortest(value);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> CompositeFormat::FormatOne(const FormatArgument& arg, std::string_view format) {
  // A text argument is taken as it is and its format is ignored.
  if (const auto* text = std::get_if<std::string>(&arg)) return *text;
  const bool integral = std::holds_alternative<std::int64_t>(arg);
  const double value = integral ? static_cast<double>(std::get<std::int64_t>(arg)) : std::get<double>(arg);
  if (format.empty()) return integral ? std::to_string(std::get<std::int64_t>(arg)) : Shortest(value);
  const char kind = static_cast<char>(format[0] >= 'a' && format[0] <= 'z' ? format[0] - 'a' + 'A' : format[0]);
  // The letter must be followed by digits alone; otherwise, as in "Day 0", the format is a custom
  // pattern and the letter is copied.
  const bool standard = std::string_view("DFNG").find(kind) != std::string_view::npos &&
                        format.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
  if (standard) return Standard(value, integral, kind, format.substr(1));
  if (integral && std::abs(std::get<std::int64_t>(arg)) > (std::int64_t{1} << 53)) {
    return std::nullopt;  // beyond what the custom path can show exactly
  }
  return Custom(value, format);
}

std::optional<std::string> CompositeFormat::TryFormat(std::string_view pattern, const std::vector<FormatArgument>& args,
                                                      std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = reason;
    return std::nullopt;
  };
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return fail("a lone '}' at " + std::to_string(i));
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // The first closing brace ends the item, so a format cannot contain one.
    const auto close = pattern.find('}', i);
    if (close == std::string_view::npos) return fail("a '{' at " + std::to_string(i) + " is never closed");
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    i = close;
    std::string_view format;
    // The format is split off before the width, so the comma in {0:#,##0} stays with the format.
    if (const auto colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int width = 0;
    if (const auto comma = item.find(','); comma != std::string_view::npos) {
      // Spaces before the width are allowed; a plus sign is not, since from_chars takes only a
      // minus.
      std::string_view widthText = item.substr(comma + 1);
      while (!widthText.empty() && widthText.front() == ' ') widthText.remove_prefix(1);
      auto [end, ec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
      if (ec != std::errc() || end != widthText.data() + widthText.size() || std::abs(width) > 1000)
        return fail("the width in {" + std::string(item) + "} is not a number");
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size())
      return fail("{" + std::string(item) + "} is not an argument index");
    if (index >= args.size())
      return fail("{" + std::to_string(index) + "} asks for an argument, but there are " + std::to_string(args.size()));
    auto formatted = FormatOne(args[index], format);
    if (!formatted) return fail("\"" + std::string(format) + "\" cannot format argument " + std::to_string(index));
    // The width is measured in characters, not bytes. Positive widths pad on the left and negative
    // ones on the right: 42 in {0,5} gets three spaces before it, in {0,-5} three after.
    const std::size_t length = CodePoints(*formatted);
    const std::size_t target = static_cast<std::size_t>(std::abs(width));
    if (length < target) {
      const std::string padding(target - length, ' ');
      *formatted = width > 0 ? padding + *formatted : *formatted + padding;
    }
    out += *formatted;
  }
  return out;
}

std::string CompositeFormat::Format(std::string_view pattern, const std::vector<FormatArgument>& args) {
  std::string error;
  if (auto text = TryFormat(pattern, args, &error)) return *text;
  engine::Log::Warning("[LocalizedText] cannot format \"" + std::string(pattern) + "\": " + error);
  return std::string(pattern);
}

}  // namespace app
