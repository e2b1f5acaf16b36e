#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace app {

// The app's preferences store over the engine's preferences. Every write is
// on storage before the call returns; 64-bit values live as decimal text.
class SimpleDataHandler : public engine::Component {
 public:
  std::int32_t GetInt(const std::string& key) const;
  void SetInt(const std::string& key, std::int32_t value);
  std::string GetString(const std::string& key) const;
  void SetString(const std::string& key, const std::string& value);

  // 0 when the key is absent or its text is not a 64-bit decimal integer.
  std::int64_t GetLong(const std::string& key) const;
  void SetLong(const std::string& key, std::int64_t value);
  // Adds `value` to the stored long (0 when absent or unparsable), stores and returns the sum.
  std::int64_t AppendLong(const std::string& key, std::int64_t value);

  // Decimal text as a 64-bit integer: optional blanks around, an optional sign.
  static std::optional<std::int64_t> ParseLong(std::string_view text);
};

}  // namespace app
