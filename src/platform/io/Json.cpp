/*
 * Holds the non-template half of JSON reading and writing: text is checked against the limits and
 * parsed here, floats and documents are prepared for output, and read errors are worded. A type or
 * range error starts without a member name; Nest adds segments as the failure travels outward
 * through the header's readers, and WrongShape turns the finished path into the result's message.
 */
#include "platform/io/Json.h"

#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/JsonLimits.h"

namespace platform {
namespace {

template <class Document>
JsonReadResult ParseWithin(std::string_view text, Document& document) {
    if (std::string problem = JsonLimits::Check(text); !problem.empty()) {
        std::string message = "the text " + problem;
        Log::Warning("JSON text refused before parsing: " + message);
        return {JsonReadStatus::Malformed, "", std::move(message)};
    }
    try {
        // The assignment runs only once parse has returned, so a throw leaves the caller's
        // document untouched.
        document = Document::parse(text.begin(), text.end());
        return {};
    } catch (const nlohmann::json::exception& e) {
        return {JsonReadStatus::Malformed, "", e.what()};
    }
}

}  // namespace

JsonReadResult ParseJson(std::string_view text, nlohmann::json& document) {
    return ParseWithin(text, document);
}

JsonReadResult ParseJson(std::string_view text, nlohmann::ordered_json& document) {
    return ParseWithin(text, document);
}

}  // namespace platform

namespace platform::json_detail {
namespace {

std::string_view Describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::object:
            return "an object";
        case Value::value_t::array:
            return "an array";
        case Value::value_t::string:
            return "a string";
        case Value::value_t::boolean:
            return "a boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return "an integer";
        // The way the number was written decides, not its value: 3.0 lands here too.
        case Value::value_t::number_float:
            return "a number with a fraction";
        case Value::value_t::binary:
        case Value::value_t::discarded:
            break;
    }
    return value.type_name();
}

}  // namespace

double FloatForJson(float value) {
    // to_chars would write "inf" or "nan", which JSON lacks; passed on unchanged, the value is
    // printed as null by the library.
    if (!std::isfinite(value)) return value;
    // The shortest decimal for the float, carried as the double nearest to it, so the writer
    // prints "0.1" rather than the double expansion of 0.1f ("0.10000000149011612").
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    assert(written.ec == std::errc{});
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

// A negative indent makes the library print everything on one line.
std::string Dump(const Value& value, bool pretty) {
    // Invalid UTF-8 in a string is replaced rather than thrown: a bad label should not stop
    // a save.
    return value.dump(pretty ? 4 : -1, ' ', false,
                      nlohmann::ordered_json::error_handler_t::replace);
}

ReadError TypeError(std::string_view expected, const Value& actual) {
    std::string problem = "should be ";
    problem += expected;
    problem += " but is ";
    problem += Describe(actual);
    return {"", std::move(problem)};
}

ReadError RangeError(std::string_view typeName) {
    return {"", "is out of range for a " + std::string(typeName)};
}

// Segments arrive innermost first, and a dot is added unless the path so far is empty or starts
// with an index. For a bad Coins in the third element of Data, the member grows from "" to
// "Coins", "[2].Coins" and "Data[2].Coins".
void Nest(ReadError& error, std::string_view segment) {
    bool separate = !error.member.empty() && error.member.front() != '[';
    error.member.insert(0, separate ? std::string(segment) + "." : std::string(segment));
}

JsonReadResult WrongShape(ReadError error) {
    // The message has to be built before the return below moves error.member away.
    std::string message = error.member.empty() ? "the top level" : "member '" + error.member + "'";
    message += ' ';
    message += error.problem;
    return {JsonReadStatus::WrongShape, std::move(error.member), std::move(message)};
}

void WarnReadFailed(const JsonReadResult& result) {
    Log::Warning("JSON record not read, keeping defaults: " + result.message);
}

}  // namespace platform::json_detail
