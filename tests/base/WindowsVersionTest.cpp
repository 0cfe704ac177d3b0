/*
 * Checks how the program tells one Windows version from another, first on made-up version reports
 * and then on what a real process is told. The first test feeds reports straight to the deciding
 * function; the second runs a small probe program under several Wine versions and parses the line
 * it prints. Both end in the same comparison of flags, so a row means the same in either table.
 * The remaining tests check what that decision leans on or is described by: the manifest inside
 * the program and the version table in the README. They need the probe, the program and the README
 * beside the test executable.
 */
#include "base/Handles.h"
#include "base/WindowsVersion.h"
#include "base/WindowsVersionTable.h"
#include "support/ChildProcess.h"
#include "support/WineVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using lv::NewerWindows;

// A row that leaves out the last member expects None, so Windows XP and everything before it need
// only the four flags.
struct Expected {
    bool nt4, win2000XP, winXP, ntFamily;
    NewerWindows newer = NewerWindows::None;
};

// The family is asked of the method IsNTFamily and not of a stored flag, so it is checked even on
// flags rebuilt from the probe's output.
void ExpectFlags(const lv::WindowsVersionFlags& flags, const Expected& e) {
    EXPECT_EQ(flags.isNT4, e.nt4);
    EXPECT_EQ(flags.isWin2000XP, e.win2000XP);
    EXPECT_EQ(flags.isWinXP, e.winXP);
    EXPECT_EQ(flags.IsNTFamily(), e.ntFamily);
    EXPECT_EQ(flags.newer, e.newer);
    // isWinXP is left out of this rule because it does not exclude isWin2000XP: an XP row expects
    // both to be true.
    EXPECT_FALSE(flags.isNT4 && flags.isWin2000XP) << "at most one of the two";
}

TEST(WindowsVersion, FlagsFromTheVersionReport) {
    struct Case {
        const char* name;
        lv::WindowsVersionReport report;
        Expected expected;
    } cases[] = {
        {"Windows 95", {VER_PLATFORM_WIN32_WINDOWS, 4, 0, 950}, {false, false, false, false}},
        {"Windows 98", {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1998}, {false, false, false, false}},
        {"Windows Me", {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000}, {false, false, false, false}},
        {"Windows NT 4", {VER_PLATFORM_WIN32_NT, 4, 0, 1381}, {true, false, false, true}},
        {"Windows 2000", {VER_PLATFORM_WIN32_NT, 5, 0, 2195}, {false, true, false, true}},
        {"Windows XP", {VER_PLATFORM_WIN32_NT, 5, 1, 2600}, {false, true, true, true}},
        {"Windows XP 64-bit", {VER_PLATFORM_WIN32_NT, 5, 2, 3790}, {false, true, true, true}},
        // The versions after XP take XP's road, and say which they are.
        {"Windows Vista",
         {VER_PLATFORM_WIN32_NT, 6, 0, 6002},
         {false, true, true, true, NewerWindows::Vista7}},
        {"Windows 7", {VER_PLATFORM_WIN32_NT, 6, 1, 7601}, {false, true, true, true, NewerWindows::Vista7}},
        {"Windows 8", {VER_PLATFORM_WIN32_NT, 6, 2, 9200}, {false, true, true, true, NewerWindows::Win8}},
        {"Windows 8.1", {VER_PLATFORM_WIN32_NT, 6, 3, 9600}, {false, true, true, true, NewerWindows::Win8}},
        {"Windows 10", {VER_PLATFORM_WIN32_NT, 10, 0, 19045}, {false, true, true, true, NewerWindows::Win10}},
        {"Windows 10, the last build before 11",
         {VER_PLATFORM_WIN32_NT, 10, 0, 21999},
         {false, true, true, true, NewerWindows::Win10}},
        {"Windows 11", {VER_PLATFORM_WIN32_NT, 10, 0, 22000}, {false, true, true, true, NewerWindows::Win11}},
        {"Windows 11 23H2",
         {VER_PLATFORM_WIN32_NT, 10, 0, 22631},
         {false, true, true, true, NewerWindows::Win11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFlags(lv::DecideVersionFlags(c.report), c.expected);
    }
}

// Starts the probe program with Wine reporting the version given, and reads back what the
// program's own version query and flags made of it.
TEST(WindowsVersion, WinePerProgramVersionEndToEnd) {
    // The platform numbers are those of the Windows headers: 1 is VER_PLATFORM_WIN32_WINDOWS and 2
    // is VER_PLATFORM_WIN32_NT. The table has no build, so that field of the output is read but
    // not compared.
    struct Case {
        const wchar_t* wineVersion;
        unsigned long platform, major, minor;
        Expected expected;
    } cases[] = {
        {L"win98", 1, 4, 10, {false, false, false, false}},
        {L"nt40", 2, 4, 0, {true, false, false, true}},
        {L"win2k", 2, 5, 0, {false, true, false, true}},
        {L"winxp", 2, 5, 1, {false, true, true, true}},
        {L"win7", 2, 6, 1, {false, true, true, true, NewerWindows::Vista7}},
        {L"win8", 2, 6, 2, {false, true, true, true, NewerWindows::Win8}},
        // 8.1 and 10 report themselves only to a program whose manifest names them; the
        // probe carries the program's manifest.
        {L"win81", 2, 6, 3, {false, true, true, true, NewerWindows::Win8}},
        {L"win10", 2, 10, 0, {false, true, true, true, NewerWindows::Win10}},
    };
    const std::wstring probe = lvtest::BesideTestExe(L"lv_version_probe.exe");
    for (const Case& c : cases) {
        // Copying character by character narrows the name correctly only because the names are
        // plain ASCII.
        SCOPED_TRACE(std::string(c.wineVersion, c.wineVersion + wcslen(c.wineVersion)));
        // The version has to be chosen before the child starts, and the object lives to the end of
        // the round, so the whole run of the probe falls within it. The name given here must be
        // that of the executable started below.
        lvtest::ScopedWineVersion version(L"lv_version_probe.exe", c.wineVersion);
        // The quotes keep a path with spaces together as one argument.
        lvtest::ChildResult run = lvtest::RunChild(L"\"" + probe + L"\"");
        ASSERT_TRUE(run.started);
        ASSERT_EQ(run.exitCode, 0u) << run.output;
        std::istringstream line(run.output);
        unsigned long platform = 0, major = 0, minor = 0, build = 0;
        int nt4 = -1, win2000XP = -1, winXP = -1, newer = -1;
        line >> platform >> major >> minor >> build >> nt4 >> win2000XP >> winXP >> newer;
        // The stream fails if one of the eight fields is missing or is not a number, so a cut-off
        // line stops the test here instead of being compared as zeros.
        ASSERT_FALSE(line.fail()) << run.output;
        EXPECT_EQ(platform, c.platform);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        lv::WindowsVersionFlags flags;
        // The printed numbers are turned back into the flags structure so that ExpectFlags can
        // serve both tests. The last one travels as the number of the enumerator, so the probe and
        // this test must be built from the same NewerWindows.
        flags.isNT4 = nt4 == 1;
        flags.isWin2000XP = win2000XP == 1;
        flags.isWinXP = winXP == 1;
        flags.newer = static_cast<NewerWindows>(newer);
        ExpectFlags(flags, c.expected);
    }
}

// The program's manifest, as Windows reads it: resource type 24, number 1.
TEST(WindowsVersion, ProgramCarriesItsManifest) {
    const std::wstring exe = lvtest::BesideTestExe(L"lumivista.exe");
    // Loading as a data file maps the program without running its code or loading its imports,
    // which is all that reading a resource needs.
    lv::UniqueModule program(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(program);
    HRSRC found = FindResourceW(program.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    // The pointer leads into the mapped module and is not freed; it holds as long as the module
    // stays loaded.
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(program.get(), found)));
    ASSERT_NE(bytes, nullptr);
    // Resource data has no terminating zero, so the length must come from SizeofResource.
    const std::string manifest(bytes, SizeofResource(program.get(), found));
    // The parts are looked for as exact text. A manifest with other spacing or another order of
    // attributes fails here even if it means the same to Windows.
    for (const char* part : {"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             ">true</dpiAware>", "level=\"asInvoker\"",
                             "{e2011457-1546-43c5-a5fe-008deee3d3f0}",    // Vista
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",    // 7
                             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",    // 8
                             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",    // 8.1
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) { // 10 and 11
        SCOPED_TRACE(part);
        EXPECT_NE(manifest.find(part), std::string::npos);
    }
}

// The README's table of versions is the one in the code.
TEST(WindowsVersion, ReadmeShowsTheVersionTable) {
    // The file is opened in text mode, which turns the line ends CR LF into LF before the
    // comparison.
    std::ifstream file(std::filesystem::path(lvtest::BesideTestExe(L"README.md")));
    ASSERT_TRUE(file) << "README.md is copied beside the tests";
    std::stringstream readme;
    readme << file.rdbuf();
    // The table must appear in one piece and character for character, so a change to the version
    // table calls for the README to be changed with it. The failure message prints the text to
    // paste.
    EXPECT_NE(readme.str().find(lv::VersionTableMarkdown()), std::string::npos)
        << "the README should hold, as it is:\n"
        << lv::VersionTableMarkdown();
}

} // namespace
