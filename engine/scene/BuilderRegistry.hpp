/*
 * Keeps named builders in an ordered map for lookup by name.
 */
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Builders (of templates or of scenes) by name.
template <typename Builder>
class BuilderRegistry {
 public:
  explicit BuilderRegistry(std::string kind) : kind_(std::move(kind)) {}

  // A name registered again replaces its earlier builder.
  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool Contains(const std::string& name) const { return builders_.count(name) != 0; }
  // The pointer leads into the map, whose entries stay in place as others are added.
  const Builder* Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  // Names come out sorted, whatever the order of registration.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
  }
  const std::string& kind() const { return kind_; }

 private:
  std::string kind_;
  std::map<std::string, Builder> builders_;
};

}  // namespace engine
