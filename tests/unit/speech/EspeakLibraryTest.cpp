/*
 * Checks that the speech library is opened at run time with its functions resolved, and that a
 * failed opening gives no library but a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/speech/EspeakLibrary.hpp"

namespace {

using engine::EspeakLibrary;

TEST(EspeakLibraryTest, TheInstalledLibraryOpensWithEveryFunctionTheSynthesizerCalls) {
  std::string error;
  const auto library = EspeakLibrary::Open(EspeakLibrary::kFile, &error);
  ASSERT_TRUE(library) << error;
  EXPECT_TRUE(library->Initialize && library->ListVoices && library->SetVoiceByProperties && library->SetParameter &&
              library->SetSynthCallback && library->Synth);
  EXPECT_TRUE(EspeakLibrary::Shared()) << "the process's own opens too";
}

TEST(EspeakLibraryTest, AMissingOrForeignLibraryIsRefusedWithWhy) {
  struct Case {
    const char* file;
    const char* why;
  };
  // The two cases fail at different stages: the first file cannot be loaded at all, while the
  // maths library loads but lacks the first function looked for.
  for (const Case& c : {Case{"libno-such-speech-orbalis.so.1", "libno-such-speech-orbalis.so.1"},
                        Case{"libm.so.6", "it has no espeak_Initialize"}}) {
    std::string error;
    EXPECT_FALSE(EspeakLibrary::Open(c.file, &error)) << c.file;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.file << ": " << error;
  }
}

}  // namespace
