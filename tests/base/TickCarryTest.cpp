// The 64-bit tick count Windows XP gets in place of GetTickCount64: its 32-bit reading
// carried across the wrap.
#include "base/TickCarry.h"

#include <gtest/gtest.h>

namespace {

TEST(TickCarry, AReadingBelowTheLastOneHasWrapped) {
    struct Case {
        const char* name;
        std::uint64_t last;
        std::uint32_t now;
        std::uint64_t expected;
    } cases[] = {
        {"the first reading", 0, 1234, 1234},
        {"the same reading again", 0x1'00000010, 0x10, 0x1'00000010},
        {"later in the same wrap", 0x1'00000010, 0x20, 0x1'00000020},
        {"the wrap", 0xFFFFFFF0, 0x10, 0x1'00000010},
        {"exactly at the wrap", 0xFFFFFFFF, 0, 0x1'00000000},
        {"a later wrap", 0x2'FFFFFF00, 5, 0x3'00000005},
        {"the last tick before a wrap", 0x2'00000000, 0xFFFFFFFF, 0x2'FFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::CarriedTicks(c.last, c.now), c.expected);
    }
}

} // namespace
