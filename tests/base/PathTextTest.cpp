// The path text rules, checked directly.
#include "base/PathText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives back a wide copy with the same characters; it only feeds the trace messages.
std::wstring Narrow(const std::wstring& text) {
    return std::wstring(text.begin(), text.end());
}

TEST(PathText, JoinPathFollowsTheJoinRule) {
    // A backslash is added only when the folder is not empty and does not already end in one. An
    // empty name still gets it, so C:\Temp becomes C:\Temp\.
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\", L"a.txt", L"C:\\a.txt"},
        {L"C:\\Temp", L"a.txt", L"C:\\Temp\\a.txt"},
        {L"C:\\Temp\\", L"a.txt", L"C:\\Temp\\a.txt"},
        {L"", L"a.txt", L"a.txt"},
        {L"C:", L"a.txt", L"C:\\a.txt"},
        {L"C:\\Temp", L"", L"C:\\Temp\\"},
        {L"C:\\\u65e5\u672c", L"\u0416.ico", L"C:\\\u65e5\u672c\\\u0416.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(std::wstring(c.folder) + L" + " + c.name));
        EXPECT_EQ(lv::JoinPath(c.folder, c.name), c.expected);
    }
}

TEST(PathText, FolderOfPathKeepsOnlyADriveRootsBackslash) {
    struct Case {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\x.exe", L"C:\\"},
        {L"C:\\Program Files\\x.exe", L"C:\\Program Files"},
        {L"C:\\Program Files\\", L"C:\\Program Files"},
        {L"C:\\a\\b\\c.txt", L"C:\\a\\b"},
        {L"C:x.exe", L"C:"},
        {L"x.exe", L""},
        {L"", L""},
        {L"\\x.exe", L"\\"},
        {L"\\\\server\\share\\x.exe", L"\\\\server\\share"},
        {L"C:\\Temp\\*.bmp", L"C:\\Temp"},
        {L"C:\\\u65e5\u672c\\\u0416.ico", L"C:\\\u65e5\u672c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        EXPECT_EQ(lv::FolderOfPath(c.path), c.expected);
    }
}

TEST(PathText, HasWildcards) {
    // Only the text is looked at, so the paths need not exist.
    struct Case {
        const wchar_t* text;
        bool expected;
    } cases[] = {
        {L"C:\\*.ico", true}, {L"a?.txt", true}, {L"*", true}, {L"C:\\a.txt", false}, {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(lv::HasWildcards(c.text), c.expected);
    }
}

TEST(PathText, DriveRootAndTrailingBackslash) {
    EXPECT_EQ(lv::WithTrailingBackslash(L"C:\\Program Files"), L"C:\\Program Files\\");
    EXPECT_EQ(lv::WithTrailingBackslash(L"C:\\"), L"C:\\");
    // Empty stays empty: a lone backslash would point to the root of the current drive.
    EXPECT_EQ(lv::WithTrailingBackslash(L""), L"");
    EXPECT_EQ(lv::WithoutTrailingBackslash(L"C:\\Temp\\"), L"C:\\Temp");
    EXPECT_EQ(lv::WithoutTrailingBackslash(L"C:\\Temp"), L"C:\\Temp");
    EXPECT_EQ(lv::DriveRootOf(L"D:\\Program Files\\Lumivista\\"), L"D:\\");
    EXPECT_EQ(lv::DriveRootOf(L""), L"");
}

} // namespace
