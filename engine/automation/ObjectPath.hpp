#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An object path as scripts write it: names joined by "/", where a `*`
// segment stands for any one name and `**` for any number of levels (zero
// included). A leading "/" anchors the path at the root; without it the path
// may start at any depth. The path always ends at the object it names.
class ObjectPath {
 public:
  // Nothing, with the reason in `error`, for an empty path or one with an
  // empty segment ("a//b", "a/", "//a", a lone "/").
  static std::optional<ObjectPath> Parse(std::string_view text, std::string* error = nullptr);

  // `namesFromRoot` is a node's chain of names, root first, the node last.
  bool Matches(const std::vector<std::string_view>& namesFromRoot) const;

  bool anchored() const { return anchored_; }
  const std::vector<std::string>& segments() const { return segments_; }
  std::string ToString() const;

 private:
  ObjectPath() = default;

  bool anchored_ = false;
  std::vector<std::string> segments_;
};

}  // namespace engine
