/*
 * Checks how the program's own, application data, work, home and themes folders are worked out.
 * Most functions under test take their base folder as an argument, so fixed strings cover the path
 * rules without touching the machine. The tests that ask Windows for the real module path or
 * application data folder compare against the same system call. The write test and the themes test
 * use a scratch folder, as their results depend on what exists on disk.
 */
#include "base/ProgramDirectories.h"
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <optional>
#include <string>

namespace {

std::string Narrow(const std::wstring& text) {
    // Each wide character is cut to one byte, so text outside ASCII is mangled. That is good
    // enough for trace labels but not for comparing paths.
    return std::string(text.begin(), text.end());
}

TEST(Directories, ProgramFolderKeepsOnlyADriveRootsBackslash) {
    struct Case {
        const wchar_t* file;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\lumivista.exe", L"C:\\"},
        {L"C:\\Program Files\\Lumivista\\lumivista.exe", L"C:\\Program Files\\Lumivista"},
        {L"D:\\\u65e5\u672c\\lumivista.exe", L"D:\\\u65e5\u672c"},
        {L"\\\\server\\share\\lumivista.exe", L"\\\\server\\share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.file));
        EXPECT_EQ(lv::ProgramFolderOf(c.file), c.folder);
    }
}

TEST(Directories, ProgramFolderOfTheRunningProgram) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring file(path, n);
    EXPECT_EQ(lv::ProgramFile(), file);
    // This holds while the test program is not in a drive root, where ProgramFolder would keep the
    // backslash, as in C:\.
    EXPECT_EQ(lv::ProgramFolder(), file.substr(0, file.find_last_of(L'\\')));
    EXPECT_TRUE(lv::IsDirectory(lv::ProgramFolder()));
}

TEST(Directories, AppDataFolderFallsBackToTheCurrentDirectory) {
    EXPECT_EQ(lv::AppDataFolderOr(std::wstring(L"C:\\users\\me\\AppData\\Roaming"), L"C:\\cwd"),
              L"C:\\users\\me\\AppData\\Roaming");
    EXPECT_EQ(lv::AppDataFolderOr(std::nullopt, L"C:\\cwd"), L"C:\\cwd");

    wchar_t shell[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, shell), S_OK);
    EXPECT_EQ(lv::AppDataFolder(), shell);
}

TEST(Directories, DefaultsBelowTheApplicationDataFolder) {
    EXPECT_EQ(lv::DefaultWorkDirectory(L"C:\\AppData"), L"C:\\AppData\\Oakhollow\\Glyphsmith\\Temp");
    EXPECT_EQ(lv::DefaultWorkDirectory(L"C:\\"), L"C:\\Oakhollow\\Glyphsmith\\Temp");
    EXPECT_EQ(lv::DefaultHomeDirectory(L"C:\\AppData"), L"C:\\AppData\\Oakhollow\\lumivista");
    // An empty base gives a relative path without a leading backslash, which would otherwise point
    // at the root of the current drive.
    EXPECT_EQ(lv::DefaultHomeDirectory(L""), L"Oakhollow\\lumivista");
}

TEST(Directories, WriteTestInTheHomeDirectory) {
    lvtest::ScratchFolder dir;
    dir.WriteFile(L"blocker");
    dir.WriteFile(L"existing\\test.$$$", "old");
    struct Case {
        const char* name;
        std::wstring folder;
        bool expected;
    } cases[] = {
        {"writable folder", dir.Path(), true},
        {"with a trailing backslash", dir.Path() + L"\\", true},
        {"an old test file is replaced", dir / L"existing", true},
        {"missing folder", dir / L"missing", false},
        {"a file, not a folder", dir / L"blocker", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::CanWriteIn(c.folder), c.expected);
        // Checked for failing cases as well as successful ones. In the existing folder the old
        // test.$$$ is gone too, since the write test replaces it and then deletes it.
        EXPECT_FALSE(lv::PathExists(lv::JoinPath(c.folder, L"test.$$$"))) << "the test file is left behind";
    }
}

TEST(Directories, SystemFoldersKey) {
    EXPECT_EQ(lv::SystemFoldersKey(true), L"software\\microsoft\\windows NT");
    EXPECT_EQ(lv::SystemFoldersKey(false), L"software\\microsoft\\windows");
}

TEST(Directories, ThemesDirectory) {
    lvtest::ScratchFolder dir;
    dir.WriteFile(L"file.txt");
    EXPECT_EQ(lv::ThemesDirectoryFrom(dir.Path()), dir.Path());
    EXPECT_EQ(lv::ThemesDirectoryFrom(dir / L"missing"), lv::kDefaultThemesDirectory);
    EXPECT_EQ(lv::ThemesDirectoryFrom(dir / L"file.txt"), lv::kDefaultThemesDirectory);
    // The literal pins the default's exact text, trailing backslash included; the two checks above
    // would pass with whatever the constant held.
    EXPECT_EQ(lv::ThemesDirectoryFrom(L""), L"c:\\program files\\plus!\\themes\\");
}

} // namespace
