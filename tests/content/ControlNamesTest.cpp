// What the prompts call each control on each device: the player must never be told a key
// that does something else on the device in hand.

#include <gtest/gtest.h>

#include "content/ControlNames.h"

namespace {

using content::ControlNames;
using platform::ControllerLayout;
using platform::InputDevice;

TEST(ControlNamesTest, EachDeviceNamesItsOwnControlsAsKeyCaps) {
    constexpr const char* kText = "{act} acts, {attack} punches, {pause} pauses, {walk} walks";
    struct Case {
        InputDevice device;
        ControllerLayout layout;
        const char* filled;
    };
    const Case cases[] = {
        {InputDevice::Keyboard, ControllerLayout::Xbox,
         "[E] acts, [Space] punches, [Esc] pauses, [W A S D] walks"},
        {InputDevice::Controller, ControllerLayout::Xbox,
         "[A] acts, [X] punches, [Start] pauses, the left stick walks"},
        {InputDevice::Controller, ControllerLayout::PlayStation,
         "[\u00d7] acts, [\u25a1] punches, [Options] pauses, the left stick walks"},
        {InputDevice::Controller, ControllerLayout::Nintendo,
         "[A] acts, [X] punches, [+] pauses, the left stick walks"},
        // The on-screen buttons' own labels; the keys walk, there being no on-screen pad.
        {InputDevice::Touch, ControllerLayout::PlayStation,
         "[A] acts, [Punch] punches, [Pause] pauses, [W A S D] walks"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlNames::Fill(kText, c.device, c.layout), c.filled)
            << "device " << static_cast<int>(c.device) << ", layout " << static_cast<int>(c.layout);
}

TEST(ControlNamesTest, TextWithoutPlaceholdersIsLeftAsItIs) {
    for (const char* text : {"", "Reach Prisoners Waiting Area.", "{", "{ act}", "a {act", "}{"})
        EXPECT_EQ(ControlNames::Fill(text, InputDevice::Controller, ControllerLayout::Xbox), text);
}

}  // namespace
