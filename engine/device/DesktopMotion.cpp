#include "engine/device/DesktopMotion.hpp"

#include <gio/gio.h>

namespace engine {

bool DesktopMotion::AnimationsOff() {
  // g_settings_new aborts the process on a schema it does not know, so the
  // schema and its key are looked up first.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return false;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
  if (!schema) return false;
  bool off = false;
  if (g_settings_schema_has_key(schema, kKey)) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    off = !g_settings_get_boolean(settings, kKey);
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return off;
}

}  // namespace engine
