// The file-system calls on real folders of the Wine prefix.
#include "base/FileSystem.h"
#include "base/MappedFile.h"
#include "base/PathText.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lvtest::ScratchFolder;

// Names outside code page 1252: Greek, Cyrillic and Japanese.
const std::wstring kWideName = L"\u03a9\u03bc\u03ad\u03b3\u03b1-\u0416-\u65e5\u672c";

// Gives -1 when the attributes cannot be read, so a result of 0 proves that the file exists and is
// empty. The numbered-file tests rely on that difference.
LONGLONG FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // The high half is widened to 64 bits before the shift, because shifting a 32-bit DWORD by 32
    // is undefined.
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A drive letter the prefix does not have, for the negative drive cases.
wchar_t MissingDriveLetter() {
    // One bit for each drive, bit 0 for A up to bit 25 for Z. The search runs down from Z: with Z
    // and C present and Y free, bit 25 is set, bit 24 is clear, and 'A' + 24 gives Y.
    DWORD drives = GetLogicalDrives();
    for (int i = 25; i >= 0; --i)
        if (!(drives & (1u << i)))
            return static_cast<wchar_t>(L'A' + i);
    // Reached when all 26 bits are set. DriveExists asserts against this value before it builds
    // its table.
    return 0;
}

TEST(FileSystem, DriveExists) {
    wchar_t missing = MissingDriveLetter();
    ASSERT_NE(missing, 0) << "every letter is a drive";
    // Adding 32 turns a capital ASCII letter into its small form, as Y (89) becomes y (121), so a
    // missing drive is tried in both cases just as C is. The last three rows are characters that
    // are not drive letters at all.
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

TEST(FileSystem, ExistenceTests) {
    ScratchFolder dir;
    dir.WriteFile(L"plain.txt", "x");
    dir.WriteFile(L"hidden.txt");
    // Hidden and system attributes must not make a file or folder look absent, which a plain
    // directory search could do.
    SetFileAttributesW((dir / L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // The file's parent folder is not created separately here. The "wide folder" row depends on
    // WriteFile making it.
    dir.WriteFile(kWideName + L"\\" + kWideName + L".ico");
    CreateDirectoryW((dir / L"sub").c_str(), nullptr);
    CreateDirectoryW((dir / L"sysdir").c_str(), nullptr);
    SetFileAttributesW((dir / L"sysdir").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    std::wstring missingDrive = std::wstring(1, MissingDriveLetter()) + L":\\";

    // The rows pin down where the four calls differ. PathExists answers false for a folder written
    // with a trailing backslash and for a drive root, while IsDirectory and FolderExists accept
    // both. With a wildcard, FolderExists looks at the folder that holds the pattern, so "*.none"
    // still gives true, and PathExists needs a file that matches, as "pl*.txt" matches plain.txt.
    struct Case {
        const char* name;
        std::wstring path;
        bool isDirectory, folderExists, pathExists, isFile;
    } cases[] = {
        {"folder", dir.Path(), true, true, true, false},
        {"folder with backslash", dir.Path() + L"\\", true, true, false, false},
        {"file", dir / L"plain.txt", false, false, true, true},
        {"hidden system file", dir / L"hidden.txt", false, false, true, true},
        {"hidden system folder", dir / L"sysdir", true, true, true, false},
        {"missing", dir / L"none.txt", false, false, false, false},
        {"wide folder", dir / kWideName, true, true, true, false},
        {"wide file", dir / (kWideName + L"\\" + kWideName + L".ico"), false, false, true, true},
        {"wildcard in an existing folder", dir / L"*.none", false, true, false, false},
        {"wildcard matching a file", dir / L"pl*.txt", false, true, true, false},
        {"wildcard in a missing folder", dir / L"gone\\*.txt", false, false, false, false},
        {"drive root", L"C:\\", true, true, false, false},
        {"drive without backslash", L"c:", true, true, false, false},
        {"missing drive", missingDrive, false, false, false, false},
        {"empty", L"", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::IsDirectory(c.path), c.isDirectory);
        EXPECT_EQ(lv::FolderExists(c.path), c.folderExists);
        EXPECT_EQ(lv::PathExists(c.path), c.pathExists);
        EXPECT_EQ(lv::IsFile(c.path), c.isFile);
    }
}

TEST(FileSystem, ReadWholeFile) {
    ScratchFolder dir;
    // A zero as the first byte catches code that treats the content as a C string: the result
    // would then be empty instead of 40000 bytes long.
    std::string big(40000, 'b');
    big[0] = '\0';
    dir.WriteFile(L"big.bin", big);
    dir.WriteFile(L"empty.txt", "");
    dir.WriteFile(kWideName + L".txt", "line one\r\nline two\r\n");
    EXPECT_EQ(lv::ReadWholeFile(dir / L"big.bin"), big) << "more than one read, a zero byte included";
    // An empty file yields an empty string, not nullopt, so a caller can tell it from a missing
    // one.
    EXPECT_EQ(lv::ReadWholeFile(dir / L"empty.txt"), std::string());
    EXPECT_EQ(lv::ReadWholeFile(dir / (kWideName + L".txt")), "line one\r\nline two\r\n");
    EXPECT_EQ(lv::ReadWholeFile(dir / L"big.bin", big.size()), big) << "exactly the limit";
    // The limit is inclusive: 40000 bytes pass with a limit of 40000. With 39999 the whole read is
    // refused; the content is not cut to fit.
    EXPECT_EQ(lv::ReadWholeFile(dir / L"big.bin", big.size() - 1), std::nullopt) << "one byte over the limit";
    EXPECT_EQ(lv::ReadWholeFile(dir / L"missing.txt"), std::nullopt);
    EXPECT_EQ(lv::ReadWholeFile(dir.Path()), std::nullopt) << "a folder";
}

// Copies by range, so zero bytes survive. For a file that is not mapped, Bytes() has to be an
// empty range, and the text is then empty.
std::string MappedText(const lv::MappedFile& mapped) {
    return std::string(mapped.Bytes().begin(), mapped.Bytes().end());
}

TEST(FileSystem, MappedFileShowsTheBytesAndKeepsWritersOut) {
    ScratchFolder dir;
    // The distinct first and last bytes show that the view covers the file from end to end, and
    // that its length is not rounded up to whole pages.
    std::string big(70000, 'm');
    big[0] = '\0';
    big.back() = 'e';
    dir.WriteFile(L"big.bin", big);
    dir.WriteFile(L"empty.txt", "");
    dir.WriteFile(kWideName + L".txt", "line one");
    struct Case {
        const char* name;
        std::wstring path;
        std::uint64_t maxBytes;
        // Points at big or wide, which are declared before the table and outlive it.
        const std::string* expected; // null: not mapped
    };
    const std::string wide = "line one";
    const Case cases[] = {
        {"more than a page, a zero byte first", dir / L"big.bin", big.size(), &big},
        {"a name outside the code page", dir / (kWideName + L".txt"), 100, &wide},
        {"one byte over the limit", dir / L"big.bin", big.size() - 1, nullptr},
        {"empty", dir / L"empty.txt", 100, nullptr},
        {"missing", dir / L"missing.txt", 100, nullptr},
        {"a folder", dir.Path(), 100, nullptr},
        {"no name", L"", 100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lv::MappedFile mapped(c.path, c.maxBytes);
        // Unlike ReadWholeFile, which returns an empty string for an empty file, MappedFile
        // reports such a file as not mapped, the same as a missing one.
        EXPECT_EQ(mapped.IsMapped(), c.expected != nullptr);
        EXPECT_EQ(MappedText(mapped), c.expected ? *c.expected : std::string());
    }

    // While mapped, others read the file but cannot open it for writing.
    const std::wstring path = dir / L"big.bin";
    {
        // The inner block ends the mapping before the file is opened for writing below; with the
        // mapping still alive that open would fail.
        const lv::MappedFile mapped(path, big.size());
        ASSERT_TRUE(mapped.IsMapped());
        EXPECT_EQ(lv::ReadWholeFile(path), big);
        // This open shares reading, writing and deleting, so a refusal comes from the sharing mode
        // the mapping holds, not from what is asked for here.
        HANDLE writer =
            CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
        // Should the open succeed after all, the handle is closed so that it does not disturb the
        // checks that follow.
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
        EXPECT_EQ(MappedText(mapped), big);
    }
    // A file another program holds open for writing is not mapped.
    HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // The writer shares both reading and writing, so a reader that tolerated writers could open
    // the file here. The temporary object lives until the end of the statement and leaves no
    // mapping behind.
    EXPECT_FALSE(lv::MappedFile(path, big.size()).IsMapped());
    CloseHandle(writer);
    EXPECT_TRUE(lv::MappedFile(path, big.size()).IsMapped()) << "once the writer has gone";
}

TEST(FileSystem, CreateFolderPathRaisesOnlyForAnEmptyPath) {
    try {
        lv::CreateFolderPath(L"");
        // FAIL records the failure and returns from the test, so the handler below is not what
        // reports a missing error.
        FAIL() << "no error for an empty path";
    } catch (const lv::FileError& e) {
        EXPECT_EQ(e.Message(), L"Unable to create directory");
    }
}

TEST(FileSystem, CreateFolderPath) {
    ScratchFolder dir;
    dir.WriteFile(L"blocker");
    // The return value and the outcome on disk are checked apart because they can differ: "q" is
    // shorter than three characters, so the call reports success yet makes no folder. A file in
    // the way gives false, not an exception.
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

TEST(FileSystem, CreateFolderPathMakesABareNameInTheCurrentDirectory) {
    ScratchFolder dir;
    // The current directory belongs to the whole process, so it is saved here and put back before
    // the checks. Windows also refuses to remove a folder while it is a process's current
    // directory.
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(dir.Path().c_str()));
    bool made = lv::CreateFolderPath(L"bare");
    SetCurrentDirectoryW(saved);
    EXPECT_TRUE(made);
    EXPECT_TRUE(lv::IsDirectory(dir / L"bare"));
}

TEST(FileSystem, MakeFolderTree) {
    ScratchFolder dir;
    lv::MakeFolderTree(dir / (L"x\\" + kWideName + L"\\z\\"));
    EXPECT_TRUE(lv::IsDirectory(dir / (L"x\\" + kWideName + L"\\z")));
    lv::MakeFolderTree(dir / L"x"); // existing: nothing to do

    dir.WriteFile(L"blocker");
    try {
        // The same obstacle makes CreateFolderPath return false; MakeFolderTree returns nothing
        // and raises InOutError with a system code and a text.
        lv::MakeFolderTree(dir / L"blocker\\sub");
        FAIL() << "no error for a folder that cannot be made";
    } catch (const lv::InOutError& e) {
        EXPECT_NE(e.Code(), 0u);
        EXPECT_FALSE(e.Message().empty());
    }
}

// The number is padded with zeros to eight digits but not cut to eight: the largest 32-bit long
// keeps all ten of its digits.
TEST(FileSystem, NumberedFileNames) {
    EXPECT_EQ(lv::NumberedFileName(1, L"bmp"), L"00000001.bmp");
    EXPECT_EQ(lv::NumberedFileName(12345678, L"bmp"), L"12345678.bmp");
    EXPECT_EQ(lv::NumberedFileName(2147483647, L"txt"), L"2147483647.txt");
}

TEST(FileSystem, NewNumberedFileTakesTheFirstFreeNumber) {
    struct Case {
        const char* name;
        // An entry may end in "|hidden" to set that attribute, and a backslash inside it turns its
        // first part into a folder. The bar cannot clash with a real name, as Windows forbids it
        // in file names.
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
    // All cases share this scratch folder, so each row needs a folder name of its own; files left
    // by one row would otherwise shift the number expected in another.
    ScratchFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring folder = dir / c.folder;
        for (const std::wstring& entry : c.present) {
            // For "00000001.bmp|hidden" the bar is at 12 and substr(0, 12) is the bare name.
            // Without a bar, find gives npos and substr keeps the whole entry.
            std::size_t bar = entry.find(L'|');
            dir.WriteFile(c.folder + L"\\" + entry.substr(0, bar));
            if (bar != std::wstring::npos)
                SetFileAttributesW((folder + L"\\" + entry.substr(0, bar)).c_str(), FILE_ATTRIBUTE_HIDDEN);
        }
        // Rows without entries have had no folder made for them by now, so this call must create
        // the folder as well as the file.
        lv::NumberedFile made = lv::NewNumberedFile(folder, L"bmp");
        EXPECT_TRUE(made.created);
        EXPECT_EQ(made.path, folder + L"\\" + c.expected);
        // Size 0 shows that the file was really created on disk and not just named; a missing file
        // would give -1.
        EXPECT_EQ(FileSize(made.path), 0);
    }
}

TEST(FileSystem, NewNumberedFileWithATrailingBackslash) {
    ScratchFolder dir;
    // The backslash must not be doubled in the returned path.
    lv::NumberedFile made = lv::NewNumberedFile(dir.Path() + L"\\", L"txt");
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.path, dir / L"00000001.txt");
}

TEST(FileSystem, NewNumberedFileFallsBackToTheDriveRoot) {
    ScratchFolder dir;
    dir.WriteFile(L"blocker");
    // A file in the way: the folder cannot be made, so the file goes to the root of the
    // folder's drive, under the first number free there.
    std::wstring folder = dir / L"blocker\\pictures";
    std::wstring root = std::wstring(1, folder[0]) + L":\\";
    const std::wstring extension = L"lvtest";
    long expected = 1;
    // Finds the expected number by the same rule, first free from 1, because the root is shared
    // and may already hold such files. If 00000001.lvtest is there, the test expects
    // 00000002.lvtest.
    while (lv::PathExists(root + lv::NumberedFileName(expected, extension)))
        ++expected;

    lv::NumberedFile made = lv::NewNumberedFile(folder, extension);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.path, root + lv::NumberedFileName(expected, extension));
    EXPECT_EQ(FileSize(made.path), 0);
    EXPECT_FALSE(lv::PathExists(folder));
    // The file lies in the drive root, outside the scratch folder, so it has to be deleted by name
    // here.
    if (!made.path.empty())
        DeleteFileW(made.path.c_str());
}

TEST(FileSystem, NewNumberedFileReportsFalseWhenTheRootFailsToo) {
    // On a drive that does not exist, neither the folder nor the fallback file in the root can be
    // made. The failure is reported by created and an empty path, not by an exception.
    std::wstring folder = std::wstring(1, MissingDriveLetter()) + L":\\nowhere";
    lv::NumberedFile made = lv::NewNumberedFile(folder, L"bmp");
    EXPECT_FALSE(made.created);
    EXPECT_TRUE(made.path.empty());
}

} // namespace
