#include "platform/net/HttpForm.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HttpForm, EncodesFieldsInOrderWithReservedBytesEscaped) {
    struct Case {
        HttpForm form;
        std::string expected;
    };
    Case cases[] = {
        {HttpForm(), ""},
        {HttpForm().AddField("b", 1).AddField("a", "x y"), "b=1&a=x%20y"},
        // '+' must not survive raw: form decoders read it as a space.
        {HttpForm().AddField("sum", "1+1=2&3"), "sum=1%2B1%3D2%263"},
        {HttpForm().AddField("keep", "AZaz09-._~"), "keep=AZaz09-._~"},
        {HttpForm().AddField("path", "/a?b#c%"), "path=%2Fa%3Fb%23c%25"},
        // UTF-8 goes byte by byte; a zero byte is data like any other.
        {HttpForm().AddField("name", "\xC3\xA9").AddField("z", std::string_view("\0", 1)),
         "name=%C3%A9&z=%00"},
        {HttpForm().AddField("n", -42).AddField("big", 1LL << 40), "n=-42&big=1099511627776"},
        {HttpForm().AddField("dup", "1").AddField("empty", "").AddField("dup", "2"),
         "dup=1&empty=&dup=2"},
        {HttpForm().AddField("a b", "v"), "a%20b=v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.form.Encode(), c.expected);
    }
}

}  // namespace
}  // namespace platform
