/*
 * Finds where user-perceived characters end by running ICU's character break iterator over the
 * text. The iterator reads through a UText opened on UTF-8, so the boundaries it returns are byte
 * offsets into the string.
 */
#include "engine/ui/InputFieldGraphemes.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

namespace engine {

std::vector<std::size_t> InputFieldGraphemes::Ends(const std::string& utf8) {
  std::vector<std::size_t> ends;
  if (utf8.empty()) return ends;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UText, decltype(&utext_close)> text(
      utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status), &utext_close);
  // Declared after the UText it reads, so it is closed first. ICU calls return early once status
  // holds a failure, so the errors of all three calls can be checked together below.
  std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status),
                                                                &ubrk_close);
  if (U_SUCCESS(status)) ubrk_setUText(breaks.get(), text.get(), &status);
  if (U_FAILURE(status)) {
    // Without the break rules every byte run counts alone: a stricter limit,
    // never a looser one.
    for (std::size_t i = 1; i <= utf8.size(); ++i)
      if (i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ends.push_back(i);
    return ends;
  }
  for (int32_t end = ubrk_next(breaks.get()); end != UBRK_DONE; end = ubrk_next(breaks.get()))
    ends.push_back(static_cast<std::size_t>(end));
  return ends;
}

int InputFieldGraphemes::Count(const std::string& utf8) { return static_cast<int>(Ends(utf8).size()); }

}  // namespace engine
