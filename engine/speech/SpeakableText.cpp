/*
 * Reduces arbitrary text to the characters the speech library may be given. The string is first
 * repaired and composed by GLib, then walked once, with KindOf sorting each code point and the
 * output growing as it goes. A space is held back until a kept character follows, so the output
 * has no leading, trailing or doubled spaces.
 */
#include "engine/speech/SpeakableText.hpp"

#include <glib.h>

#include <memory>

namespace engine {
namespace {

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

// Letter stands for whatever is copied as it is and may carry marks, so digits and accepted
// punctuation count as letters too.
enum class Kind { Letter, Mark, Space, Other };

// Latin and Cyrillic are the scripts of the app's languages; every voice reads
// both (switching between English and Russian). Greek made the switch read
// freed memory too, so it is left out like every other script.
bool SpokenScript(GUnicodeScript script) {
  return script == G_UNICODE_SCRIPT_LATIN || script == G_UNICODE_SCRIPT_CYRILLIC;
}

Kind KindOf(gunichar c) {
  if (g_unichar_isspace(c)) return Kind::Space;
  // Must come before the switch, where a digit's type would fall to the default and turn into a
  // space, as digits of other scripts do.
  if (c >= '0' && c <= '9') return Kind::Letter;
  const GUnicodeType type = g_unichar_type(c);
  const GUnicodeScript script = g_unichar_get_script(c);
  switch (type) {
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_OTHER_LETTER:
      return SpokenScript(script) ? Kind::Letter : Kind::Other;
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
      // Shared accents such as U+0301 belong to no single script and report INHERITED.
      return script == G_UNICODE_SCRIPT_INHERITED || SpokenScript(script) ? Kind::Mark : Kind::Other;
    case G_UNICODE_CONNECT_PUNCTUATION:
    case G_UNICODE_DASH_PUNCTUATION:
    case G_UNICODE_CLOSE_PUNCTUATION:
    case G_UNICODE_FINAL_PUNCTUATION:
    case G_UNICODE_INITIAL_PUNCTUATION:
    case G_UNICODE_OTHER_PUNCTUATION:
    case G_UNICODE_OPEN_PUNCTUATION:
      // Latin-1 and the general punctuation block: quotes, dashes, the ellipsis.
      return c < 0x100 || (c >= 0x2010 && c <= 0x2027) ? Kind::Letter : Kind::Other;
    case G_UNICODE_CURRENCY_SYMBOL:
    case G_UNICODE_MATH_SYMBOL:
      // Keeps $, £ and +, while the euro sign (U+20AC) becomes a space.
      return c < 0x100 ? Kind::Letter : Kind::Other;
    default:
      return Kind::Other;
  }
}

void Append(std::string& out, gunichar c) {
  char bytes[6];
  // No terminating NUL is written, so the returned length says how many bytes to copy.
  out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

}  // namespace

std::string SpeakableText::From(std::string_view text, std::size_t maxCharacters) {
  const GText valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  if (!valid) return {};
  // Composing first turns e + U+0301 into one code point, which uses up no mark and only one
  // character of the cap.
  const GText composed(g_utf8_normalize(valid.get(), -1, G_NORMALIZE_NFC));
  if (!composed) return {};

  std::string out;
  std::size_t characters = 0;
  std::size_t lastBreak = std::string::npos;  // byte length of `out` at its last space
  int marks = 0;
  bool afterLetter = false;
  bool pendingSpace = false;
  for (const gchar* p = composed.get(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    Kind kind = KindOf(c);
    // A mark with no letter before it, or beyond the limit, vanishes without leaving a space, so
    // the word around it stays whole.
    if (kind == Kind::Mark && (!afterLetter || marks >= kMaxMarksPerLetter)) continue;
    if (kind == Kind::Other) kind = Kind::Space;
    if (kind == Kind::Space) {
      pendingSpace = !out.empty();
      afterLetter = false;
      continue;
    }
    const std::size_t needed = (pendingSpace ? 1 : 0) + 1;
    // With a cap of 5, "one two" has "one t" when the w no longer fits, and is cut back to 3
    // bytes, "one". A first word longer than the cap has no break to return to and is cut where it
    // stands.
    if (characters + needed > maxCharacters) {
      if (lastBreak != std::string::npos) out.resize(lastBreak);
      return out;
    }
    if (pendingSpace) {
      lastBreak = out.size();
      out += ' ';
      ++characters;
      pendingSpace = false;
    }
    Append(out, c);
    ++characters;
    if (kind == Kind::Letter) {
      afterLetter = true;
      marks = 0;
    } else {
      ++marks;
    }
  }
  return out;
}

}  // namespace engine
