// The look commands on the command line: "/savelook FILE" and "/apply FILE" take the
// argument after them as their file, in any case and anywhere among the others.
#include "app/StartOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LookStartOptions, EachCommandTakesTheArgumentAfterItAsItsFile) {
    struct Case {
        std::vector<std::wstring> args;
        std::optional<std::wstring> save, apply;
        bool silent;
    } cases[] = {
        {{L"/savelook", L"C:\\a.lvlook"}, L"C:\\a.lvlook", std::nullopt, false},
        {{L"/APPLY", L"\\\\server\\looks\\b.lvlook"}, std::nullopt, L"\\\\server\\looks\\b.lvlook", false},
        {{L"/s", L"/Apply", L"c.lvlook"}, std::nullopt, L"c.lvlook", true},
        // The file may look like a switch; it is the file all the same.
        {{L"/apply", L"/s"}, std::nullopt, L"/s", false},
        {{L"/savelook"}, L"", std::nullopt, false},
        {{L"/save", L"x"}, std::nullopt, std::nullopt, false},
        {{L"/apply ", L"x"}, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        const lv::StartOptions options = lv::ParseStartOptions(c.args, false);
        EXPECT_EQ(options.saveLook, c.save);
        EXPECT_EQ(options.applyLook, c.apply);
        EXPECT_EQ(options.silent, c.silent);
    }
}

} // namespace
