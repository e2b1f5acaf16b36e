/*
 * Checks that the desktop's animation switch is read through GSettings, and that the GIO library
 * is accepted only with the functions it needs. The first test writes the key itself and then asks
 * AnimationsOff, whose answer is the inverse of the stored value.
 */
#include <gtest/gtest.h>
#include <gio/gio.h>

#include <cstdlib>
#include <string>

#include "engine/device/DesktopMotion.hpp"
#include "engine/device/GioLibrary.hpp"

namespace {

// In memory, so the machine's own desktop setting is neither read nor changed.
TEST(DesktopMotionTest, AnimationsSwitchedOffOnTheDesktopAreReadAsCalm) {
  // Has to come before the first use of GSettings, because GIO chooses its default backend once
  // per process.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  // Looked up first because g_settings_new aborts the whole process when the schema is not
  // installed.
  GSettingsSchema* schema =
      source ? g_settings_schema_source_lookup(source, engine::DesktopMotion::kSchema, TRUE) : nullptr;
  if (!schema) GTEST_SKIP() << "no desktop interface schema installed: nothing to read";
  g_settings_schema_unref(schema);
  GSettings* settings = g_settings_new(engine::DesktopMotion::kSchema);
  g_settings_set_boolean(settings, engine::DesktopMotion::kKey, TRUE);
  EXPECT_FALSE(engine::DesktopMotion::AnimationsOff());
  g_settings_set_boolean(settings, engine::DesktopMotion::kKey, FALSE);
  EXPECT_TRUE(engine::DesktopMotion::AnimationsOff());
  g_settings_reset(settings, engine::DesktopMotion::kKey);
  g_object_unref(settings);
}

TEST(DesktopMotionTest, GioOpensWithEveryFunctionReadAndAForeignLibraryIsRefused) {
  std::string error;
  EXPECT_TRUE(engine::GioLibrary::Open(engine::GioLibrary::kFile, &error)) << error;
  // The maths library exists and loads, so the refusal must come from the function lookup, as the
  // error text confirms.
  EXPECT_FALSE(engine::GioLibrary::Open("libm.so.6", &error));
  EXPECT_NE(error.find("it has no g_settings_schema_source_get_default"), std::string::npos) << error;
}

}  // namespace
