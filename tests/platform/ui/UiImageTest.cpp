/*
 * Checks that an image corrects unsuitable fill settings: amounts are held within 0 to 1, and an
 * origin that does not fit the fill method is replaced or refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/core/LogCapture.h"

namespace platform::test {
namespace {

class UiImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = MakeImage("bar", MakeCanvas("canvas"), 0, 0, 100, 10);
    }
    Image* image = nullptr;
};

TEST_F(UiImageTest, FillAmountIsClampedToZeroToOne) {
    const struct {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1}, {NAN, 0}, {INFINITY, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected);
    }
}

TEST_F(UiImageTest, FillOriginsMustSuitTheFillMethod) {
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(FillOrigin::Right);
    // Right was valid until this switch, so changing the method has to replace the stored origin.
    image->SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image->fillOrigin(), FillOrigin::Bottom) << "right is no origin for a vertical fill";
    {
        ScopedLogCapture log;
        // A refused origin is logged and leaves the current one in place.
        image->SetFillOrigin(FillOrigin::Left);
        EXPECT_TRUE(log->Contains("fill origin"));
    }
    EXPECT_EQ(image->fillOrigin(), FillOrigin::Bottom);
    image->SetFillOrigin(FillOrigin::Top);
    image->SetFillMethod(FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin(), FillOrigin::Top) << "a radial fill starts at any edge";
}

}  // namespace
}  // namespace platform::test
