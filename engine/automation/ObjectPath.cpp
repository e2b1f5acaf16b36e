#include "engine/automation/ObjectPath.hpp"

namespace engine {
namespace {

constexpr std::string_view kAnyName = "*";
constexpr std::string_view kAnyLevels = "**";

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string* error) {
  const auto fail = [&](std::string reason) -> std::optional<ObjectPath> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.empty()) return fail("path is empty");

  ObjectPath path;
  std::string_view rest = text;
  if (rest.front() == '/') {
    path.anchored_ = true;
    rest.remove_prefix(1);
  }
  while (true) {
    const auto slash = rest.find('/');
    const auto segment = rest.substr(0, slash);
    if (segment.empty()) return fail("path '" + std::string(text) + "' has an empty segment");
    path.segments_.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return path;
}

bool ObjectPath::Matches(const std::vector<std::string_view>& namesFromRoot) const {
  if (namesFromRoot.empty() || segments_.empty()) return false;
  // reachable[j]: the segments seen so far can consume exactly the first j
  // names. An unanchored path behaves as if it began with "**". Row by row so
  // that paths full of "**" stay linear per segment rather than backtracking.
  const std::size_t count = namesFromRoot.size();
  std::vector<char> reachable(count + 1, 0);
  reachable[0] = 1;
  if (!anchored_) reachable.assign(count + 1, 1);
  std::vector<char> next(count + 1, 0);
  for (const auto& segment : segments_) {
    if (segment == kAnyLevels) {
      for (std::size_t j = 1; j <= count; ++j) reachable[j] = reachable[j] || reachable[j - 1];
      continue;
    }
    next[0] = 0;
    for (std::size_t j = 1; j <= count; ++j) {
      next[j] = reachable[j - 1] && (segment == kAnyName || segment == namesFromRoot[j - 1]);
    }
    reachable.swap(next);
  }
  return reachable[count] != 0;
}

std::string ObjectPath::ToString() const {
  std::string text = anchored_ ? "/" : "";
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (i) text += '/';
    text += segments_[i];
  }
  return text;
}

}  // namespace engine
