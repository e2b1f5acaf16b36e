/*
 * Fills the table of GIO function pointers by symbol name, for a library of the caller's own or
 * for the shared one.
 */
#include "engine/device/GioLibrary.hpp"

#include "engine/base/DynamicLibrary.hpp"

namespace engine {

std::unique_ptr<const GioLibrary> GioLibrary::Open(const std::string& file, std::string* error) {
  // Kept open for the life of the process: GObject's types, once registered,
  // cannot be unloaded.
  return DynamicLibrary::Load<GioLibrary>(file, error, [](GioLibrary& library, const auto& bind) {
    // The chain stops at the first name that does not bind. A function pointer added to the class
    // needs a line here too, or it stays null.
    return bind("g_settings_schema_source_get_default", library.SchemaSourceGetDefault) &&
           bind("g_settings_schema_source_lookup", library.SchemaSourceLookup) &&
           bind("g_settings_schema_has_key", library.SchemaHasKey) &&
           bind("g_settings_schema_unref", library.SchemaUnref) && bind("g_settings_new_full", library.NewFull) &&
           bind("g_settings_get_boolean", library.GetBoolean) && bind("g_object_unref", library.ObjectUnref);
  });
}

const GioLibrary* GioLibrary::Shared() {
  return DynamicLibrary::OpenForLife<GioLibrary>(kFile, "[DesktopMotion]", "the desktop's motion setting is not read");
}

}  // namespace engine
