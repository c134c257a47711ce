#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

// JSON for saved records and messages. Objects keep their keys in insertion order.
using Json = nlohmann::ordered_json;

// Declares a record's JSON fields once, in declaration order. Write it after the struct, at
// namespace scope in the struct's namespace (at most 63 fields):
//   struct ItemData { int boosterSpeed = 0; int boosterJump = 0; };
//   JSON_FIELDS(ItemData, boosterSpeed, boosterJump)
#define JSON_FIELDS(Type, ...) \
  JSON_VISITOR(Type) { NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_DETAIL_VISIT_FIELD, __VA_ARGS__)) }

// The long form, for JSON names that differ from the field names:
//   JSON_VISITOR(Vec2) { visit("x", self.x); visit("y", self.y); }
#define JSON_VISITOR(Type)                                            \
  template <class JsonSelf, class JsonVisit>                          \
    requires std::same_as<std::remove_const_t<JsonSelf>, Type>        \
  inline void VisitJsonFields(JsonSelf& self, JsonVisit&& visit)

#define JSON_DETAIL_VISIT_FIELD(field) visit(#field, self.field);

// Rules of the codec, for every type below:
// - records (JSON_FIELDS) are objects with their fields in declaration order; reading fills the
//   record in place: missing keys keep what the constructor set, unknown keys are ignored, and a
//   null leaves the record as it is;
// - std::map with integer (or enum) keys is an object keyed by the decimal number, std::map with
//   string keys an object; reading adds or replaces the entries in the text and keeps the others;
//   each entry read is a fresh value (not merged into the one it replaces);
// - std::vector is an array (null reads as empty); std::string is a string (null reads as empty);
//   std::optional<T> is null when empty;
// - bool, integers (range-checked), enums (as their number), float and double; floats are
//   written with the shortest digits that read back the same float ("0.1", not 0.100000001...);
// - Json fields hold any JSON as it is.
// A value of the wrong type (or out of range) keeps what the field held, and the read reports
// that it was not clean.

namespace json_detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
concept MapKey = std::same_as<T, std::string> || std::is_enum_v<T> || (std::is_integral_v<T> && !std::same_as<T, bool>);

struct AnyFieldVisitor {
  template <class T>
  void operator()(const char*, T&) const {}
};

}  // namespace json_detail

// A type with a JSON_FIELDS or JSON_VISITOR field list.
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& value) { VisitJsonFields(value, json_detail::AnyFieldVisitor{}); };

namespace json_detail {

// Collects what was not clean while reading, with the path of the first problem.
class ReadReport {
 public:
  int issues = 0;          // values that kept their old content
  std::string firstIssue;  // e.g. "carData.dicCarData.3.engine: expected an integer, found string"

  void Issue(const Json& found, std::string_view expected);
  void PushKey(std::string_view key) { path.push_back({key, 0}); }
  void PushIndex(size_t index) { path.push_back({{}, index + 1}); }
  void Pop() { path.pop_back(); }

 private:
  struct Segment {
    std::string_view key;
    size_t index;  // 1 + array index; 0 for keys
  };
  std::vector<Segment> path;
};

// Shortest text that reads back as the same float, as a double, so "0.1f" is written 0.1.
double FloatForJson(float value);

template <class T>
constexpr bool ALWAYS_FALSE = false;

template <class T>
Json Write(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) return Json(static_cast<int64_t>(value));
    else return Json(static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(FloatForJson(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return Json(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(Write(static_cast<const typename T::value_type&>(item)));
    return array;
  } else if constexpr (IsMap<T>::value) {
    static_assert(MapKey<typename T::key_type>, "JSON maps need integer, enum or string keys");
    Json object = Json::object();
    for (const auto& [key, item] : value) {
      if constexpr (std::is_same_v<typename T::key_type, std::string>) {
        object[key] = Write(item);
      } else if constexpr (std::is_enum_v<typename T::key_type>) {
        object[std::to_string(static_cast<std::underlying_type_t<typename T::key_type>>(key))] = Write(item);
      } else {
        object[std::to_string(key)] = Write(item);
      }
    }
    return object;
  } else if constexpr (JsonRecord<T>) {
    Json object = Json::object();
    VisitJsonFields(value, [&object](const char* name, const auto& field) { object[name] = Write(field); });
    return object;
  } else {
    static_assert(ALWAYS_FALSE<T>, "type has no JSON form: give it a JSON_FIELDS list");
  }
}

template <class T>
bool ReadInteger(ReadReport& report, const Json& json, T& value) {
  if (json.is_number_unsigned()) {
    auto number = json.get<uint64_t>();
    if (std::in_range<T>(number)) {
      value = static_cast<T>(number);
      return true;
    }
  } else if (json.is_number_integer()) {
    auto number = json.get<int64_t>();
    if (std::in_range<T>(number)) {
      value = static_cast<T>(number);
      return true;
    }
  }
  report.Issue(json, json.is_number_integer() ? "an integer in range" : "an integer");
  return false;
}

template <class K>
bool ParseKey(const std::string& text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else {
    using Number = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
    Number number{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    key = static_cast<K>(number);
    return true;
  }
}

// Reads json into value; false (with an issue reported) when json has the wrong type for it, in
// which case value keeps its content.
template <class T>
bool Read(ReadReport& report, const Json& json, T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    value = json;
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) {
      report.Issue(json, "true or false");
      return false;
    }
    value = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    auto number = static_cast<std::underlying_type_t<T>>(value);
    if (!ReadInteger(report, json, number)) return false;
    value = static_cast<T>(number);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(report, json, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) {
      report.Issue(json, "a number");
      return false;
    }
    value = static_cast<T>(json.get<double>());
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (json.is_null()) {
      value.clear();
      return true;
    }
    if (!json.is_string()) {
      report.Issue(json, "a string");
      return false;
    }
    value = json.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
      return true;
    }
    typename T::value_type item = value ? *value : typename T::value_type{};
    if (!Read(report, json, item)) return false;
    value = std::move(item);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (json.is_null()) {
      value.clear();
      return true;
    }
    if (!json.is_array()) {
      report.Issue(json, "an array");
      return false;
    }
    T items;
    items.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      report.PushIndex(i);
      Read(report, json[i], item);  // a bad element stays default, keeping the others' places
      report.Pop();
      items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (json.is_null()) return true;
    if (!json.is_object()) {
      report.Issue(json, "an object");
      return false;
    }
    for (const auto& [text, itemJson] : json.items()) {
      report.PushKey(text);
      typename T::key_type key{};
      if (!ParseKey(text, key)) {
        report.Issue(Json(text), "a decimal key");
      } else {
        typename T::mapped_type item{};
        if (Read(report, itemJson, item)) value.insert_or_assign(std::move(key), std::move(item));
      }
      report.Pop();
    }
    return true;
  } else if constexpr (JsonRecord<T>) {
    if (json.is_null()) return true;
    if (!json.is_object()) {
      report.Issue(json, "an object");
      return false;
    }
    VisitJsonFields(value, [&report, &json](const char* name, auto& field) {
      auto found = json.find(name);
      if (found == json.end()) return;
      report.PushKey(name);
      Read(report, *found, field);
      report.Pop();
    });
    return true;
  } else {
    static_assert(ALWAYS_FALSE<T>, "type has no JSON form: give it a JSON_FIELDS list");
  }
}

}  // namespace json_detail

// Deepest nesting of arrays and objects that ParseJson accepts.
constexpr int JSON_MAX_DEPTH = 256;

// The JSON form of a record or of any value the codec knows.
template <class T>
Json ToJson(const T& value) {
  return json_detail::Write(value);
}

// Fills value from json in place (see the rules above). True when clean: every value present had
// the right type. Otherwise *firstIssue (when given) names the first one that was kept.
template <class T>
bool FromJson(const Json& json, T& value, std::string* firstIssue = nullptr) {
  json_detail::ReadReport report;
  json_detail::Read(report, json, value);
  if (firstIssue != nullptr) *firstIssue = report.firstIssue;
  return report.issues == 0;
}

// Parses text; never throws. False on malformed text or nesting deeper than JSON_MAX_DEPTH,
// with the reason in *error when given; out is then null.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);

// Compact text of json; bytes that are not UTF-8 are written as U+FFFD rather than failing.
std::string DumpJson(const Json& json);

template <class T>
std::string ToJsonText(const T& value) {
  return DumpJson(ToJson(value));
}

// Parses text and fills value from it. False when the text is not JSON (value untouched) or not
// clean (value filled as far as it went); *error says which when given.
template <class T>
bool FromJsonText(std::string_view text, T& value, std::string* error = nullptr) {
  Json json;
  if (!ParseJson(text, json, error)) return false;
  return FromJson(json, value, error);
}
