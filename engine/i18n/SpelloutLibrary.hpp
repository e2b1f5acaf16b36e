#pragma once
// For the types and the functions' signatures only: the library itself is
// opened at run time.
#include <unicode/unum.h>

#include <memory>
#include <string>

namespace engine {

// ICU's formatting half (libicui18n), opened the first time a number is
// written out in words instead of when the program starts: it is the larger
// half of ICU by far in relocations, and only spoken numbers use it, while
// line and grapheme breaking need only the common half the program links.
class SpelloutLibrary {
 public:
  // The file of the ICU the program was built against: its functions carry
  // that version in their names.
  static const std::string& File();

  // The process's library, opened on the first call; null (logged once) when
  // it is not installed or lacks a function used here, and numbers are then
  // read as digits. Safe from any thread.
  static const SpelloutLibrary* Shared();
  // A library by file name, opened afresh; null with why in `error`.
  static std::unique_ptr<const SpelloutLibrary> Open(const std::string& file, std::string* error);

  decltype(&unum_open) NumberFormatOpen = nullptr;
  decltype(&unum_formatInt64) FormatInt64 = nullptr;
  decltype(&unum_close) NumberFormatClose = nullptr;
};

}  // namespace engine
