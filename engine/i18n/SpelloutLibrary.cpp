#include "engine/i18n/SpelloutLibrary.hpp"

#include <unicode/uvernum.h>

#include "engine/base/DynamicLibrary.hpp"

// ICU renames each function after its version (unum_open is unum_open_72):
// the name a symbol has in the library is the macro's expansion, spelt out.
#define ORBALIS_SPELT(name) ORBALIS_SPELT_EXPANDED(name)
#define ORBALIS_SPELT_EXPANDED(name) #name

namespace engine {

const std::string& SpelloutLibrary::File() {
  static const std::string file = "libicui18n.so." ORBALIS_SPELT(U_ICU_VERSION_MAJOR_NUM);
  return file;
}

std::unique_ptr<const SpelloutLibrary> SpelloutLibrary::Open(const std::string& file, std::string* error) {
  // Kept open for the life of the process: ICU keeps caches of its own that
  // only it can free.
  return DynamicLibrary::Load<SpelloutLibrary>(file, error, [](SpelloutLibrary& library, const auto& bind) {
    return bind(ORBALIS_SPELT(unum_open), library.NumberFormatOpen) &&
           bind(ORBALIS_SPELT(unum_formatInt64), library.FormatInt64) &&
           bind(ORBALIS_SPELT(unum_close), library.NumberFormatClose);
  });
}

const SpelloutLibrary* SpelloutLibrary::Shared() {
  return DynamicLibrary::OpenForLife<SpelloutLibrary>(File(), "[NumberWords]", "numbers are read as digits");
}

}  // namespace engine
