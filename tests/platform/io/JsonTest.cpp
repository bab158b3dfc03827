/*
 * Exercises the JSON layer by sending small records through ToJson, FromJson and
 * FromJsonOverwrite, and bare documents through ParseJson. A record describes itself with
 * Fields(), a tuple that pairs JSON names with member pointers and fixes the order of writing. Two
 * kinds of failure are told apart: Malformed, where the text does not parse or breaks JsonLimits,
 * and WrongShape, where it parses but does not fit the record. The tests for both compare the
 * record afterwards, because a failed read must not change it. Where logging matters, a
 * ScopedLogCapture is created before the call.
 */
#include "platform/io/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/LogCapture.h"
#include "platform/io/JsonLimits.h"

namespace platform {
namespace {

// The gap between the values matters: Night must be written as 7, which a writer using the
// enumerator's position would get wrong.
enum class Shift { Day = 0, Night = 7 };

// Small record used both nested and as an array element. The defaulted comparison lets the tests
// check whole records at once.
struct Reward {
    int coins = 0;
    std::string label;
    bool operator==(const Reward&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field("Coins", &Reward::coins), Field("Label", &Reward::label)};
    }
};

// Holds one member for each kind of field under test. JSON names come from Fields() and not from
// the members, as rewards shows by being stored under "Data". A new member also needs a value in
// FullSettings() and a place in the fixed texts below.
struct Settings {
    // Declared so that alphabetical order would differ from declared order.
    std::string zone = "north";
    bool enabled = true;
    int count = 3;
    std::int64_t bigId = 0;
    float speed = 1.5f;
    double ratio = 0.25;
    Shift shift = Shift::Day;
    Reward bonus;
    std::vector<Reward> rewards;
    std::vector<int> codes;
    // Kept apart from the other lists because std::vector<bool> hands out proxies instead of bool
    // references, so generic element code can fail on it alone.
    std::vector<bool> flags;
    std::vector<std::string> names;
    bool operator==(const Settings&) const = default;
    static constexpr auto Fields() {
        return std::tuple{
            Field("Zone", &Settings::zone),    Field("Enabled", &Settings::enabled),
            Field("Count", &Settings::count),  Field("BigId", &Settings::bigId),
            Field("Speed", &Settings::speed),  Field("Ratio", &Settings::ratio),
            Field("Shift", &Settings::shift),  Field("Bonus", &Settings::bonus),
            Field("Data", &Settings::rewards), Field("Codes", &Settings::codes),
            Field("Flags", &Settings::flags),  Field("Names", &Settings::names),
        };
    }
};

// Gives every member a value other than its default, so a field that is skipped in writing or
// reading shows up as a difference. The values are also awkward ones: quotes, a backslash, a
// newline and a two-byte UTF-8 character in the string, and integers at the ends of their ranges.
Settings FullSettings() {
    Settings s;
    s.zone = "east \"wing\" \\ \xC3\xA9\n";
    s.enabled = false;
    s.count = std::numeric_limits<int>::min();
    s.bigId = std::numeric_limits<std::int64_t>::max();
    s.speed = -0.1f;
    s.ratio = 1.0 / 3.0;
    s.shift = Shift::Night;
    s.bonus = {5, "gold"};
    s.rewards = {{1, "a"}, {2, ""}};
    s.codes = {0, -1, 42};
    s.flags = {true, false, true};
    s.names = {"", "x"};
    return s;
}

TEST(Json, WritesMembersInDeclaredOrderWithFourSpaceIndent) {
    Reward reward{12, "cell key"};
    EXPECT_EQ(ToJson(reward), "{\n    \"Coins\": 12,\n    \"Label\": \"cell key\"\n}");
    EXPECT_EQ(ToJson(reward, false), R"({"Coins":12,"Label":"cell key"})");

    std::string text = ToJson(Settings{}, false);
    // Position 1 is right after the opening brace, so Zone comes first. Sorted keys would put it
    // last, and would put Count before Enabled.
    EXPECT_EQ(text.find("\"Zone\""), 1u);
    EXPECT_LT(text.find("\"Enabled\""), text.find("\"Count\""));
    EXPECT_LT(text.find("\"Bonus\""), text.find("\"Data\""));
    EXPECT_NE(text.find(R"("Shift":0)"), std::string::npos) << "enums are written as integers";
    EXPECT_NE(text.find(R"("Data":[])"), std::string::npos);
}

TEST(Json, EveryFieldKindSurvivesARoundTrip) {
    Settings original = FullSettings();
    for (bool pretty : {true, false}) {
        // Starts from defaults, all of which differ from the original, so equality afterwards
        // means that each member was really read.
        Settings read;
        JsonReadResult result = FromJsonOverwrite(ToJson(original, pretty), read);
        ASSERT_TRUE(result) << result.message;
        EXPECT_EQ(read, original);
        EXPECT_EQ(FromJson<Settings>(ToJson(original, pretty)), original);
    }
}

// The save's hash is taken over this text, so any change to it (order, spacing, number
// forms, escapes) would reset every player's progress.
TEST(Json, WritesAFixedTextForEveryFieldKind) {
    EXPECT_EQ(ToJson(FullSettings()), R"({
    "Zone": "east \"wing\" \\ é\n",
    "Enabled": false,
    "Count": -2147483648,
    "BigId": 9223372036854775807,
    "Speed": -0.1,
    "Ratio": 0.3333333333333333,
    "Shift": 7,
    "Bonus": {
        "Coins": 5,
        "Label": "gold"
    },
    "Data": [
        {
            "Coins": 1,
            "Label": "a"
        },
        {
            "Coins": 2,
            "Label": ""
        }
    ],
    "Codes": [
        0,
        -1,
        42
    ],
    "Flags": [
        true,
        false,
        true
    ],
    "Names": [
        "",
        "x"
    ]
})");
    EXPECT_EQ(ToJson(FullSettings(), false),
              R"({"Zone":"east \"wing\" \\ é\n","Enabled":false,"Count":-2147483648,)"
              R"("BigId":9223372036854775807,"Speed":-0.1,"Ratio":0.3333333333333333,"Shift":7,)"
              R"("Bonus":{"Coins":5,"Label":"gold"},"Data":[{"Coins":1,"Label":"a"},)"
              R"({"Coins":2,"Label":""}],"Codes":[0,-1,42],"Flags":[true,false,true],)"
              R"("Names":["","x"]})");
}

struct Floats {
    std::vector<float> singles;
    std::vector<double> doubles;
    static constexpr auto Fields() {
        return std::tuple{Field("Singles", &Floats::singles), Field("Doubles", &Floats::doubles)};
    }
};

TEST(Json, FloatsAreWrittenShortestAndReadBackExactly) {
    // A float must be shortened as a float: widened to double first, 0.1f would print as
    // 0.10000000149011612. The list also holds the largest finite float and the smallest
    // subnormal, and 1.0 shows that a whole number keeps its decimal point.
    Floats shortest{{0.1f, 1.0f, 3.4028235e38f, 1e-45f}, {0.1}};
    EXPECT_EQ(ToJson(shortest, false),
              R"({"Singles":[0.1,1.0,3.4028235e+38,1e-45],"Doubles":[0.1]})");

    // Random bit patterns reach every exponent, subnormals and awkward mantissas.
    std::mt19937_64 bits(20261222);
    Floats many;
    // The engine's fixed seed makes every run use the same values. Infinities and NaNs are dropped
    // because JSON has no number form for them. The loop counts singles only, so the number of
    // doubles comes out close to 100,000 but not equal to it. The resulting text is already near
    // JsonLimits::kMaxBytes, by a rough estimate of 15 and 24 characters a number, so raise the
    // count with care.
    while (many.singles.size() < 100000) {
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        double d = std::bit_cast<double>(bits());
        if (std::isfinite(f)) many.singles.push_back(f);
        if (std::isfinite(d)) many.doubles.push_back(d);
    }
    Floats read = FromJson<Floats>(ToJson(many, false));
    // Sizes are asserted first because a failed FromJson returns a default record, whose empty
    // lists the loops below would index past the end.
    ASSERT_EQ(read.singles.size(), many.singles.size());
    ASSERT_EQ(read.doubles.size(), many.doubles.size());
    for (std::size_t i = 0; i < many.singles.size(); ++i) {
        // Comparing bits instead of values also catches a lost sign on zero, since -0.0 == 0.0
        // holds.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.singles[i]),
                  std::bit_cast<std::uint32_t>(many.singles[i]))
            << many.singles[i];
    }
    for (std::size_t i = 0; i < many.doubles.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.doubles[i]),
                  std::bit_cast<std::uint64_t>(many.doubles[i]))
            << many.doubles[i];
    }
}

TEST(Json, OverwriteReplacesPresentMembersKeepsMissingOnesIgnoresUnknown) {
    // Begins with a full record so that kept members can be told from members reset to defaults.
    // Bonus keeps its 5 coins because only its label is given, but the new Data element gets 0
    // coins, not the 1 of the element it replaces.
    Settings s = FullSettings();
    JsonReadResult result = FromJsonOverwrite(R"({
        "Count": 9,
        "Unknown": {"Deep": [1, 2, {"x": null}]},
        "Bonus": {"Label": "silver"},
        "Data": [{"Label": "only label"}],
        "Flags": []
    })",
                                              s);
    ASSERT_TRUE(result) << result.message;

    Settings expected = FullSettings();
    expected.count = 9;
    expected.bonus.label = "silver";         // nested records are overwritten in place
    expected.rewards = {{0, "only label"}};  // array elements start from their defaults
    expected.flags.clear();
    EXPECT_EQ(s, expected);
}

TEST(Json, IntegersAcceptTheirWholeRangeAndFloatsTakeIntegers) {
    Settings s;
    // Covers the lowest value of both integer widths, and whole numbers for the floating members,
    // which must not insist on a decimal point.
    ASSERT_TRUE(FromJsonOverwrite(
        R"({"Count": -2147483648, "BigId": -9223372036854775808, "Speed": 2, "Ratio": -7})", s));
    EXPECT_EQ(s.count, std::numeric_limits<int>::min());
    EXPECT_EQ(s.bigId, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(s.speed, 2.0f);
    EXPECT_EQ(s.ratio, -7.0);
}

TEST(Json, MalformedTextLeavesTheRecordUnchanged) {
    // Besides cut-off text, the rows cover a second value after the first, a trailing comma,
    // single quotes and a byte that is not valid UTF-8.
    for (std::string_view text : {"", "   ", "{", R"({"Count": tru})", R"({"Count": 1} {})",
                                  R"({"Count": 1,})", "{'Count': 1}", "{\"Zone\": \"\xff\"}"}) {
        Settings s = FullSettings();
        JsonReadResult result = FromJsonOverwrite(text, s);
        EXPECT_EQ(result.status, JsonReadStatus::Malformed) << text;
        EXPECT_NE(result.message.find("parse error"), std::string::npos) << result.message;
        EXPECT_EQ(s, FullSettings()) << text;
    }
}

TEST(Json, WrongShapeNamesTheMemberAndLeavesTheRecordUnchanged) {
    // The member is a path from the root, with a dot before a nested name and a zero-based index
    // in brackets: Data[1].Label is the label of the second element.
    struct Case {
        std::string_view text;
        std::string_view member;
    };
    // Each text starts with a valid member so a reader that writes as it goes would show.
    const Case cases[] = {
        {"[1, 2]", ""},
        {"\"text\"", ""},
        {R"({"Zone": "w", "Count": "3"})", "Count"},
        {R"({"Zone": "w", "Count": 1.5})", "Count"},
        {R"({"Zone": "w", "Count": 2147483648})", "Count"},
        {R"({"Zone": "w", "BigId": 9223372036854775808})", "BigId"},
        {R"({"Zone": "w", "Speed": 1e39})", "Speed"},
        {R"({"Zone": "w", "Speed": "fast"})", "Speed"},
        {R"({"Zone": "w", "Enabled": 1})", "Enabled"},
        {R"({"Zone": "w", "Shift": "Night"})", "Shift"},
        {R"({"Zone": "w", "Zone": null})", "Zone"},
        {R"({"Zone": "w", "Bonus": [1]})", "Bonus"},
        {R"({"Zone": "w", "Bonus": {"Coins": true}})", "Bonus.Coins"},
        {R"({"Zone": "w", "Data": {"Coins": 1}})", "Data"},
        {R"({"Zone": "w", "Data": [{"Coins": 1}, {"Label": 5}]})", "Data[1].Label"},
        {R"({"Zone": "w", "Codes": [1, 2, "3"]})", "Codes[2]"},
        {R"({"Zone": "w", "Names": [[]]})", "Names[0]"},
    };
    for (const Case& c : cases) {
        // The full record's zone is not "w", so a reader that stored the valid first member before
        // finding the bad one would fail the comparison below.
        Settings s = FullSettings();
        JsonReadResult result = FromJsonOverwrite(c.text, s);
        EXPECT_EQ(result.status, JsonReadStatus::WrongShape) << c.text;
        EXPECT_EQ(result.member, c.member) << c.text;
        EXPECT_NE(result.message.find(std::string(c.member)), std::string::npos) << result.message;
        EXPECT_EQ(s, FullSettings()) << c.text;
    }
}

TEST(Json, WrongShapeMessageSaysWhatWasExpected) {
    Settings s;
    JsonReadResult result = FromJsonOverwrite(R"({"Data": [{"Coins": "many"}]})", s);
    EXPECT_EQ(result.message, "member 'Data[0].Coins' should be an integer but is a string");
}

// `depth` arrays one inside another: "[[]]" is two.
std::string NestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// `depth` objects one inside another: {"a":{}} is two.
std::string NestedObjects(std::size_t depth) {
    // The loop starts at 1 because the innermost {} is itself a level: depth 3 gives
    // {"a":{"a":{}}}. The depth must be at least 1, since at 0 the unsigned depth - 1 would wrap
    // round to a huge count.
    std::string text;
    for (std::size_t i = 1; i < depth; ++i) text += "{\"a\":";
    return text + "{}" + std::string(depth - 1, '}');
}

// A Settings text whose unknown member holds `inner`, one level below the record itself.
std::string SettingsHolding(const std::string& inner) {
    return R"({"Count": 9, "Unknown": )" + inner + "}";
}

// 200 KB of brackets overflowed the stack once the parser had built them; such text must be
// refused before it is parsed, like any other malformed text.
TEST(Json, TooDeepTextIsMalformedLoggedAndLeavesEverythingUnchanged) {
    constexpr std::size_t kMax = JsonLimits::kMaxDepth;
    const std::pair<const char*, std::string> cases[] = {
        {"100,000 arrays", NestedArrays(100000)},
        {"100,000 objects", NestedObjects(100000)},
        {"one array past the limit", NestedArrays(kMax + 1)},
        {"one object past the limit", NestedObjects(kMax + 1)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Created anew for each case, so the warning count below covers just the two calls of this
        // pass.
        ScopedLogCapture log;
        // A marker value: if the document is still 7 after the call, the refusal came without
        // touching the output.
        nlohmann::json document = 7;
        JsonReadResult parsed = ParseJson(text, document);
        EXPECT_EQ(parsed.status, JsonReadStatus::Malformed);
        EXPECT_NE(parsed.message.find("nested deeper than 64 levels"), std::string::npos)
            << parsed.message;
        EXPECT_EQ(document, 7);

        Settings s = FullSettings();
        JsonReadResult read = FromJsonOverwrite(SettingsHolding(text), s);
        EXPECT_EQ(read.status, JsonReadStatus::Malformed);
        EXPECT_EQ(s, FullSettings());
        // One warning from ParseJson and one from FromJsonOverwrite.
        EXPECT_EQ(log->Count(LogLevel::Warning), 2);
        EXPECT_TRUE(log->Contains("JSON text refused before parsing"));
    }
}

TEST(Json, TextAtTheDepthLimitIsRead) {
    constexpr std::size_t kMax = JsonLimits::kMaxDepth;
    for (const std::string& text : {NestedArrays(kMax), NestedObjects(kMax)}) {
        // Uses the ordered document type where the test above uses the sorted one, so ParseJson is
        // exercised with both.
        nlohmann::ordered_json document;
        EXPECT_TRUE(ParseJson(text, document)) << text;
    }
    Settings s;
    // The record's own braces add a level: 63 nested objects inside it reach 64 and pass, while 64
    // inside it make 65 and are refused.
    JsonReadResult read = FromJsonOverwrite(SettingsHolding(NestedObjects(kMax - 1)), s);
    EXPECT_TRUE(read) << read.message;
    EXPECT_EQ(s.count, 9);
    EXPECT_EQ(FromJsonOverwrite(SettingsHolding(NestedObjects(kMax)), s).status,
              JsonReadStatus::Malformed)
        << "the record's own object is a level";
}

TEST(Json, TextLongerThanTheLimitIsMalformed) {
    // {"Zone":"xx...x"} of exactly the limit, then one byte more.
    const std::string frame = R"({"Zone":""})";
    // The frame is 11 bytes, so 4194304 - 11 = 4194293 characters bring the whole text exactly to
    // the limit.
    std::string zone(JsonLimits::kMaxBytes - frame.size(), 'x');
    Settings s;
    ASSERT_TRUE(FromJsonOverwrite(R"({"Zone":")" + zone + "\"}", s));
    EXPECT_EQ(s.zone.size(), zone.size());

    ScopedLogCapture log;
    // One more character is enough: the limit applies to the whole text, not to the string inside
    // it.
    zone += 'x';
    Settings unchanged;
    JsonReadResult read = FromJsonOverwrite(R"({"Zone":")" + zone + "\"}", unchanged);
    EXPECT_EQ(read.status, JsonReadStatus::Malformed);
    EXPECT_NE(read.message.find("bytes long, over the limit"), std::string::npos) << read.message;
    EXPECT_EQ(unchanged, Settings{});
    EXPECT_TRUE(log->Contains("JSON text refused before parsing"));
}

TEST(Json, FromJsonLogsFailuresAndKeepsDefaults) {
    ScopedLogCapture capture;
    // Coins is valid and comes first, yet the result must be a plain default record: one bad
    // member discards the whole read.
    Reward reward = FromJson<Reward>(R"({"Coins": 4, "Label": 4})");
    EXPECT_EQ(reward, Reward{});
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture->Contains("Label"));

    // Drops the earlier warning, so the check for no lines below speaks for the successful read
    // alone. A missing member, here Label, is not worth a log line.
    capture->Clear();
    EXPECT_EQ(FromJson<Reward>(R"({"Coins": 4})"), (Reward{4, ""}));
    EXPECT_EQ(capture->Lines().size(), 0u);
}

}  // namespace
}  // namespace platform
