/*
 * Checks the path, folder, numbered file, message pause and number helpers against real folders,
 * drives and messages. Most tests run a table of cases through one loop, with a trace that names
 * the case when it fails. Files go into a scratch folder of the test's own, except in the fallback
 * test, which writes to a drive's root and deletes its file itself. The current directory and the
 * thread's message queue are shared by the whole run, so tests that touch them put them back or
 * empty them.
 */
#include "base/FileUtils.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using lvtest::ScratchFolder;

// Names outside code page 1252: Greek, Cyrillic and Japanese.
const std::wstring kWideName = L"\u03a9\u03bc\u03ad\u03b3\u03b1-\u0416-\u65e5\u672c";

// Gives an equal copy, still in wide characters, for use in trace messages.
std::wstring Narrow(const std::wstring& text) {
    return std::wstring(text.begin(), text.end());
}

// Gives -1 for a path that cannot be read, so that a check for size 0 also proves that the file
// exists.
LONGLONG FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // Widened before the shift, as the high half would be lost in 32 bits. High 1 and low 0 make
    // 4294967296.
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A drive letter the prefix does not have, for the negative drive cases.
wchar_t MissingDriveLetter() {
    // Bit 0 is drive A and bit 25 drive Z. The search runs down from Z: with Z taken and Y free it
    // gives 'Y'. With every letter in use it gives 0.
    DWORD drives = GetLogicalDrives();
    for (int i = 25; i >= 0; --i)
        if (!(drives & (1u << i)))
            return static_cast<wchar_t>(L'A' + i);
    return 0;
}

// One backslash goes between the parts unless the folder is empty or already ends in one. "C:"
// gets one too, which turns a path relative to the drive's current folder into one at its root. An
// empty name still leaves the backslash at the end.
TEST(FileUtils, JoinPathFollowsTheJoinRule) {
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

// The path is cut at its last backslash, or behind the colon when there is none. "C:\\x.exe" keeps
// the backslash because "C:" alone would mean the drive's current folder. A root without a drive,
// as in "\\x.exe", keeps it as well.
TEST(FileUtils, FolderOfPathKeepsOnlyADriveRootsBackslash) {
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

// Either character counts wherever it stands. The text alone is judged, so no file has to exist.
TEST(FileUtils, HasWildcards) {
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

TEST(FileUtils, DriveExists) {
    wchar_t missing = MissingDriveLetter();
    // Stops here when no letter is free, since the two negative cases built from this letter would
    // then test nothing.
    ASSERT_NE(missing, 0) << "every letter is a drive";
    // Both cases of a letter must give the same answer; adding 32 turns 'Y' (89) into 'y' (121).
    // Characters that are no letters must be refused and not turned into some drive's bit.
    struct Case {
        wchar_t letter;
        bool expected;
    } cases[] = {
        {L'C', true},
        {L'c', true},
        {L'Z', true},
        {missing, false},
        {static_cast<wchar_t>(missing + 32), false},
        {L'1', false},
        {L':', false},
        {L'\0', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("letter ") + static_cast<char>(c.letter));
        EXPECT_EQ(lv::DriveExists(c.letter), c.expected);
    }
}

TEST(FileUtils, ExistenceTests) {
    ScratchFolder dir;
    dir.WriteFile(L"plain.txt", "x");
    dir.WriteFile(L"hidden.txt");
    // Hidden and system files are left out of many listings, but the helpers must still find them.
    SetFileAttributesW((dir / L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    dir.WriteFile(kWideName + L"\\" + kWideName + L".ico");
    CreateDirectoryW((dir / L"sub").c_str(), nullptr);
    CreateDirectoryW((dir / L"sysdir").c_str(), nullptr);
    SetFileAttributesW((dir / L"sysdir").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    std::wstring missingDrive = std::wstring(1, MissingDriveLetter()) + L":\\";

    // The three tests part on special forms. A trailing backslash or a bare drive is a folder but
    // not an existing path. With a wildcard, FolderExists judges the folder that holds the
    // pattern, and PathExists asks whether something matches: "pl*.txt" finds plain.txt, "*.none"
    // finds nothing.
    struct Case {
        const char* name;
        std::wstring path;
        bool isDirectory, folderExists, pathExists;
    } cases[] = {
        {"folder", dir.Path(), true, true, true},
        {"folder with backslash", dir.Path() + L"\\", true, true, false},
        {"file", dir / L"plain.txt", false, false, true},
        {"hidden system file", dir / L"hidden.txt", false, false, true},
        {"hidden system folder", dir / L"sysdir", true, true, true},
        {"missing", dir / L"none.txt", false, false, false},
        {"wide folder", dir / kWideName, true, true, true},
        {"wide file", dir / (kWideName + L"\\" + kWideName + L".ico"), false, false, true},
        {"wildcard in an existing folder", dir / L"*.none", false, true, false},
        {"wildcard matching a file", dir / L"pl*.txt", false, true, true},
        {"wildcard in a missing folder", dir / L"gone\\*.txt", false, false, false},
        {"drive root", L"C:\\", true, true, false},
        {"drive without backslash", L"c:", true, true, false},
        {"missing drive", missingDrive, false, false, false},
        {"empty", L"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::IsDirectory(c.path), c.isDirectory);
        EXPECT_EQ(lv::FolderExists(c.path), c.folderExists);
        EXPECT_EQ(lv::PathExists(c.path), c.pathExists);
    }
}

TEST(FileUtils, CreateFolderPathRaisesOnlyForAnEmptyPath) {
    // An empty path is the case that throws. A folder that cannot be made, such as one under a
    // file, gives false instead, as the next test shows.
    try {
        lv::CreateFolderPath(L"");
        FAIL() << "no error for an empty path";
    } catch (const lv::FileError& e) {
        EXPECT_EQ(e.Message(), L"Unable to create directory");
    }
}

TEST(FileUtils, CreateFolderPath) {
    ScratchFolder dir;
    dir.WriteFile(L"blocker");
    // The result and the state afterwards are separate columns because they can differ: "q",
    // shorter than three characters, counts as done although no folder is made.
    struct Case {
        const char* name;
        std::wstring path;
        bool expected;
        bool existsAfter;
    } cases[] = {
        {"three missing levels", dir / L"a\\b\\c", true, true},
        {"trailing backslash", dir / L"t1\\t2\\", true, true},
        {"existing folder", dir.Path(), true, true},
        {"wide names", dir / (kWideName + L"\\" + kWideName), true, true},
        {"under a file", dir / L"blocker\\sub", false, false},
        {"drive root", L"C:\\", true, true},
        {"drive letter alone", L"C:", true, true},
        {"shorter than three", L"q", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::CreateFolderPath(c.path), c.expected);
        EXPECT_EQ(lv::IsDirectory(c.path), c.existsAfter);
    }
}

TEST(FileUtils, CreateFolderPathMakesABareNameInTheCurrentDirectory) {
    ScratchFolder dir;
    wchar_t saved[MAX_PATH];
    // The current directory belongs to the whole process. It is put back before the checks, so a
    // failed check cannot leave later tests in the scratch folder, and the folder is no longer in
    // use when it is removed.
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(dir.Path().c_str()));
    bool made = lv::CreateFolderPath(L"bare");
    SetCurrentDirectoryW(saved);
    EXPECT_TRUE(made);
    EXPECT_TRUE(lv::IsDirectory(dir / L"bare"));
}

TEST(FileUtils, MakeFolderTree) {
    ScratchFolder dir;
    // Unlike CreateFolderPath, this one returns nothing and reports failure by throwing. Missing
    // parents are made on the way, and the backslash at the end adds no further level.
    lv::MakeFolderTree(dir / (L"x\\" + kWideName + L"\\z\\"));
    EXPECT_TRUE(lv::IsDirectory(dir / (L"x\\" + kWideName + L"\\z")));
    lv::MakeFolderTree(dir / L"x"); // existing: nothing to do

    dir.WriteFile(L"blocker");
    try {
        lv::MakeFolderTree(dir / L"blocker\\sub");
        FAIL() << "no error for a folder that cannot be made";
    } catch (const lv::InOutError& e) {
        // The error has to carry a system code; 0 would mean success.
        EXPECT_NE(e.Code(), 0u);
        EXPECT_FALSE(e.Message().empty());
    }
}

// Numbers are filled with zeros to eight digits, but longer ones are not cut: the largest 32-bit
// value keeps its ten.
TEST(FileUtils, NumberedFileNames) {
    EXPECT_EQ(lv::NumberedFileName(1, L"bmp"), L"00000001.bmp");
    EXPECT_EQ(lv::NumberedFileName(12345678, L"bmp"), L"12345678.bmp");
    EXPECT_EQ(lv::NumberedFileName(2147483647, L"txt"), L"2147483647.txt");
}

TEST(FileUtils, NewNumberedFileTakesTheFirstFreeNumber) {
    struct Case {
        const char* name;
        std::vector<std::wstring> present; // relative to the folder
        std::wstring folder;               // relative to the scratch folder
        std::wstring expected;
    } cases[] = {
        {"empty folder", {}, L"empty", L"00000001.bmp"},
        {"one to three taken",
         {L"00000001.bmp", L"00000002.bmp", L"00000003.bmp"},
         L"three",
         L"00000004.bmp"},
        {"a gap is filled", {L"00000001.bmp", L"00000003.bmp"}, L"gap", L"00000002.bmp"},
        {"other extensions do not count", {L"00000001.jpg", L"00000001"}, L"other", L"00000001.bmp"},
        {"hidden file counts", {L"00000001.bmp|hidden"}, L"hidden", L"00000002.bmp"},
        {"folder of that name counts", {L"00000001.bmp\\inner.txt"}, L"dirname", L"00000002.bmp"},
        {"missing folders are made", {}, L"new\\deeper", L"00000001.bmp"},
        {"wide folder", {L"00000001.bmp"}, kWideName, L"00000002.bmp"},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring folder = dir / c.folder;
        // Cases with an empty list create nothing here, so NewNumberedFile has to make the folder
        // itself.
        for (const std::wstring& entry : c.present) {
            // A bar cannot occur in a Windows file name, so it can mark the attribute:
            // "00000001.bmp|hidden" makes 00000001.bmp and hides it. Without a bar, substr takes
            // the entire entry.
            std::size_t bar = entry.find(L'|');
            dir.WriteFile(c.folder + L"\\" + entry.substr(0, bar));
            if (bar != std::wstring::npos)
                SetFileAttributesW((folder + L"\\" + entry.substr(0, bar)).c_str(), FILE_ATTRIBUTE_HIDDEN);
        }
        lv::NumberedFile made = lv::NewNumberedFile(folder, L"bmp");
        EXPECT_TRUE(made.created);
        EXPECT_EQ(made.path, folder + L"\\" + c.expected);
        // The new file is really there and empty: it reserves the number, and a later call would
        // skip it.
        EXPECT_EQ(FileSize(made.path), 0);
    }
}

TEST(FileUtils, NewNumberedFileWithATrailingBackslash) {
    ScratchFolder dir;
    // The backslash already there must not be doubled in the path that comes back.
    lv::NumberedFile made = lv::NewNumberedFile(dir.Path() + L"\\", L"txt");
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.path, dir / L"00000001.txt");
}

TEST(FileUtils, NewNumberedFileFallsBackToTheDriveRoot) {
    ScratchFolder dir;
    dir.WriteFile(L"blocker");
    // A file in the way: the folder cannot be made, so the file goes to the root of the
    // folder's drive, under the first number free there.
    std::wstring folder = dir / L"blocker\\pictures";
    std::wstring root = std::wstring(1, folder[0]) + L":\\";
    // An extension of the test's own keeps other numbered files in the root from affecting the
    // count.
    const std::wstring extension = L"lvtest";
    long expected = 1;
    // Worked out before the call, which takes the number itself. If 00000001.lvtest were there
    // already, 2 would be expected.
    while (lv::PathExists(root + lv::NumberedFileName(expected, extension)))
        ++expected;

    lv::NumberedFile made = lv::NewNumberedFile(folder, extension);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.path, root + lv::NumberedFileName(expected, extension));
    EXPECT_EQ(FileSize(made.path), 0);
    EXPECT_FALSE(lv::PathExists(folder));
    // The root is outside the scratch folder, so nothing else would remove this file. The path is
    // empty if none was made.
    if (!made.path.empty())
        DeleteFileW(made.path.c_str());
}

TEST(FileUtils, NewNumberedFileReportsFalseWhenTheRootFailsToo) {
    // On a drive that does not exist, neither the folder nor the root can take the file. The
    // result is then false with an empty path, not an exception.
    std::wstring folder = std::wstring(1, MissingDriveLetter()) + L":\\nowhere";
    lv::NumberedFile made = lv::NewNumberedFile(folder, L"bmp");
    EXPECT_FALSE(made.created);
    EXPECT_TRUE(made.path.empty());
}

TEST(FileUtils, PauseWithMessagesProcessesMessagesAtLeastOnce) {
    MSG msg;
    // A thread has no message queue until it first asks for messages, and posting to it fails
    // before that.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread gets its queue
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0));
    DWORD before = GetTickCount();
    DWORD end = lv::PauseWithMessages(0);
    // Even a pause of 0 must make one round through the queue, so the posted message has to be
    // gone.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE));
    // The start is read after 'before', and the end is the start itself.
    EXPECT_GE(static_cast<LONG>(end - before), 0);
    // Ticks are compared by their signed difference, which stays right when the counter wraps:
    // from 0xFFFFFFF0 to 0x10 is 32, not a large negative step.
    EXPECT_LE(static_cast<LONG>(end - GetTickCount()), 0);
}

TEST(FileUtils, PauseWithMessagesWaitsUntilTheEndTick) {
    // The value returned is the tick at which the wait was due to end, so the clock must have
    // reached it by now.
    DWORD end = lv::PauseWithMessages(50);
    EXPECT_GE(static_cast<LONG>(GetTickCount() - end), 0);
}

TEST(FileUtils, PauseWithMessagesHandsAQuitBack) {
    PostQuitMessage(7);
    // The pause takes messages from the queue and so meets the quit as well. It must post it again
    // with the same exit code, or the program's main loop would never see it. Removing it below
    // also keeps it from later tests.
    lv::PauseWithMessages(2000);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// Up to 8 bits the count is two to that power, so 4 bits give 16. Anything deeper counts as
// 16777216, even 9 or 16 bits.
TEST(FileUtils, ColorCount) {
    struct Case {
        int bits;
        long expected;
    } cases[] = {{0, 1},        {1, 2},         {2, 4},         {4, 16},       {8, 256},
                 {9, 16777216}, {16, 16777216}, {24, 16777216}, {32, 16777216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(lv::ColorCountForBits(c.bits), c.expected);
    }
    long screen = lv::ScreenColorCount();
    // The depth depends on the screen the tests run on, so each of these counts is accepted.
    EXPECT_TRUE(screen == 2 || screen == 16 || screen == 256 || screen == 16777216) << screen;
}

// The pair INT_MIN and INT_MAX guards against comparing by subtraction, which would overflow.
// Equal values must come back unchanged from both.
TEST(FileUtils, LargerAndSmaller) {
    struct Case {
        int a, b, larger, smaller;
    } cases[] = {
        {1, 2, 2, 1}, {2, 1, 2, 1}, {-5, 3, 3, -5}, {7, 7, 7, 7}, {INT_MIN, INT_MAX, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        EXPECT_EQ(lv::Larger(c.a, c.b), c.larger);
        EXPECT_EQ(lv::Smaller(c.a, c.b), c.smaller);
    }
}

} // namespace
