#pragma once

namespace app {

// Marks a text as a term of the localisation package. Every Term("...") in the
// app's sources is checked against every language file by the test suite, so a
// missing translation fails the build rather than showing a raw key.
constexpr const char* Term(const char* key) { return key; }

}  // namespace app
