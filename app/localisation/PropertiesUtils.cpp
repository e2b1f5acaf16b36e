/*
 * Reads text in the key=value style of Java properties files into a table. Load decodes the UTF-8
 * bytes to code points and runs a Parser over them; the parser gathers key and value back to back
 * in buffer_, with keyLength_ marking where the value starts, and Emit splits them and encodes
 * both back to UTF-8. An error message ends the run, and entries added before it stay in the
 * table; an empty optional means success.
 */
#include "app/localisation/PropertiesUtils.hpp"

#include <cstdint>
#include <vector>

namespace app {
namespace {

constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kReplacement = 0xFFFD;

// The characters a Unicode white-space test accepts.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

int HexValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}

// Malformed bytes become U+FFFD rather than stopping the file: one bad
// character should not cost a whole language its texts.
std::u32string DecodeUtf8(std::string_view bytes) {
  // A byte order mark is not white space to the parser and would become part of the first key.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is é.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code each length may carry, indexed by length, so an overlong form such as C0
    // 80 is refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Moves on by one byte only, so a good character right after the bad lead is still read.
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;  // a lone half of a \u surrogate pair
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    // \uD83D\uDE00 spells one character in two escapes: join the halves.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
      continue;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// ContinueCR follows a backslash and a carriage return, when a line feed may still belong to the
// same line end. KeyDone means white space has ended the key and a separator may follow.
// SkipIndent drops the indent of a continued line.
enum class State { Normal, Escape, Unicode, ContinueCR, KeyDone, SkipIndent };

class Parser {
 public:
  explicit Parser(TextTable& table) : table_(table) { buffer_.reserve(40); }

  std::optional<std::string> Run(const std::u32string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (state_ == State::Unicode) {
        if (auto error = OnUnicodeDigit(c)) return error;
        continue;
      }
      if (state_ == State::Escape) {
        OnEscaped(c);
        continue;
      }
      if (c == kLineFeed && state_ == State::ContinueCR) {
        state_ = State::SkipIndent;
        continue;
      }
      // CR LF ends the line twice; the second time nothing is gathered and nothing is emitted.
      if (c == kLineFeed || c == kCarriageReturn) {
        if (auto error = EndOfLine()) return error;
        continue;
      }
      // White space leaves lineStart_ set, so an indented # still opens a comment, while the one
      // in a=#1 belongs to the value.
      if ((c == U'#' || c == U'!') && lineStart_) {
        while (i + 1 < text.size() && text[i + 1] != kLineFeed && text[i + 1] != kCarriageReturn) ++i;
        if (i + 1 < text.size()) ++i;  // the comment's line end goes with it
        continue;
      }
      // Only the first separator counts: in a=b:c the value is b:c.
      if ((c == U'=' || c == U':') && keyLength_ == -1) {
        keyLength_ = static_cast<long>(buffer_.size());
        state_ = State::Normal;
        continue;
      }
      if (c == U'\\') {
        // An escape after the gap already belongs to the value, so the key ends here.
        if (state_ == State::KeyDone) keyLength_ = static_cast<long>(buffer_.size());
        state_ = State::Escape;
        continue;
      }
      if (IsWhiteSpace(c)) {
        if (state_ == State::ContinueCR) state_ = State::SkipIndent;
        // Drops the indent of a continued line and the space before a key or a value; space inside
        // or after a value is kept.
        if (state_ == State::SkipIndent || buffer_.empty() || static_cast<long>(buffer_.size()) == keyLength_) continue;
        if (keyLength_ == -1) {
          state_ = State::KeyDone;
          continue;
        }
      }
      if (state_ == State::SkipIndent || state_ == State::ContinueCR) state_ = State::Normal;
      // Text after a gap without a separator starts the value, so "a b" gives key a and value b.
      if (state_ == State::KeyDone) {
        keyLength_ = static_cast<long>(buffer_.size());
        state_ = State::Normal;
      }
      Store(c);
    }
    return EndOfStream();
  }

 private:
  void Store(char32_t c) {
    buffer_.push_back(c);
    lineStart_ = false;
  }

  std::optional<std::string> OnUnicodeDigit(char32_t c) {
    const int value = HexValue(c);
    if (value < 0) return std::string(PropertiesUtils::kIllegalUnicode);
    code_ = code_ * 16 + static_cast<char32_t>(value);
    if (++digits_ == 4) {
      buffer_.push_back(code_);  // the line-start flag is left as it is
      state_ = State::Normal;
    }
    return std::nullopt;
  }

  void OnEscaped(char32_t c) {
    switch (c) {
      case kCarriageReturn: state_ = State::ContinueCR; return;
      case kLineFeed: state_ = State::SkipIndent; return;
      case U'u':
        state_ = State::Unicode;
        digits_ = 0;
        code_ = 0;
        return;
      case U'b': Store(0x08); break;
      case U'f': Store(0x0C); break;
      case U'n': Store(0x0A); break;
      case U'r': Store(0x0D); break;
      case U't': Store(0x09); break;
      default: Store(c); break;
    }
    state_ = State::Normal;
  }

  std::optional<std::string> EndOfLine() {
    std::optional<std::string> error;
    // A blank line has neither text nor a separator and adds nothing; a line of just = adds an
    // empty key.
    if (!buffer_.empty() || keyLength_ == 0) error = Emit(keyLength_, false);
    buffer_.clear();
    keyLength_ = -1;
    state_ = State::Normal;
    lineStart_ = true;
    return error;
  }

  std::optional<std::string> EndOfStream() {
    if (state_ == State::Unicode) return std::string(PropertiesUtils::kUnfinishedUnicode);
    long k = keyLength_;
    if (!buffer_.empty() && keyLength_ == -1) k = static_cast<long>(buffer_.size());
    if (k < 0) return std::nullopt;
    return Emit(k, state_ == State::Escape);
  }

  std::optional<std::string> Emit(long keyLength, bool endsInBackslash) {
    const std::size_t k = keyLength < 0 ? buffer_.size() : static_cast<std::size_t>(keyLength);
    std::string key = ToUtf8(std::u32string_view(buffer_).substr(0, k));
    std::string value = ToUtf8(std::u32string_view(buffer_).substr(k));
    if (endsInBackslash) value.push_back('\0');
    // Also catches a key that was in the table before Load was called.
    if (table_.count(key) != 0) return std::string(PropertiesUtils::kDuplicateKey) + key;
    table_.emplace(std::move(key), std::move(value));
    return std::nullopt;
  }

  TextTable& table_;
  std::u32string buffer_;
  // Stays -1 until the key's end is known; 0 is a real, empty key.
  long keyLength_ = -1;
  bool lineStart_ = true;
  State state_ = State::Normal;
  int digits_ = 0;
  char32_t code_ = 0;
};

}  // namespace

std::optional<std::string> PropertiesUtils::Load(TextTable& properties, std::string_view text) {
  return Parser(properties).Run(DecodeUtf8(text));
}

}  // namespace app
