// The rule of the desktop icon caption colours, checked directly.
#include "settings/IconTextColours.h"

#include <gtest/gtest.h>

namespace {

// Runs two rules through tables: which caption colours go out for a text, a background and the
// transparent flag, and whether the colours the shell shows call for sending them again. Equal
// opaque colours lead to nothing in either rule, and transparency takes the chosen background out
// of both.
TEST(IconTextColours, ColourRuleSendsTransparentOrTwoDifferentColours) {
    struct Case {
        const char* name;
        int text, back;
        bool transparent;
        bool sent;
        int sentBack;
    };
    const Case cases[] = {
        {"white on black", 0xffffff, 0, false, true, 0},
        {"black on black sends nothing", 0, 0, false, false, 0},
        {"a colour on itself sends nothing", 0x00ff00, 0x00ff00, false, false, 0},
        {"transparent: text and -1", 0xffffff, 0x808080, true, true, -1},
        {"transparent black text still sent", 0, 0, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sent = lv::IconTextColoursToSend(c.text, c.back, c.transparent);
        ASSERT_EQ(sent.has_value(), c.sent);
        if (sent) {
            EXPECT_EQ(sent->text, c.text);
            EXPECT_EQ(sent->background, c.sentBack);
        }
    }
}

TEST(IconTextColours, TimerReappliesOnlyWhatTheShellLost) {
    struct Case {
        const char* name;
        int text, back;
        bool transparent;
        int shellText, shellBack;
        bool reapply;
    };
    // The first pair is the choice, the second what the shell shows. For 0 on 0 opaque even a
    // shell at 0xff is left alone, because there is nothing to send; made transparent, the same
    // text 0 differs from 0xff and is due again.
    const Case cases[] = {
        {"in force", 0xff, 0x10, false, 0xff, 0x10, false},
        {"text lost", 0xff, 0x10, false, 0x00, 0x10, true},
        {"background lost", 0xff, 0x10, false, 0xff, 0x00, true},
        {"background ignored when transparent", 0xff, 0x10, true, 0xff, 0x00, false},
        {"both black, opaque: never", 0, 0, false, 0xff, 0xff, false},
        {"both black, transparent: text counts", 0, 0, true, 0xff, 0xff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::IconTextColoursNeedReapply(c.text, c.back, c.transparent, c.shellText, c.shellBack),
                  c.reapply);
    }
}

} // namespace
