// Profile (INI) files at the largest size the program reads (base/IniTextFile.h): a theme
// file loaded by the theme model, which looks up 71 keys, and a "Desktop.Ini" read and
// edited through the profile-file wrapper. The files are what costs a line-by-line reader
// most: nothing but line ends, a wanted section of millions of keys that almost match,
// and millions of headers that almost name a wanted section.
#include "HostileFiles.h"
#include "ReaderBudget.h"

#include "base/IniTextFile.h"
#include "base/ProfileFile.h"
#include "support/ScratchFolder.h"
#include "themes/DesktopTheme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lv::kMaxProfileFileBytes;
using lvbudget::Budget;
using lvbudget::kMiB;

struct TextCase {
    const char* what;
    const char* header;
    const char* line;
};

constexpr TextCase kHostileTexts[] = {
    {"line ends only", "", "\r\n"},
    {"a wanted section of keys that almost match", "[Control Panel\\Colors]\r\n", "ButtonFacX=0 0 0\r\n"},
    {"headers that almost name a wanted section", "", "[Control Panel\\Colorz]\r\n"},
};

// The file's bytes, its text (two bytes a character) and little besides.
constexpr std::uint64_t kReadBudget = 3 * kMaxProfileFileBytes + 8 * kMiB;

TEST(ThemeFileBudget, HostileThemeFileAtTheSizeLimit) {
    lv::TDesktopTheme theme;
    for (const TextCase& c : kHostileTexts) {
        SCOPED_TRACE(c.what);
        lvtest::ScratchFolder folder;
        const std::wstring path = folder / L"hostile.Theme";
        lvbudget::WriteRepeatedLines(path, kMaxProfileFileBytes, c.header, c.line);
        EXPECT_WITHIN_BUDGET(c.what, (Budget{kReadBudget, 5.0}), theme.LoadFromFile(path));
    }
}

TEST(ProfileFileBudget, HostileDesktopIniAtTheSizeLimit) {
    for (const TextCase& c : kHostileTexts) {
        SCOPED_TRACE(c.what);
        lvtest::ScratchFolder folder;
        const lv::ProfileFile file(folder / L"Desktop.Ini");
        lvbudget::WriteRepeatedLines(file.Path(), kMaxProfileFileBytes, c.header, c.line);
        EXPECT_WITHIN_BUDGET(c.what, (Budget{kReadBudget, 5.0}),
                             file.ReadString(L".ShellClassInfo", L"IconFile", L""));
        // The editor: the text once more as it is changed, and the bytes written back.
        EXPECT_WITHIN_BUDGET(c.what, (Budget{6 * kMaxProfileFileBytes + 8 * kMiB, 5.0}),
                             file.WriteString(L".ShellClassInfo", L"IconFile", L"C:\\icons\\folder.ico"));
    }
}

} // namespace
