// Key caps: a control's name in brackets is drawn without them, on a lit key.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DesktopFixture.h"
#include "desktop/KeyCaps.h"
#include "platform/ui/Text.h"

namespace desktop::test {
namespace {

TEST(KeyCapsTest, BracketedNamesBecomeCapsOnlyOnOneLine) {
    struct Case {
        const char* marked;
        const char* text;
        std::vector<std::string> caps;
    };
    // An unclosed or empty pair of brackets is ordinary text and stays as written. The second row
    // has two caps, one of them holding spaces and the other a character that takes two bytes in
    // UTF-8.
    const Case cases[] = {
        {"Sign in: press [E]", "Sign in: press E", {"E"}},
        {"[W A S D] or [\u00d7]", "W A S D or \u00d7", {"W A S D", "\u00d7"}},
        {"No key here", "No key here", {}},
        {"An open [ bracket", "An open [ bracket", {}},
        {"Empty [] brackets", "Empty [] brackets", {}},
        // Caps follow one line: text broken over lines keeps its brackets.
        {"Press [E]\nto act", "Press [E]\nto act", {}},
    };
    for (const Case& c : cases) {
        const KeyCapText parsed = KeyCaps::Parse(c.marked);
        EXPECT_EQ(parsed.text, c.text) << c.marked;
        std::vector<std::string> caps;
        // Begin and end are byte offsets into the text without its brackets, with end just past
        // the cap. In "Sign in: press E" the cap runs from 15 to 16.
        for (const KeyCapText::Cap& cap : parsed.caps)
            caps.push_back(parsed.text.substr(cap.begin, cap.end - cap.begin));
        EXPECT_EQ(caps, c.caps) << c.marked;
    }
}

class KeyCapDrawTest : public DesktopTest {
protected:
    // The longest run of lit pixels along any row: a cap's rim is wider than its letter.
    int LongestLitRun(platform::Text& label, const std::string& text) {
        label.SetText(text);
        renderer_->DrawFrame();
        int longest = 0;
        // The area scanned is 600 × 220 pixels about the picture's centre at (640, 360), as wide
        // as the label and 50 pixels taller above and below.
        for (int y = 250; y < 470; ++y) {
            int run = 0;
            for (int x = 340; x < 940; ++x) {
                const Pixel p = At(x, y);
                // The brightest channel decides, so the colour of letter or rim does not matter; a
                // darker pixel ends the run.
                run = std::max({p[0], p[1], p[2]}) > 60 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
};

TEST_F(KeyCapDrawTest, ANameInBracketsIsDrawnOnAKeyWiderThanItsLetter) {
    MakeRenderer(1280, 720).RecordDrawnTexts(true);
    platform::Canvas* canvas = MakeCanvas();
    platform::Text* label = platform::UiBuilder(canvas->gameObject()->transform())
                                .AddLabel("Prompt", {.size = {600, 120}}, "", 60);
    const int plain = LongestLitRun(*label, "E");
    const int capped = LongestLitRun(*label, "[E]");
    // Without this check a blank first frame would give 0 and make the next comparison too easy.
    EXPECT_GT(plain, 10) << "the letter is drawn";
    EXPECT_GT(capped, plain + 12) << "the key's rim runs past the letter on both sides";
    // Two frames were drawn but only the second text is listed, so the record covers the latest
    // frame.
    EXPECT_EQ(renderer_->DrawnTexts(), std::vector<std::string>{"[E]"})
        << "the record keeps the text as given";
}

}  // namespace
}  // namespace desktop::test
