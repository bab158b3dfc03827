#pragma once
// JSON records: plain structs that list their fields once and get written and read for it.
//
// A record declares its fields, in the order they are written, with their JSON member names
// (which need not match the C++ names):
//
//     enum class Difficulty { Easy, Hard };
//
//     struct Reward {
//         int coins = 0;
//         std::string label;
//         static constexpr auto Fields() {
//             return std::tuple{Field("Coins", &Reward::coins), Field("Label", &Reward::label)};
//         }
//     };
//
//     struct DaySettings {
//         float shiftSeconds = 90.0f;
//         Difficulty difficulty = Difficulty::Easy;
//         std::vector<Reward> rewards;
//         static constexpr auto Fields() {
//             return std::tuple{Field("ShiftSeconds", &DaySettings::shiftSeconds),
//                               Field("Difficulty", &DaySettings::difficulty),
//                               Field("Data", &DaySettings::rewards)};
//         }
//     };
//
//     std::string text = ToJson(settings);                // members in declared order
//     JsonReadResult r = FromJsonOverwrite(text, settings);  // missing members keep values
//     DaySettings fresh = FromJson<DaySettings>(text);    // defaults, then what the text has
//
// Field types: bool, integers, float, double, std::string, enums (written as their integer
// value), nested records and std::vector of any of these. Records outside this namespace
// spell it platform::Field. Integer fields take only JSON integers that fit ("3.0" and
// 2147483648 do not fit an int); float fields take any number in range.
//
// Reading is all or nothing: the text is read into a copy and the record changes only if the
// whole text fits it. Members present replace values, missing members keep them, unknown
// members are ignored. Elements of an array are read into default-constructed values, nested
// records are overwritten in place. Floats are written as the shortest decimal that reads back
// to the same float. Non-finite numbers have no JSON form and are written as null (which does
// not read back).
//
// All JSON text the program reads goes through ParseJson, here or through the record readers:
// text over JsonLimits (4 MiB, 64 levels of nesting) is Malformed and logged, before the
// parser builds anything from it.

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// One field of a record: its JSON member name and the member it is stored in.
template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> Field(std::string_view name, Member Record::*member) {
    return {name, member};
}

template <class T>
concept JsonRecord = std::is_default_constructible_v<T> && requires {
    T::Fields();
};

enum class JsonReadStatus { Ok, Malformed, WrongShape };

struct JsonReadResult {
    JsonReadStatus status = JsonReadStatus::Ok;
    // The offending member as a path ("Data[2].Coins"); empty for the whole text.
    std::string member;
    // Why reading failed: the parser's message, or what the member should have been.
    std::string message;

    bool Ok() const { return status == JsonReadStatus::Ok; }
    explicit operator bool() const { return Ok(); }
};

namespace json_detail {

// Ordered so members come out in declared order rather than sorted by name.
using Value = nlohmann::ordered_json;

struct ReadError {
    std::string member;
    std::string problem;  // "should be an integer but is a string"
};

// Non-template pieces, kept out of the header.
double FloatForJson(float value);
std::string Dump(const Value& value, bool pretty);
ReadError TypeError(std::string_view expected, const Value& actual);
ReadError RangeError(std::string_view typeName);
// Prefixes a nested error's member with the segment it was found under ("Data" or "[2]").
void Nest(ReadError& error, std::string_view segment);
JsonReadResult WrongShape(ReadError error);
void WarnReadFailed(const JsonReadResult& result);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <JsonRecord T>
Value WriteRecord(const T& record);

template <class T>
Value WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return WriteValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(FloatForJson(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return Value(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        // Spelled out so std::vector<bool>'s proxies convert to bool.
        for (const typename T::value_type& element : value) array.push_back(WriteValue(element));
        return array;
    } else if constexpr (JsonRecord<T>) {
        return WriteRecord(value);
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be a field of a JSON record");
    }
}

template <JsonRecord T>
Value WriteRecord(const T& record) {
    Value object = Value::object();
    std::apply(
        [&](const auto&... field) {
            ((object[field.name] = WriteValue(record.*field.member)), ...);
        },
        T::Fields());
    return object;
}

template <JsonRecord T>
bool ReadRecord(const Value& json, T& record, ReadError& error);
template <class T>
bool ReadValue(const Value& json, T& out, ReadError& error);

template <class T>
bool ReadInteger(const Value& json, T& out, ReadError& error) {
    if (!json.is_number_integer()) {
        error = TypeError("an integer", json);
        return false;
    }
    bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                          : std::in_range<T>(json.get<std::int64_t>());
    if (!fits) {
        error = RangeError(std::is_signed_v<T> ? "signed integer" : "unsigned integer");
        return false;
    }
    out = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                    : static_cast<T>(json.get<std::int64_t>());
    return true;
}

template <class T>
bool ReadFloating(const Value& json, T& out, ReadError& error) {
    if (!json.is_number()) {
        error = TypeError("a number", json);
        return false;
    }
    double value = json.get<double>();
    if (value > std::numeric_limits<T>::max() || value < std::numeric_limits<T>::lowest()) {
        error = RangeError(std::is_same_v<T, float> ? "float" : "double");
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

template <class T>
bool ReadVector(const Value& json, T& out, ReadError& error) {
    if (!json.is_array()) {
        error = TypeError("an array", json);
        return false;
    }
    T elements;
    elements.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        typename T::value_type element{};
        if (!ReadValue(json[i], element, error)) {
            Nest(error, "[" + std::to_string(i) + "]");
            return false;
        }
        elements.push_back(std::move(element));
    }
    out = std::move(elements);
    return true;
}

template <class T>
bool ReadValue(const Value& json, T& out, ReadError& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            error = TypeError("a boolean", json);
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, error)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, error);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(json, out, error);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            error = TypeError("a string", json);
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        return ReadVector(json, out, error);
    } else if constexpr (JsonRecord<T>) {
        return ReadRecord(json, out, error);
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be a field of a JSON record");
    }
}

template <JsonRecord T>
bool ReadRecord(const Value& json, T& record, ReadError& error) {
    if (!json.is_object()) {
        error = TypeError("an object", json);
        return false;
    }
    auto readField = [&](const auto& field) {
        auto found = json.find(field.name);
        if (found == json.end()) return true;
        if (ReadValue(*found, record.*field.member, error)) return true;
        Nest(error, field.name);
        return false;
    };
    return std::apply([&](const auto&... field) { return (readField(field) && ...); }, T::Fields());
}

// Two fields under one name would make one of them unreadable. Checked once per type.
template <JsonRecord T>
bool FieldNamesAreUnique() {
    static const bool unique = [] {
        std::vector<std::string_view> names;
        std::apply([&](const auto&... field) { (names.push_back(field.name), ...); }, T::Fields());
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) == names.end();
    }();
    return unique;
}

}  // namespace json_detail

// Text to a JSON document, the one way the program makes one. Text longer or deeper than
// JsonLimits allows is refused with a warning before the parser sees it; text the parser
// rejects is Malformed with the parser's message. Either way the document is left as it was.
// Comments are not JSON and are refused (the depth scan relies on it).
JsonReadResult ParseJson(std::string_view text, nlohmann::json& document);
JsonReadResult ParseJson(std::string_view text, nlohmann::ordered_json& document);

// Writes the record with its members in declared order; pretty uses a 4-space indent.
template <JsonRecord T>
std::string ToJson(const T& record, bool pretty = true) {
    assert(json_detail::FieldNamesAreUnique<T>() && "a record declares two fields with one name");
    return json_detail::Dump(json_detail::WriteRecord(record), pretty);
}

// Reads the text over the record's current values; on any error the record is unchanged.
template <JsonRecord T>
JsonReadResult FromJsonOverwrite(std::string_view text, T& record) {
    assert(json_detail::FieldNamesAreUnique<T>() && "a record declares two fields with one name");
    json_detail::Value json;
    if (JsonReadResult parsed = ParseJson(text, json); !parsed) return parsed;
    T copy = record;
    json_detail::ReadError error;
    if (!json_detail::ReadRecord(json, copy, error))
        return json_detail::WrongShape(std::move(error));
    record = std::move(copy);
    return {};
}

// A default-constructed record filled from the text. Failures are logged and leave the
// defaults; use FromJsonOverwrite when the caller must know.
template <JsonRecord T>
T FromJson(std::string_view text) {
    T record{};
    JsonReadResult result = FromJsonOverwrite(text, record);
    if (!result) json_detail::WarnReadFailed(result);
    return record;
}

}  // namespace platform
