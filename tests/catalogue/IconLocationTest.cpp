/*
 * Runs tables of inputs through the two steps that turn the text of an icon location into a usable
 * path and index. SplitIconLocation cuts the text at a comma and reads what follows as a number,
 * leaving macros and quotes in the path; ExpandIconPath then replaces the macros and drops the
 * quotes. The folders come from an IconPathContext filled in by the test, so the expected paths do
 * not depend on the machine.
 */
#include "catalogue/IconLocation.h"

#include <gtest/gtest.h>

namespace {

using lv::ExpandIconPath;
using lv::IconPathContext;
using lv::SplitIconLocation;

TEST(SplitIconLocation, Cases) {
    struct Case {
        const char* name;
        std::wstring text;
        int fallback;
        std::wstring path;
        int index;
    };
    // The first comma decides: c:\a,b\x.dll,3 gives the path c:\a and leaves b\x.dll,3, which is
    // not a number and counts as 0. The fallback is used only when there is no comma or nothing
    // before it; an unreadable index gives 0 instead. Hex may fill all 32 bits, so $FFFFFFFF wraps
    // to -1, while the decimal 99999999999 does not fit and gives 0.
    const Case cases[] = {
        {"plain", L"c:\\a\\shell32.dll,32", 7, L"c:\\a\\shell32.dll", 32},
        {"macros kept", L"%SystemRoot%%SystemDir%shell32.dll,32", 0, L"%SystemRoot%%SystemDir%shell32.dll",
         32},
        {"negative is a resource id", L"x.dll,-137", 0, L"x.dll", -137},
        {"plus sign", L"x.dll,+5", 0, L"x.dll", 5},
        {"leading blanks", L"x.dll,  12", 0, L"x.dll", 12},
        {"dollar hex", L"x.dll,$1F", 0, L"x.dll", 31},
        {"0x hex", L"x.dll,0x10", 0, L"x.dll", 16},
        {"0X hex, negative", L"x.dll,-0X10", 0, L"x.dll", -16},
        {"hex full 32 bits", L"x.dll,$FFFFFFFF", 0, L"x.dll", -1},
        {"trailing blank", L"x.dll,12 ", 9, L"x.dll", 0},
        {"letters", L"x.dll,abc", 9, L"x.dll", 0},
        {"empty index", L"x.dll,", 9, L"x.dll", 0},
        {"second comma", L"x.dll,1,2", 9, L"x.dll", 0},
        {"path with a comma", L"c:\\a,b\\x.dll,3", 9, L"c:\\a", 0},
        {"path with a comma, plain number after", L"c:\\a,3", 9, L"c:\\a", 3},
        {"no comma", L"c:\\x.ico", 9, L"c:\\x.ico", 9},
        {"empty path before comma", L",5", 9, L"", 9},
        {"cursor without value", L",0", 4, L"", 4},
        {"empty text", L"", 3, L"", 3},
        {"quoted path", L"\"c:\\my icons\\a.ico\",2", 0, L"\"c:\\my icons\\a.ico\"", 2},
        {"decimal overflow", L"x.dll,99999999999", 9, L"x.dll", 0},
        {"sign only", L"x.dll,-", 9, L"x.dll", 0},
        {"hex prefix only", L"x.dll,$", 9, L"x.dll", 0},
    };
    // The trace names the failing row, as every row is checked by the same two source lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lv::SplitLocation split = SplitIconLocation(c.text, c.fallback);
        EXPECT_EQ(split.path, c.path);
        EXPECT_EQ(split.index, c.index);
    }
}

TEST(ExpandIconPath, Cases) {
    // This context and the next differ only in the last member: for the same macro text, true
    // gives System32 and false gives System.
    const IconPathContext xp{L"C:\\WINDOWS", L"C:\\Program Files", true};
    const IconPathContext w98{L"C:\\WINDOWS", L"C:\\Program Files", false};
    // Both folders already end in a backslash, so the join must not add a second one:
    // %SystemRoot%explorer.exe becomes C:\explorer.exe.
    const IconPathContext rootWindows{L"C:\\", L"C:\\Program Files\\", true};
    struct Case {
        const char* name;
        std::wstring path;
        const IconPathContext* context;
        std::wstring expanded;
    };
    const Case cases[] = {
        {"XP system folder", L"%SystemRoot%%SystemDir%shell32.dll", &xp,
         L"C:\\WINDOWS\\System32\\shell32.dll"},
        {"98 system folder", L"%SystemRoot%%SystemDir%shell32.dll", &w98,
         L"C:\\WINDOWS\\System\\shell32.dll"},
        {"any case", L"%systemroot%%SYSTEMDIR%Shell32.Dll", &xp, L"C:\\WINDOWS\\System32\\Shell32.Dll"},
        {"Windows directory only", L"%SystemRoot%explorer.exe", &xp, L"C:\\WINDOWS\\explorer.exe"},
        // As Windows writes it: the join keeps the value's own backslash, giving two.
        {"as Windows writes it", L"%SystemRoot%\\system32\\shell32.dll", &xp,
         L"C:\\WINDOWS\\\\system32\\shell32.dll"},
        {"Windows directory is a root", L"%SystemRoot%explorer.exe", &rootWindows, L"C:\\explorer.exe"},
        {"program files", L"%Program%The Microsoft Network\\Mosstub.dll", &xp,
         L"C:\\Program Files\\The Microsoft Network\\Mosstub.dll"},
        {"program files ending in a backslash", L"%PROGRAM%PLUS!\\a.exe", &rootWindows,
         L"C:\\Program Files\\PLUS!\\a.exe"},
        {"system dir alone is not expanded", L"%SystemDir%shell32.dll", &xp, L"%SystemDir%shell32.dll"},
        {"quotes removed", L"\"c:\\my icons\\a.ico\"", &xp, L"c:\\my icons\\a.ico"},
        {"quotes inside removed", L"c:\\my\" icons\\a.ico", &xp, L"c:\\my icons\\a.ico"},
        {"nothing to expand", L"c:\\a.ico", &xp, L"c:\\a.ico"},
        {"empty", L"", &xp, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandIconPath(c.path, *c.context), c.expanded);
    }
}

} // namespace
