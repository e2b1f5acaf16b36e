/*
 * Checks how object paths are parsed and how they match a chain of object names, listed from the
 * root down to the object itself. A path is cut at its slashes into segments, and a leading slash
 * anchors it to the root. Matching has to use up the chain to its last name, so a path picks out
 * the object at the end and not one of its ancestors.
 */
#include "engine/automation/ObjectPath.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The leading slash is kept as the anchored flag and not as a segment, and an index such as [3]
// stays part of the name. ToString must give back the same text.
TEST(ObjectPathTest, ParsesSegmentsAndAnchor) {
  struct Case {
    const char* text;
    bool anchored;
    std::vector<std::string> segments;
  };
  const Case cases[] = {
      {"_startButton", false, {"_startButton"}},
      {"RouletteDialog/**/_startButton", false, {"RouletteDialog", "**", "_startButton"}},
      {"/Canvas/*/AnswerTextField[3]", true, {"Canvas", "*", "AnswerTextField[3]"}},
      {"/**", true, {"**"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto path = ObjectPath::Parse(c.text);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->anchored(), c.anchored);
    EXPECT_EQ(path->segments(), c.segments);
    EXPECT_EQ(path->ToString(), c.text);
  }
}

TEST(ObjectPathTest, RejectsEmptyPathsAndSegments) {
  // One slash at the front is the anchor, so "//a" fails for the empty segment after it, and "/"
  // for having nothing after it.
  for (const char* text : {"", "/", "//a", "a//b", "a/", "/a/", "a/b//"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ObjectPath::Parse(text, &error));
    EXPECT_NE(error, "");
  }
}

TEST(ObjectPathTest, MatchesTheNodeAtTheEndOfTheChain) {
  using Chain = std::vector<std::string_view>;
  const Chain dialogChild = {"Canvas", "RouletteDialog", "_startButton"};
  const Chain dialogGrandchild = {"Canvas", "RouletteDialog", "Panel", "_startButton"};
  struct Case {
    const char* path;
    Chain chain;
    bool matches;
  };
  const Case cases[] = {
      {"_startButton", dialogGrandchild, true},
      {"_startButton", {"_startButton", "Label"}, false},  // names the child's ancestor, not the child
      {"startButton", dialogChild, false},                 // whole names only
      {"_StartButton", dialogChild, false},                // case matters
      {"RouletteDialog/_startButton", dialogChild, true},
      {"RouletteDialog/_startButton", dialogGrandchild, false},
      {"RouletteDialog/*/_startButton", dialogGrandchild, true},
      {"RouletteDialog/*/_startButton", dialogChild, false},  // `*` is exactly one level
      {"RouletteDialog/**/_startButton", dialogGrandchild, true},
      {"RouletteDialog/**/_startButton", dialogChild, true},  // `**` may be no level at all
      {"Canvas/**/Panel/**/_startButton", dialogGrandchild, true},
      {"Panel/**/RouletteDialog/_startButton", dialogGrandchild, false},
      {"/Canvas/RouletteDialog/_startButton", dialogChild, true},
      {"/RouletteDialog/_startButton", dialogChild, false},  // anchored: must start at the root
      {"/**/_startButton", dialogGrandchild, true},
      {"/*", {"Canvas"}, true},
      {"/*", {"Canvas", "Panel"}, false},
      {"*", {"Canvas", "Panel"}, true},
      {"**", {"Canvas"}, true},
      {"Canvas/**", {"Canvas"}, true},
      {"Canvas/**", dialogGrandchild, true},
      {"Panel/**", dialogChild, false},
      {"**/**/_startButton", {"_startButton"}, true},
      {"**", {}, false},  // no node, nothing to match
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto path = ObjectPath::Parse(c.path);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Matches(c.chain), c.matches);
  }
}

TEST(ObjectPathTest, ManyDeepWildcardsStayFast) {
  // A backtracking matcher takes exponential time here; the script fuzzer makes such paths.
  std::string text;
  for (int i = 0; i < 200; ++i) text += "**/a/";
  text += "b";
  // The path wants a last name of "b" but all 400 names are "a", so the answer is no however the
  // 200 wildcards share them out. No time is measured: a slow matcher shows as a test that does
  // not finish.
  const std::vector<std::string_view> chain(400, "a");
  const auto path = ObjectPath::Parse(text);
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->Matches(chain));
}

}  // namespace
}  // namespace engine
