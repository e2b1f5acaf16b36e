/*
 * Checks a whole script before any of it runs and turns it into a list of commands in time order.
 * The text is cut into lines, and each line that holds a command is read token by token: a time, a
 * verb, then the arguments that the verb's row in the rule table asks for. The previous command's
 * time and line are carried along to keep time from going back. The first error clears the
 * commands already read, so a caller gets either all of them or none.
 */
#include "engine/automation/ScriptParser.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

// The kinds of argument a verb can ask for; Accepts holds the test for each, except that a Path is
// checked in ParseLine and Text takes whatever is left of the line.
enum class Argument { Path, Fraction, TouchId, Number, NonNegative, KeyName, KeyState, PngFile, JsonFile, Text };

struct VerbRule {
  std::string_view verb;
  std::string_view expects;  // completes "'verb' expects ..."
  std::vector<Argument> arguments;
};

const std::vector<VerbRule>& Rules() {
  using enum Argument;
  // The order of the kinds is the order of ScriptCommand::args, and so fixes the indices that
  // command handlers read. A Text argument must come last because it uses up the line. A verb
  // added here also needs a handler in ScriptRunner, or the script fails when it gets there.
  static const std::vector<VerbRule> rules = {
      {"tap", "a PATH", {Path}},
      {"probe", "a PATH", {Path}},
      {"tap-at", "2 numbers X Y in 0..1", {Fraction, Fraction}},
      {"touch-down", "a touch ID (integer >= 0) and 2 numbers X Y in 0..1", {TouchId, Fraction, Fraction}},
      {"touch-move", "a touch ID (integer >= 0) and 2 numbers X Y in 0..1", {TouchId, Fraction, Fraction}},
      {"touch-up", "a touch ID (integer >= 0)", {TouchId}},
      {"type", "a PATH and then the TEXT", {Path, Text}},
      {"clear", "a PATH", {Path}},
      {"end-edit", "a PATH", {Path}},
      {"drag", "a PATH and a number VALUE", {Path, Number}},
      {"accel", "3 numbers X Y Z in g", {Number, Number, Number}},
      {"mic-level", "a number A >= 0", {NonNegative}},
      {"key", "a key NAME and 'down' or 'up'", {KeyName, KeyState}},
      {"screenshot", "a FILE ending in .png", {PngFile}},
      {"dump", "a FILE ending in .json", {JsonFile}},
      {"quit", "nothing more", {}},
  };
  return rules;
}

const VerbRule* FindRule(std::string_view verb) {
  for (const auto& rule : Rules()) {
    // The pointer stays valid after the return because the table is a static that is never
    // changed.
    if (rule.verb == verb) return &rule;
  }
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the next blank-separated token off the front of `rest`; empty once
// the line is used up.
std::string_view TakeToken(std::string_view& rest) {
  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const auto token = rest.substr(start, end - start);
  // The blank that ended the token stays at the front of `rest`; the Text argument relies on
  // finding it there.
  rest.remove_prefix(end);
  return token;
}

// Plain decimal notation only: "1", "-0.5", ".5", "2e-3"; no inf, nan or hex,
// which a script writer never means.
std::optional<double> ParseNumber(std::string_view text) {
  const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  // Looking at the first character after an optional '-' keeps out "inf", "nan" and "+1". A lone
  // "-" has nothing after the sign and fails here too.
  if (first >= text.size() || !(IsDigit(text[first]) || text[first] == '.')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "0x10" gets this far, but from_chars reads just the 0 and stops at the 'x', so the end check
  // rejects it. "1e999" is reported as out of range.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Times are digits with an optional fraction: no sign, no exponent.
std::optional<double> ParseTime(std::string_view text) {
  bool digit = false, point = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Without this flag a lone "." would pass the loop, having a point but no digit.
  if (!digit) return std::nullopt;
  return ParseNumber(text);
}

bool IsTouchId(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  // The digits are known to be good by now; this conversion is for the range, so 2147483647 passes
  // and 2147483648 does not where int has 32 bits.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

bool IsWord(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !IsDigit(c) && c != '_' && c != '-') return false;
  }
  return true;
}

bool IsFileWithExtension(std::string_view text, std::string_view extension) {
  // Strictly longer than the extension, so ".png" alone is no file name. The comparison is
  // case-sensitive: "a.PNG" is refused.
  return text.size() > extension.size() && text.ends_with(extension);
}

bool Accepts(Argument kind, std::string_view token) {
  switch (kind) {
    case Argument::Fraction: {
      const auto value = ParseNumber(token);
      return value && *value >= 0 && *value <= 1;
    }
    case Argument::TouchId: return IsTouchId(token);
    case Argument::Number: return ParseNumber(token).has_value();
    case Argument::NonNegative: {
      const auto value = ParseNumber(token);
      return value && *value >= 0;
    }
    case Argument::KeyName: return IsWord(token);
    // Exact words only; "Down" is an error.
    case Argument::KeyState: return token == "down" || token == "up";
    case Argument::PngFile: return IsFileWithExtension(token, ".png");
    case Argument::JsonFile: return IsFileWithExtension(token, ".json");
    case Argument::Path:  // checked by the caller, which reports ObjectPath's reason
    case Argument::Text: return true;
  }
  return false;
}

// Quotes a token for a message, cut short so a runaway line stays readable.
std::string Quote(std::string_view token) {
  constexpr std::size_t kLongest = 60;
  if (token.size() <= kLongest) return "'" + std::string(token) + "'";
  // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut would land on one, it moves
  // back to that character's first byte, and the whole character is left out.
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
  return "'" + std::string(token.substr(0, cut)) + "...'";
}

ScriptParseError LineError(int line, const std::string& text) {
  return {line, "line " + std::to_string(line) + ": " + text};
}

// Time and line of the last command read. The zeros hold until there is one, and since times carry
// no sign, the first command cannot be earlier than them.
struct Previous {
  double time = 0;
  int line = 0;
};

// Reads one non-comment line into `command`, or says what is wrong with it.
std::optional<ScriptParseError> ParseLine(std::string_view rest, int line, Previous previous, ScriptCommand& command) {
  const auto fail = [line](const std::string& text) { return LineError(line, text); };
  const auto timeToken = TakeToken(rest);
  const auto time = ParseTime(timeToken);
  if (!time) return fail("expected a time in seconds (a number >= 0) first, got " + Quote(timeToken));
  // Equal times are allowed; such commands run in the order they are written.
  if (*time < previous.time) {
    return fail("time " + Quote(timeToken) + " is earlier than the time of line " + std::to_string(previous.line) +
                "; times must not go back");
  }
  const auto verb = TakeToken(rest);
  if (verb.empty()) return fail("expected a command after the time " + Quote(timeToken));
  const VerbRule* rule = FindRule(verb);
  if (!rule) return fail("unknown command " + Quote(verb));

  command.line = line;
  command.time = *time;
  command.verb = std::string(verb);
  const std::string expects = Quote(verb) + " expects " + std::string(rule->expects);
  // The last token read, for saying where a line breaks off: "3 drag Slider" is reported as ending
  // after 'Slider'.
  std::string_view last = verb;
  for (const Argument kind : rule->arguments) {
    if (kind == Argument::Text) {
      // The rest of the line after one separator, verbatim: spaces, '#' and all.
      if (!rest.empty()) rest.remove_prefix(1);
      // For "2 type Field  hi #1" with two blanks after Field, one is the separator and " hi #1"
      // is stored. With nothing after the path the text is empty, which is not an error.
      command.args.emplace_back(rest);
      // Emptied so that the check for extra tokens below finds nothing.
      rest = {};
      break;
    }
    const auto token = TakeToken(rest);
    if (token.empty()) return fail(expects + ", but the line ends after " + Quote(last));
    if (kind == Argument::Path) {
      std::string reason;
      // Parsed here only for its verdict and reason; the command keeps the text, and
      // ScriptCommand::Path parses it again.
      if (!ObjectPath::Parse(token, &reason)) return fail(Quote(verb) + " " + reason);
    } else if (!Accepts(kind, token)) {
      return fail(expects + ", got " + Quote(token));
    }
    command.args.emplace_back(token);
    last = token;
  }
  if (const auto extra = TakeToken(rest); !extra.empty()) return fail(expects + ", got an extra " + Quote(extra));
  return std::nullopt;
}

ScriptParseResult ParseText(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors save one
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  ScriptParseResult result;
  int line = 0;
  Previous previous;
  while (!text.empty()) {
    // Tested before the increment, since overflowing a signed int is undefined behaviour.
    if (line == std::numeric_limits<int>::max()) {
      result.error = LineError(line, "the script has more lines than can be counted");
      result.commands.clear();
      return result;
    }
    ++line;
    const auto newline = text.find('\n');
    std::string_view content = text.substr(0, newline);
    // The last line may lack a newline. Without the special case npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // Files with Windows line ends leave a '\r' here, which would otherwise become part of the
    // last token or of typed text.
    if (content.ends_with('\r')) content.remove_suffix(1);

    std::size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) ++first;
    // The line was counted before being skipped, so the numbers in messages match the script as an
    // editor shows it.
    if (first == content.size() || content[first] == '#') continue;

    ScriptCommand command;
    if (auto error = ParseLine(content, line, previous, command)) {
      result.error = std::move(error);
      result.commands.clear();
      return result;
    }
    // Updated only for commands, so a message about time going back names the line that set the
    // time, not a comment in between.
    previous = {command.time, line};
    result.commands.push_back(std::move(command));
  }
  return result;
}

ScriptParseResult Failure(std::string message) {
  ScriptParseResult result;
  result.error = ScriptParseError{0, std::move(message)};
  return result;
}

}  // namespace

ScriptParseResult ScriptParser::Parse(std::string_view text) {
  auto result = ParseText(text);
  if (!result.ok()) Log::Warning("[ScriptParser] " + result.error->message);
  return result;
}

ScriptParseResult ScriptParser::ParseFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  const auto unreadable = [&name](const std::string& reason) {
    auto result = Failure("cannot read script '" + name + "': " + reason);
    Log::Error("[ScriptParser] " + result.error->message);
    return result;
  };
  // With an error_code, status() reports file system failures here instead of throwing.
  std::error_code status;
  const auto type = std::filesystem::status(path, status).type();
  if (type == std::filesystem::file_type::not_found) return unreadable("no such file");
  if (status) return unreadable(status.message());
  // On some platforms a directory opens as a stream without complaint and would then read as an
  // empty, valid script.
  if (type != std::filesystem::file_type::regular) return unreadable("not a regular file");
  std::ifstream file(path, std::ios::binary);
  if (!file) return unreadable("it cannot be opened");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto result = ParseText(text);
  if (!result.ok()) Log::Warning("[ScriptParser] " + name + ": " + result.error->message);
  return result;
}

}  // namespace engine
