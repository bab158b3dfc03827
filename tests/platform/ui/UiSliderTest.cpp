/*
 * Checks how a slider settles its value and what follows from it: the change notices, the fill
 * rectangle and the percentage text. The fixture builds a slider 200 by 20 at the canvas's
 * lower-left corner and records each raised value in order. The tables of cases run on that one
 * slider, so each row first puts the range, value and whole-number mode in a known state before
 * making its own change.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiSliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("canvas");
        slider = MakeRect("slider", canvas, 0, 0, 200, 20)->gameObject()->AddComponent<Slider>();
        slider->onValueChanged().AddListener([this](float v) { raised.push_back(v); });
    }
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> raised;
};

// Rounding still has to land inside the range: in 0.5 to 2.5, 2.4 gives 2 and 0.6 gives 1. NaN,
// which fails every ordered comparison, must settle on the minimum.
TEST_F(UiSliderTest, ValuesAreClampedAndRoundedAndOnlyChangesAreRaised) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.4f, 0.4f},    {0, 1, false, -3, 0},        {0, 1, false, 7, 1},
        {-5, 5, false, -2.5f, -2.5f}, {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},
        {0.5f, 2.5f, true, 2.4f, 2},  {0.5f, 2.5f, true, 0.6f, 1}, {0, 1, false, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set);
        // Rounding goes off first so that a fractional minimum such as 0.5 can serve as the
        // starting value.
        slider->SetWholeNumbers(false);
        slider->SetRange(c.min, c.max);
        slider->SetValueWithoutNotify(c.min);
        slider->SetWholeNumbers(c.whole);
        raised.clear();
        // Read after whole-number mode is set, since that may shift the value; the check below
        // needs what SetValue really started from.
        const float before = slider->value();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        if (c.expected == before) {
            EXPECT_THAT(raised, IsEmpty()) << "unchanged";
        } else {
            EXPECT_THAT(raised, ElementsAre(c.expected));
        }
        raised.clear();
        slider->SetValue(c.set);
        EXPECT_THAT(raised, IsEmpty()) << "setting the same value again is no change";
    }
}

TEST_F(UiSliderTest, WithoutNotifyStillClampsAndARangeChangeReclamps) {
    slider->SetRange(0, 100);
    slider->SetValueWithoutNotify(250);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_THAT(raised, IsEmpty());
    slider->SetRange(0, 40);
    EXPECT_FLOAT_EQ(slider->value(), 40);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
    // The one notice comes from SetRange pulling 100 down to 40; the quiet set adds none.
    EXPECT_THAT(raised, ElementsAre(40.0f));

    ScopedLogCapture log;
    slider->SetRange(10, 5);
    EXPECT_TRUE(log->Contains("minimum is above the maximum"));
    EXPECT_FLOAT_EQ(slider->maxValue(), 40) << "a refused range changes nothing";
}

TEST_F(UiSliderTest, TheFillRectShowsTheValue) {
    RectTransform* fill = MakeRect("fill", slider, 0, 0, 0, 0);
    slider->SetRange(0, 4);
    slider->SetFillRect(fill);
    slider->SetValue(1);
    // The value is a quarter of the range, so the fill takes 50 of the slider's 200. Reversed, the
    // same 50 ends at the right edge and starts at 150.
    ExpectRect(fill->CanvasRect(), {0, 0, 50, 20});
    slider->SetDirection(SliderDirection::RightToLeft);
    ExpectRect(fill->CanvasRect(), {150, 0, 50, 20});
}

// The value beside a slider reads as a share of its range, whichever way the value was set,
// and keeps up with every change (the settings panel shows "70 %" beside its volumes).
TEST_F(UiSliderTest, TheValueTextReadsTheShareOfTheRangeAfterEveryChange) {
    Text* text = MakeRect("value", canvas, 210, 0, 60, 20)->gameObject()->AddComponent<Text>();
    slider->SetValueWithoutNotify(0.7f);
    slider->SetValueText(text);
    EXPECT_EQ(text->text(), "70 %") << "set when the text is given";

    struct Case {
        const char* how;
        float min, max;
        bool whole;
        // Held as a function so that it runs after the row's setup, not while the table is built.
        std::function<void()> change;
        const char* reads;
    };
    const Case cases[] = {
        {"set", 0, 1, false, [&] { slider->SetValue(0.4f); }, "40 %"},
        {"set quietly", 0, 1, false, [&] { slider->SetValueWithoutNotify(1); }, "100 %"},
        {"emptied", 0, 1, false, [&] { slider->SetValue(-2); }, "0 %"},
        {"a third, rounded", 0, 1, false, [&] { slider->SetValue(1.0f / 3.0f); }, "33 %"},
        {"whole numbers", 0, 10, true, [&] { slider->SetValue(3.4f); }, "30 %"},
        {"a range about zero", -1, 1, false, [&] { slider->SetValue(0); }, "50 %"},
        {"the range moves under the value", 0, 2, false, [&] { slider->SetRange(0, 4); }, "25 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        slider->SetWholeNumbers(false);
        slider->SetRange(c.min, c.max);
        // Each row starts halfway. For -1 to 1 that is already 0, so SetValue(0) changes nothing
        // and the text must be right from the setup; for 0 to 2 it is 1, which reads 25 % once the
        // range is 0 to 4.
        slider->SetValueWithoutNotify(c.min + (c.max - c.min) * 0.5f);
        slider->SetWholeNumbers(c.whole);
        c.change();
        EXPECT_EQ(text->text(), c.reads);
        EXPECT_EQ(slider->ValueText(), c.reads);
    }
}

}  // namespace
}  // namespace platform::test
