#include "engine/device/DesktopMotion.hpp"

#include "engine/device/GioLibrary.hpp"

namespace engine {

bool DesktopMotion::AnimationsOff() {
  const GioLibrary* gio = GioLibrary::Shared();
  if (!gio) return false;
  // g_settings_new aborts the process on a schema it does not know, so the
  // schema and its key are looked up first.
  GSettingsSchemaSource* source = gio->SchemaSourceGetDefault();
  if (!source) return false;
  GSettingsSchema* schema = gio->SchemaSourceLookup(source, kSchema, TRUE);
  if (!schema) return false;
  bool off = false;
  if (gio->SchemaHasKey(schema, kKey)) {
    GSettings* settings = gio->NewFull(schema, nullptr, nullptr);
    off = !gio->GetBoolean(settings, kKey);
    gio->ObjectUnref(settings);
  }
  gio->SchemaUnref(schema);
  return off;
}

}  // namespace engine
