#pragma once
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace json_detail {

struct FieldProbe {
  template <class F>
  void operator()(std::string_view, F&) {}
};

// A data object that lists its members: `template <class V> void VisitFields(V& v)`
// calling `v("name", member)` for each, in the order they are written.
template <class T>
concept Visitable = requires(T& object, FieldProbe& probe) { object.VisitFields(probe); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// How a read meets a value it cannot take. A lenient read logs it and keeps
// the member; an exact read stops at the first one and says what it was, so
// that its caller can refuse the whole text with one message.
struct ReadReport {
  bool exact = false;
  std::string problem;  // the first one met by an exact read
  bool Failed() const { return !problem.empty(); }
};

inline constexpr int kMaxDepth = 64;

double FloatForJson(float value);
std::optional<float> FloatFromJson(double value);
std::string Dump(const nlohmann::ordered_json& value);
// The object in `text`; none when it is not one. Why goes to `problem` when
// given, else to the log.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string* problem = nullptr);
void WarnWrongType(ReadReport& report, std::string_view member, const nlohmann::json& value, std::string_view expected);
void WarnOutOfRange(ReadReport& report, std::string_view member, const nlohmann::json& value);
void WarnMissing(ReadReport& report, std::string_view member);
void WarnException(std::string_view what, const std::exception& error);

template <class T>
nlohmann::ordered_json ToValue(const T& value);
template <class T>
void ReadValue(const nlohmann::json& json, T& out, std::string_view member, ReadReport& report);

struct Writer {
  nlohmann::ordered_json& object;
  template <class F>
  void operator()(std::string_view name, const F& field) {
    object[std::string(name)] = ToValue(field);
  }
};

struct Reader {
  const nlohmann::json& object;
  ReadReport& report;
  bool requireAll = false;  // every member must be present (the top level of an exact read)
  template <class F>
  void operator()(std::string_view name, F& field) {
    if (report.Failed()) return;
    const auto it = object.find(name);
    if (it != object.end())
      ReadValue(*it, field, name, report);
    else if (requireAll)
      WarnMissing(report, name);
  }
};

template <class T>
nlohmann::ordered_json ToValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatForJson(value);
  } else if constexpr (std::is_integral_v<T>) {
    return value;
  } else if constexpr (IsVector<T>::value) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& element : value) array.push_back(ToValue<typename T::value_type>(element));
    return array;
  } else if constexpr (Visitable<T>) {
    auto object = nlohmann::ordered_json::object();
    Writer writer{object};
    // VisitFields is written once for reading and writing, so it takes a non-const
    // object; the writer only reads the members.
    const_cast<T&>(value).VisitFields(writer);
    return object;
  } else {
    static_assert(kUnsupported<T>, "JsonUtility: member type not supported");
  }
}

// Overwrites `out` from `json`; a value of the wrong type leaves `out` as it was.
template <class T>
void ReadValue(const nlohmann::json& json, T& out, std::string_view member, ReadReport& report) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return WarnWrongType(report, member, json, "a boolean");
    out = json.get<bool>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (json.is_null()) return;  // how a NaN or an infinity was written: the member keeps its value
    if (!json.is_number()) return WarnWrongType(report, member, json, "a number");
    if constexpr (std::is_same_v<T, float>) {
      const auto value = FloatFromJson(json.get<double>());
      if (!value) return WarnOutOfRange(report, member, json);
      out = *value;
    } else {
      out = json.get<T>();
    }
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer()) return WarnWrongType(report, member, json, "a whole number");
    const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                : std::in_range<T>(json.get<std::int64_t>());
    if (!fits) return WarnOutOfRange(report, member, json);
    out = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                    : static_cast<T>(json.get<std::int64_t>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return WarnWrongType(report, member, json, "a string");
    out = json.get_ref<const std::string&>();
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return WarnWrongType(report, member, json, "a list");
    T list;
    list.reserve(json.size());
    for (const auto& item : json) {
      typename T::value_type element{};
      ReadValue(item, element, member, report);
      if (report.Failed()) return;
      list.push_back(std::move(element));
    }
    out = std::move(list);
  } else if constexpr (Visitable<T>) {
    if (!json.is_object()) return WarnWrongType(report, member, json, "an object");
    Reader reader{json, report};
    out.VisitFields(reader);
  } else {
    static_assert(kUnsupported<T>, "JsonUtility: member type not supported");
  }
}

}  // namespace json_detail

// The app's two JSON operations on visitable data objects (see json_detail::Visitable).
// Supported members: bool, integers, float, double, std::string, visitable structs
// and std::vector of any of these.
class JsonUtility {
 public:
  // Deeper text is refused before it is parsed: nothing the app writes comes
  // near it, and deep values would exhaust the stack of whatever walks them.
  static constexpr int kMaxDepth = json_detail::kMaxDepth;

  // Compact text, members in VisitFields order, non-ASCII text as plain UTF-8
  // (invalid UTF-8 becomes U+FFFD). A float is written as the shortest text that
  // reads back to the same float, in the style nlohmann uses for doubles: a whole
  // number keeps ".0" (1.0f -> 1.0, like the double 1.0), exponents appear from
  // 1e16 up and below 1e-4 (1e-7f -> 1e-07). NaN and infinities have no JSON form
  // and are written as null (reading null keeps the member).
  template <class T>
  static std::string ToJson(const T& value) {
    return json_detail::Dump(json_detail::ToValue(value));
  }

  // Members present in `json` replace the object's, absent ones keep their value,
  // unknown ones are ignored. A list is replaced whole, each element starting from
  // a default-constructed one; a nested object is overwritten member by member. A
  // value of the wrong type leaves its member as it was (logged). Text that is not
  // a JSON object, or is nested deeper than kMaxDepth, leaves the object untouched
  // and returns false. Never throws.
  template <json_detail::Visitable T>
  static bool FromJsonOverwrite(std::string_view json, T& object) {
    json_detail::ReadReport lenient;
    return Read(json, object, lenient);
  }

  // All or nothing, for files that must hold exactly what was written: every
  // member of the top level present and every value of its member's type, or
  // the object is left untouched, false is returned and `problem` (when given)
  // says what was wrong. Nothing is logged about the members.
  template <json_detail::Visitable T>
  static bool FromJsonExact(std::string_view json, T& object, std::string* problem = nullptr) {
    json_detail::ReadReport exact{true, {}};
    if (Read(json, object, exact)) return true;
    if (problem) *problem = exact.Failed() ? exact.problem : "it could not be read";
    return false;
  }

 private:
  template <json_detail::Visitable T>
  static bool Read(std::string_view json, T& object, json_detail::ReadReport& report) {
    try {
      const auto parsed = json_detail::ParseObject(json, report.exact ? &report.problem : nullptr);
      if (!parsed) return false;
      T updated = object;
      json_detail::Reader top{*parsed, report, report.exact};
      updated.VisitFields(top);
      if (report.Failed()) return false;
      object = std::move(updated);
      return true;
    } catch (const std::exception& error) {
      json_detail::WarnException("read JSON", error);
      return false;
    }
  }
};

}  // namespace engine
