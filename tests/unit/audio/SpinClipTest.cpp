// The made clip "15850": the roulette plays it from 8 s for its 5 s spin, the
// random number for 0.8 s from 8 s. Its clicks are found in the WAV the build
// made, as a listener would hear them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/roulette/RouletteDialog.hpp"
#include "app/random_number/RandomNumberManager.hpp"
#include "engine/audio/WavReader.hpp"

namespace {

// Where each click starts: the signal rising past a third of its peak after
// at least 10 ms below it.
std::vector<double> Clicks(const engine::DecodedAudio& audio) {
  float peak = 0;
  for (float s : audio.samples) peak = std::max(peak, std::fabs(s));
  std::vector<double> onsets;
  long last = -1;
  const long quiet = audio.frequency / 100;
  for (long i = 0; i < static_cast<long>(audio.frames()); ++i) {
    if (std::fabs(audio.samples[static_cast<std::size_t>(i * audio.channels)]) <= peak / 3) continue;
    if (last < 0 || i - last > quiet) onsets.push_back(static_cast<double>(i) / audio.frequency);
    last = i;
  }
  return onsets;
}

TEST(SpinClipTest, FromEightSecondsTheClicksSlowWithTheWheelAndEndWithIt) {
  std::ifstream file(std::string(ORBALIS_GENERATED_ASSETS_DIR) + "/sounds/" + app::RouletteDialog::kSpinSound + ".wav",
                     std::ios::binary);
  ASSERT_TRUE(file) << "the build makes the clip";
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::string error;
  const auto audio = engine::WavReader::Decode(bytes.str(), &error);
  ASSERT_TRUE(audio) << error;

  const double from = app::RouletteDialog::kSpinSoundStart;
  const double spin = 5;  // the wheel's turn time
  std::vector<double> heard;
  for (double t : Clicks(*audio))
    if (t >= from - 1e-3) heard.push_back(t - from);
  ASSERT_GT(heard.size(), 20u);

  // The wheel turns by 1 − (1 − t)³ of its travel: a click per peg passed
  // means equal shares of that travel between clicks, whatever the speed.
  const double pegs = static_cast<double>(heard.size());
  for (std::size_t k = 0; k < heard.size(); ++k) {
    const double travelled = 1 - std::pow(1 - heard[k] / spin, 3);
    EXPECT_NEAR(travelled, static_cast<double>(k) / pegs, 0.5 / pegs) << "click " << k << " at " << heard[k] << " s";
  }
  for (std::size_t k = 2; k < heard.size(); ++k)
    EXPECT_GE(heard[k] - heard[k - 1], heard[k - 1] - heard[k - 2] - 1e-3) << "the clicks only slow, click " << k;
  EXPECT_LT(heard.back(), spin) << "nothing ticks after the wheel has stopped";
  EXPECT_GT(heard.back(), spin * 0.6) << "the ticks run on while the wheel still creeps";

  // The random number's press: a fast ratchet all through its 0.8 s.
  int pressClicks = 0;
  for (double t : heard)
    if (t < app::RandomNumberManager::kPressSoundFor) ++pressClicks;
  EXPECT_GE(pressClicks, 25);
}

}  // namespace
