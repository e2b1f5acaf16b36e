/*
 * Turns the app's argument list into a LaunchOptions value, or into a one-line reason why it
 * cannot. The arguments are walked once from left to right, a flag that takes a value also
 * consuming the argument after it, and the number helpers refuse anything but a complete number.
 * Rules that tie two flags together wait until the walk is over, so the order of the flags does
 * not matter to them. The usage text is written out by hand, so a new flag needs an entry there
 * too.
 */
#include "engine/automation/LaunchOptions.hpp"

#include <charconv>

namespace engine {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so the end check is what rejects
  // "12px". Leading blanks, a plus sign and values too large for T fail as well.
  return error == std::errc{} && end == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" leaves "20x30" for
  // the height, which fails.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  constexpr int kMaxSide = 8192;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

// The first bad argument ends parsing and drops everything gathered so far; when a flag is
// repeated, its last value wins. `error` may be null.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  LaunchOptions options;
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Advancing i here makes the loop step over the value; null means that the flag was the last
    // argument.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      options.showHelp = true;
    } else if (flag == "--version") {
      options.showVersion = true;
    } else if (flag == "--no-mic") {
      options.noMic = true;
    } else if (flag == "--data-dir" || flag == "--device-language" || flag == "--mic-file" || flag == "--script" ||
               flag == "--scene") {
      const std::string* v = value();
      if (!v || v->empty()) return fail(flag + " needs a value");
      if (flag == "--data-dir") options.dataDir = *v;
      if (flag == "--device-language") options.deviceLanguage = *v;
      if (flag == "--mic-file") options.micFile = *v;
      if (flag == "--script") options.script = *v;
      if (flag == "--scene") options.scene = *v;
    } else if (flag == "--seed") {
      const std::string* v = value();
      std::uint64_t seed = 0;
      // The target is unsigned, so from_chars refuses a minus sign and "-1" ends up here.
      if (!v || !ParseNumber(*v, seed)) return fail("--seed needs a non-negative whole number");
      options.seed = seed;
    } else if (flag == "--screenshot-size") {
      const std::string* v = value();
      if (!v || !ParseSize(*v, options.screenshotWidth, options.screenshotHeight))
        return fail("--screenshot-size needs WIDTHxHEIGHT, e.g. 1080x1920");
    } else if (flag == "--safe-area-top") {
      const std::string* v = value();
      if (!v || !ParseNumber(*v, options.safeAreaTop) || options.safeAreaTop < 0 || options.safeAreaTop > 1000)
        return fail("--safe-area-top needs a whole number of pixels from 0 to 1000");
    } else if (flag == "--platform") {
      const std::string* v = value();
      const auto kind = v ? ParsePlatformKind(*v) : std::nullopt;
      if (!kind) return fail("--platform needs android, ios or desktop");
      options.platform = *kind;
    } else {
      return fail("unknown option '" + flag + "'");
    }
  }
  // Checked after the loop so that "--platform ios --headless" passes just like the reverse order.
  // Desktop may be named without --headless.
  if (options.platform != PlatformKind::Desktop && !options.headless)
    return fail("--platform is only for --headless runs");
  if (options.micFile && options.noMic) return fail("--mic-file and --no-mic exclude each other");
  return options;
}

std::string LaunchOptions::Usage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "  --headless               no window and no devices; fixed 1/60 s frames, as fast as possible\n"
         "  --script FILE            run an automation script (see README)\n"
         "  --data-dir DIR           private data folder and preferences (default: the user's app folder)\n"
         "  --seed N                 fix the random source\n"
         "  --device-language NAME   the system language the app sees, e.g. English, Russian\n"
         "  --mic-file WAV           headless microphone input from a WAV file\n"
         "  --no-mic                 behave as a device without a microphone\n"
         "  --screenshot-size WxH    size of headless screenshots (default 1080x1920)\n"
         "  --safe-area-top PX       pixels a notch takes from the top of the screen (default 0)\n"
         "  --platform KIND          android, ios or desktop (headless only; default desktop)\n"
         "  --scene NAME             start another registered scene\n"
         "  --version                print the version and exit\n"
         "  --help                   print this text and exit\n";
}

}  // namespace engine
