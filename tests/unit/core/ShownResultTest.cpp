// A shown result as it travels on the bus: what a tool sends is what the
// speaker and the history read, and a sender that knows less breaks nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/core/ShownResult.hpp"

namespace {

using app::ShownResult;

TEST(ShownResult, EveryFieldArrivesAsSentAndMissingOnesReadAsTheirDefaults) {
  ShownResult sent;
  sent.tool = ShownResult::kRoulette;
  sent.text = "Pizza";
  sent.term = "roulette_pizza";
  sent.speech = "Pizza, from Lunch";
  sent.speaksItself = true;
  sent.wheel = "Lunch";
  sent.value = 42;
  sent.min = -5;
  sent.max = 9000000000;  // beyond 32 bits: the bounds of a number keep their width
  sent.place = 3;
  sent.count = 5;

  const ShownResult got = ShownResult::FromBundle(sent.ToBundle());
  EXPECT_EQ(got.tool, sent.tool);
  EXPECT_EQ(got.text, sent.text);
  EXPECT_EQ(got.term, sent.term);
  EXPECT_EQ(got.speech, sent.speech);
  EXPECT_EQ(got.speaksItself, sent.speaksItself);
  EXPECT_EQ(got.wheel, sent.wheel);
  EXPECT_EQ(got.value, sent.value);
  EXPECT_EQ(got.min, sent.min);
  EXPECT_EQ(got.max, sent.max);
  EXPECT_EQ(got.place, sent.place);
  EXPECT_EQ(got.count, sent.count);

  app::library::Bundle sparse;
  sparse.Set("tool", std::string(ShownResult::kCoin)).Set("text", std::string("Heads"));
  const ShownResult coin = ShownResult::FromBundle(sparse);
  EXPECT_EQ(coin.text, "Heads");
  EXPECT_TRUE(coin.term.empty());
  EXPECT_TRUE(coin.wheel.empty());
  EXPECT_FALSE(coin.speaksItself);
  EXPECT_EQ(coin.min, 0);
  EXPECT_EQ(coin.max, 0);
  EXPECT_EQ(coin.count, 0);
}

}  // namespace
