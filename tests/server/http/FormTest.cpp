#include "server/http/Form.h"

#include <gtest/gtest.h>

#include "server/http/ProtocolNames.h"
#include "server/http/Refusal.h"

namespace server {
namespace {

std::string RefusalOf(const std::function<void()>& check) {
    try {
        check();
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
    return "<accepted>";
}

TEST(FormTest, DecodesFieldsAndKeepsTheFirstOfARepeatedName) {
    Form form =
        Form::Parse("ProjectId=1042&Signature=a%2Bb+c%26d%3D&Empty=&Bare&ProjectId=7&&x=%zz");
    EXPECT_EQ(form.Text("ProjectId"), "1042");
    EXPECT_EQ(form.Text("Signature"), "a+b c&d=");
    EXPECT_EQ(form.Text("Empty"), "");
    EXPECT_EQ(form.Text("Bare"), "");
    EXPECT_EQ(form.Text("x"), "%zz");
    EXPECT_EQ(form.Find("projectid"), nullptr);  // names are case-sensitive
    EXPECT_EQ(Form::Parse("").Find("ProjectId"), nullptr);
}

TEST(FormTest, ReadsDecimal32BitIntegersOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    };
    const Case cases[] = {
        {"0", 0},
        {"1042", 1042},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"1042 OR 1=1", std::nullopt},
        {"1042;DROP TABLE projects", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Form::ParseInt32(c.text), c.number) << c.text;
}

TEST(FormTest, RefusesWithTheSentenceTheGameReads) {
    Form form = Form::Parse("ProjectId=abc&Platform=Windows&Brand=Quorlane&Category=Chess");
    EXPECT_EQ(RefusalOf([&] { form.Int32("ProjectId"); }),
              "Invalid request: ProjectId is not a number");
    EXPECT_EQ(RefusalOf([&] { form.Text("Signature"); }), "Invalid request: Signature is missing");
    EXPECT_EQ(RefusalOf([&] { form.Int32("Count"); }), "Invalid request: Count is missing");
    EXPECT_EQ(RefusalOf([&] { form.Platform(); }), "Invalid platform: Windows");
    EXPECT_EQ(RefusalOf([&] { Form::Parse("").Platform(); }),
              "Invalid request: Platform is missing");
    EXPECT_EQ(RefusalOf([&] { form.Name("Brand", ProtocolNames::IsBrand); }), "<accepted>");
    EXPECT_EQ(RefusalOf([&] { form.Name("Category", ProtocolNames::IsCategory); }),
              "Invalid request: Category Chess is unknown");
}

TEST(FormTest, ARefusalRepeatsASentValueShortAndPrintable) {
    Form form = Form::Parse("Platform=" + std::string(100, 'A') + "&Brand=%0d%0aX");
    std::string refusal = RefusalOf([&] { form.Platform(); });
    EXPECT_EQ(refusal, "Invalid platform: " + std::string(40, 'A') + "...");
    EXPECT_EQ(RefusalOf([&] { form.Name("Brand", ProtocolNames::IsBrand); }),
              "Invalid request: Brand ??X is unknown");
}

TEST(FormTest, AcceptsVersionsAndNothingElseThere) {
    for (const char* version : {"0.1.0", "1.4.2", "2.0.0-beta%2B7", "20270102_1"}) {
        std::string body = std::string("Version=") + version;
        EXPECT_EQ(RefusalOf([&] { Form::Parse(body).Version(); }), "<accepted>") << version;
    }
    EXPECT_EQ(RefusalOf([] { Form::Parse("").Version(); }), "Invalid request: Version is missing");
    EXPECT_EQ(RefusalOf([] { Form::Parse("Version=").Version(); }),
              "Invalid request: Version  is malformed");
    EXPECT_EQ(RefusalOf([] { Form::Parse("Version=1.0'%20OR%20'1'='1").Version(); }),
              "Invalid request: Version 1.0' OR '1'='1 is malformed");
    EXPECT_EQ(RefusalOf([&] { Form::Parse("Version=" + std::string(65, '1')).Version(); }),
              "Invalid request: Version " + std::string(40, '1') + "... is malformed");
}

TEST(FormTest, KnowsTheGamesNames) {
    for (const char* platform : {"Google", "Apple", "Amazon", "UDP"}) {
        EXPECT_TRUE(ProtocolNames::IsPlatform(platform));
    }
    EXPECT_FALSE(ProtocolNames::IsPlatform("google"));
    EXPECT_TRUE(ProtocolNames::IsBrand("Brindlemoor"));
    EXPECT_FALSE(ProtocolNames::IsBrand("Simulation"));
    EXPECT_TRUE(ProtocolNames::IsCategory("RolePlaying"));
    EXPECT_TRUE(ProtocolNames::IsCategory("Word"));
    EXPECT_FALSE(ProtocolNames::IsCategory(""));
}

TEST(FormTest, DecodesPercentEscapesStrictly) {
    EXPECT_EQ(Form::DecodePercent("a%2Fb%2e+c"), "a/b.+c");
    EXPECT_EQ(Form::DecodePercent("%00"), std::string(1, '\0'));
    EXPECT_EQ(Form::DecodePercent("%"), std::nullopt);
    EXPECT_EQ(Form::DecodePercent("%4"), std::nullopt);
    EXPECT_EQ(Form::DecodePercent("%g0"), std::nullopt);
}

}  // namespace
}  // namespace server
