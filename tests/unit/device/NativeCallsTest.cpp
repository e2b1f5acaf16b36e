/*
 * Checks a registry that maps a class name and a method name to a function. CallStatic returns
 * true when the function ran to its end, and false when it is missing, null or throws. Calls are
 * recorded as "Class.Method" in the order made, whether or not a function was found.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/device/NativeCalls.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using engine::LogLevel;
using engine::NativeCalls;

TEST(NativeCalls, RegisteredMethodsRunAndEveryCallIsRecorded) {
  NativeCalls calls;
  int started = 0;
  calls.Register("AnrFarwick", "StartFarwick", [&started] { ++started; });
  EXPECT_TRUE(calls.CallStatic("AnrFarwick", "StartFarwick"));
  EXPECT_FALSE(calls.CallStatic("AnrFarwick", "StopFarwick"));
  EXPECT_FALSE(calls.CallStatic("anrfarwick", "StartFarwick")) << "names are exact";
  EXPECT_TRUE(calls.CallStatic("AnrFarwick", "StartFarwick"));
  EXPECT_EQ(started, 2);
  EXPECT_EQ(calls.Calls(), (std::vector<std::string>{"AnrFarwick.StartFarwick", "AnrFarwick.StopFarwick",
                                                     "anrfarwick.StartFarwick", "AnrFarwick.StartFarwick"}));
}

TEST(NativeCalls, AMissingMethodDoesNothingAndSaysSo) {
  NativeCalls calls;
  engine_test::LogSpy log;
  EXPECT_FALSE(calls.CallStatic("AnrFarwick", "StartFarwick"));
  EXPECT_TRUE(log.Has(LogLevel::Debug, "[NativeCalls] AnrFarwick.StartFarwick is not available on this platform"));
  // A null function may be registered but counts as missing, so the call returns false instead of
  // throwing from an empty std::function.
  calls.Register("Empty", "Function", nullptr);
  EXPECT_FALSE(calls.CallStatic("Empty", "Function"));
}

TEST(NativeCalls, RegisteringAgainReplacesAndAThrowingMethodIsContained) {
  NativeCalls calls;
  // The functions append instead of assigning, so "oldnew" would reveal that both had run.
  std::string ran;
  calls.Register("Platform", "Do", [&ran] { ran += "old"; });
  calls.Register("Platform", "Do", [&ran] { ran += "new"; });
  EXPECT_TRUE(calls.CallStatic("Platform", "Do"));
  EXPECT_EQ(ran, "new");

  calls.Register("Platform", "Fail", [] { throw std::runtime_error("no activity"); });
  engine_test::LogSpy log;
  // The exception stops inside CallStatic: the caller sees false, and its message ends up in the
  // error log.
  EXPECT_FALSE(calls.CallStatic("Platform", "Fail"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Platform.Fail failed: no activity"));
}

}  // namespace
