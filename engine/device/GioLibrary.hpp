#pragma once
// For the types and the functions' signatures only: the library itself is
// opened at run time.
#include <gio/gio.h>

#include <memory>
#include <string>

namespace engine {

// GIO's settings, opened when the desktop's motion setting is first read
// instead of when the program starts: GIO and what it links (mount tables,
// SELinux, GObject's type system) cost every start-up their loading and
// relocation, while only a window run asks the desktop anything.
class GioLibrary {
 public:
  static constexpr const char* kFile = "libgio-2.0.so.0";

  // The process's library, opened on the first call; null (logged once) when
  // it is not installed or lacks a function the engine calls, and the
  // desktop then says nothing.
  static const GioLibrary* Shared();
  // A library by file name, opened afresh; null with why in `error`.
  static std::unique_ptr<const GioLibrary> Open(const std::string& file, std::string* error);

  decltype(&g_settings_schema_source_get_default) SchemaSourceGetDefault = nullptr;
  decltype(&g_settings_schema_source_lookup) SchemaSourceLookup = nullptr;
  decltype(&g_settings_schema_has_key) SchemaHasKey = nullptr;
  decltype(&g_settings_schema_unref) SchemaUnref = nullptr;
  decltype(&g_settings_new_full) NewFull = nullptr;
  decltype(&g_settings_get_boolean) GetBoolean = nullptr;
  decltype(&g_object_unref) ObjectUnref = nullptr;
};

}  // namespace engine
