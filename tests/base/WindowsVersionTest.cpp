#include "base/WindowsVersion.h"
#include "support/ChildProcess.h"
#include "support/WineVersion.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Expected {
    bool nt4, win2000XP, winXP, ntFamily;
};

void ExpectFlags(const lv::WindowsVersionFlags& flags, const Expected& e) {
    EXPECT_EQ(flags.isNT4, e.nt4);
    EXPECT_EQ(flags.isWin2000XP, e.win2000XP);
    EXPECT_EQ(flags.isWinXP, e.winXP);
    EXPECT_EQ(flags.IsNTFamily(), e.ntFamily);
    EXPECT_FALSE(flags.isNT4 && flags.isWin2000XP) << "at most one of the two";
}

TEST(WindowsVersion, FlagsFromTheVersionReport) {
    struct Case {
        const char* name;
        lv::WindowsVersionReport report;
        Expected expected;
    } cases[] = {
        {"Windows 95", {VER_PLATFORM_WIN32_WINDOWS, 4, 0}, {false, false, false, false}},
        {"Windows 98", {VER_PLATFORM_WIN32_WINDOWS, 4, 10}, {false, false, false, false}},
        {"Windows Me", {VER_PLATFORM_WIN32_WINDOWS, 4, 90}, {false, false, false, false}},
        {"Windows NT 4", {VER_PLATFORM_WIN32_NT, 4, 0}, {true, false, false, true}},
        {"Windows 2000", {VER_PLATFORM_WIN32_NT, 5, 0}, {false, true, false, true}},
        {"Windows XP", {VER_PLATFORM_WIN32_NT, 5, 1}, {false, true, true, true}},
        {"Windows XP 64-bit", {VER_PLATFORM_WIN32_NT, 5, 2}, {false, true, true, true}},
        // Versions after XP are not 5, so the rule counts them as NT 4.
        {"Windows 7", {VER_PLATFORM_WIN32_NT, 6, 1}, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFlags(lv::DecideVersionFlags(c.report), c.expected);
    }
}

// Starts the probe program with Wine reporting the version given, and reads back what the
// program's own version query and flags made of it.
TEST(WindowsVersion, WinePerProgramVersionEndToEnd) {
    struct Case {
        const wchar_t* wineVersion;
        unsigned long platform, major, minor;
        Expected expected;
    } cases[] = {
        {L"win98", 1, 4, 10, {false, false, false, false}},
        {L"nt40", 2, 4, 0, {true, false, false, true}},
        {L"win2k", 2, 5, 0, {false, true, false, true}},
        {L"winxp", 2, 5, 1, {false, true, true, true}},
    };
    const std::wstring probe = lvtest::BesideTestExe(L"lv_version_probe.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wineVersion, c.wineVersion + wcslen(c.wineVersion)));
        lvtest::ScopedWineVersion version(L"lv_version_probe.exe", c.wineVersion);
        lvtest::ChildResult run = lvtest::RunChild(L"\"" + probe + L"\"");
        ASSERT_TRUE(run.started);
        ASSERT_EQ(run.exitCode, 0u) << run.output;
        std::istringstream line(run.output);
        unsigned long platform = 0, major = 0, minor = 0;
        int nt4 = -1, win2000XP = -1, winXP = -1;
        line >> platform >> major >> minor >> nt4 >> win2000XP >> winXP;
        ASSERT_FALSE(line.fail()) << run.output;
        EXPECT_EQ(platform, c.platform);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        lv::WindowsVersionFlags flags;
        flags.isNT4 = nt4 == 1;
        flags.isWin2000XP = win2000XP == 1;
        flags.isWinXP = winXP == 1;
        ExpectFlags(flags, c.expected);
    }
}

} // namespace
