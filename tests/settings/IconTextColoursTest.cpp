// The rule of the desktop icon caption colours, checked directly.
#include "settings/IconTextColours.h"

#include <gtest/gtest.h>

namespace {

TEST(IconTextColours, TimerReappliesOnlyWhatTheShellLost) {
    struct Case {
        const char* name;
        int text, back;
        bool transparent;
        int shellText, shellBack;
        bool reapply;
    };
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
