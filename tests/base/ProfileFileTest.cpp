#include "base/ProfileFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

using lv::ProfileFile;

std::string ReadBytes(const std::wstring& path) {
    // The file is opened outside the profile functions below, so pending changes have to be
    // flushed first or the bytes could be stale.
    ProfileFile::FlushCache();
    // Binary mode keeps CRLF pairs as they are on disk; text mode would turn them into single line
    // feeds and break the byte comparisons.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// UTF-16 bytes with their byte-order mark as text.
std::wstring Utf16Text(const std::string& bytes) {
    std::wstring text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

std::wstring Widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// What the system's own profile reader makes of the file.
std::wstring SystemRead(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
    ProfileFile::FlushCache();
    wchar_t value[512] = {};
    GetPrivateProfileStringW(section, key, L"<absent>", value, 512, path.c_str());
    return value;
}

// A file of the kinds people hand-edit: comments, other sections, CRLF and odd spacing.
const std::string kOriginal = "; comment before any section\r\n"
                              "[.ShellClassInfo]\r\n"
                              "InfoTip = keep my spacing\r\n"
                              "IconFile=old.ico\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "  Key =  Value  \r\n"
                              "; trailing comment\r\n";

TEST(ProfileFile, WritesInPlaceAndKeepsEveryOtherByte) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"desktop.ini", kOriginal);
    ProfileFile file(folder / L"desktop.ini");

    // Section and key are given in lower case on purpose: the lookup ignores case, and the file
    // must keep its own spelling, so only old.ico changes to new.ico.
    ASSERT_TRUE(file.WriteString(L".shellclassinfo", L"iconfile", L"new.ico"));
    std::string expected = kOriginal;
    expected.replace(expected.find("IconFile=old.ico"), 16, "IconFile=new.ico");
    EXPECT_EQ(ReadBytes(file.Path()), expected);

    // A new key goes to the end of its section; a new section to the end of the file.
    ASSERT_TRUE(file.WriteInteger(L".ShellClassInfo", L"IconIndex", -3));
    ASSERT_TRUE(file.WriteBool(L"Lumivista", L"Save", true));
    EXPECT_EQ(file.ReadInteger(L".ShellClassInfo", L"IconIndex", 0), -3);
    EXPECT_TRUE(file.ReadBool(L"LUMIVISTA", L"save", false));
    std::string text = ReadBytes(file.Path());
    // A missing IconIndex would make the first find return npos, the largest value, so this also
    // fails when the key was not written.
    EXPECT_LT(text.find("IconIndex=-3"), text.find("[Other]"));
    EXPECT_NE(text.find("  Key =  Value  \r\n"), std::string::npos);
    EXPECT_NE(text.find("; trailing comment"), std::string::npos);

    ASSERT_TRUE(file.DeleteKey(L".ShellClassInfo", L"IconIndex"));
    ASSERT_TRUE(file.DeleteSection(L"lumivista"));
    // Removing the added key and section must also take their line breaks along, because the file
    // has to equal the text from before they were added, with only the icon changed.
    EXPECT_EQ(ReadBytes(file.Path()), expected);
}

TEST(ProfileFile, ReadsDefaultsAndNames) {
    lvtest::ScratchFolder folder;
    ProfileFile missing(folder / L"none.ini");
    EXPECT_EQ(missing.ReadString(L"a", L"b", L"def"), L"def");
    EXPECT_EQ(missing.ReadInteger(L"a", L"b", 7), 7);
    EXPECT_FALSE(missing.SectionExists(L"a"));
    EXPECT_TRUE(missing.KeyNames(L"a").empty());

    folder.WriteFile(L"t.ini", "[S]\r\nnum=12abc\r\nword=abc\r\nempty=\r\n[T]\r\n");
    ProfileFile file(folder / L"t.ini");
    // Leading digits are enough here: 12abc gives 12. Text without a leading number, such as abc,
    // gives the caller's default.
    EXPECT_EQ(file.ReadInteger(L"s", L"num", 0), 12);
    EXPECT_EQ(file.ReadInteger(L"s", L"word", 5), 5);
    // A key that is present with nothing after the equals sign counts as a value, so the default
    // is not used.
    EXPECT_EQ(file.ReadString(L"s", L"empty", L"def"), L"");
    EXPECT_TRUE(file.KeyExists(L"s", L"EMPTY"));
    EXPECT_FALSE(file.KeyExists(L"s", L"other"));
    EXPECT_TRUE(file.SectionExists(L"t"));
    EXPECT_EQ(file.KeyNames(L"S"), (std::vector<std::wstring>{L"num", L"word", L"empty"}));
    EXPECT_EQ(file.SectionNames(), (std::vector<std::wstring>{L"S", L"T"}));
}

TEST(ProfileFile, LongValuesAreCutAtTheLimit) {
    lvtest::ScratchFolder folder;
    ProfileFile file(folder / L"long.ini");
    std::wstring value(3000, L'x');
    // The write succeeds although the file does not exist yet and the value is over the limit; the
    // cut shows in the length read back.
    ASSERT_TRUE(file.WriteString(L"S", L"k", value));
    EXPECT_EQ(file.ReadString(L"S", L"k", L"").size(), ProfileFile::kMaxValue);
}

TEST(ProfileFile, KeepsTheFileEncodingAndRefusesReadOnlyFiles) {
    lvtest::ScratchFolder folder;
    // UTF-16 with its byte-order mark stays UTF-16; a name outside the code page survives.
    folder.WriteFile(L"wide.ini", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0", 12));
    ProfileFile wide(folder / L"wide.ini");
    ASSERT_TRUE(wide.WriteString(L"S", L"k", L"\x041F\x0440\x0438"));
    EXPECT_EQ(wide.ReadString(L"S", L"k", L""), L"\x041F\x0440\x0438");
    EXPECT_EQ(ReadBytes(wide.Path()).substr(0, 2), "\xFF\xFE");

    folder.WriteFile(L"ro.ini", "[S]\r\nk=1\r\n");
    ProfileFile readOnly(folder / L"ro.ini");
    ASSERT_TRUE(SetFileAttributesW(readOnly.Path().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(readOnly.WriteString(L"S", L"k", L"2"));
    EXPECT_EQ(readOnly.ReadString(L"S", L"k", L""), L"1");
    // DeleteFileW refuses a read-only file, so normal attributes are put back before the scratch
    // folder goes out of scope.
    SetFileAttributesW(readOnly.Path().c_str(), FILE_ATTRIBUTE_NORMAL);

    // A hidden system file is written in place and keeps its attributes.
    folder.WriteFile(L"hidden.ini", "[S]\r\n");
    ProfileFile hidden(folder / L"hidden.ini");
    ASSERT_TRUE(SetFileAttributesW(hidden.Path().c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    EXPECT_TRUE(hidden.WriteString(L"S", L"k", L"v"));
    DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // The mask ignores other bits, such as the archive attribute, that the file system may set by
    // itself.
    EXPECT_EQ(GetFileAttributesW(hidden.Path().c_str()) & kept, kept);

    // Deleting from a file that does not exist does not make one.
    ProfileFile missing(folder / L"missing.ini");
    // Having nothing to delete counts as success, unlike a refused write, which returns false.
    EXPECT_TRUE(missing.DeleteKey(L"S", L"k"));
    EXPECT_TRUE(missing.DeleteSection(L"S"));
    EXPECT_EQ(GetFileAttributesW(missing.Path().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ProfileFile, AValueOutsideTheCodePageMakesTheFileUtf16AndNothingIsWrittenAsAQuestionMark) {
    if (GetACP() == CP_UTF8)
        GTEST_SKIP() << "this code page holds every character";
    const std::wstring cyrillic = L"C:\\\x041F\x0440\x0438\x043C\x0435\x0440\\a.ico";
    const std::wstring latin = L"C:\\Bilder\\caf\x00E9.ico"; // in code page 1252 and its kin
    const std::string kept = "InfoTip = keep my spacing";
    struct Case {
        const char* name;
        std::string before; // empty: no file
        std::wstring value;
        const char* encoding; // "ANSI", "UTF-16", "UTF-8"
    };
    const Case cases[] = {
        {"an ANSI file, a value the code page holds", kOriginal, latin, "ANSI"},
        {"an ANSI file, a value it lacks", kOriginal, cyrillic, "UTF-16"},
        {"a new file, a value the code page lacks", "", cyrillic, "UTF-16"},
        {"a new file, a plain value", "", L"C:\\Icons\\a.ico", "ANSI"},
        {"a UTF-8 file stays UTF-8", "\xEF\xBB\xBF" + kOriginal, cyrillic, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::ScratchFolder folder;
        if (!c.before.empty())
            folder.WriteFile(L"desktop.ini", c.before);
        ProfileFile file(folder / L"desktop.ini");
        ASSERT_TRUE(file.WriteString(L".ShellClassInfo", L"IconFile", c.value));
        const std::string bytes = ReadBytes(file.Path());
        EXPECT_EQ(file.ReadString(L".ShellClassInfo", L"IconFile", L""), c.value);
        EXPECT_EQ(SystemRead(file.Path(), L".ShellClassInfo", L"IconFile"), c.value) << "as Windows reads it";
        const std::string encoding = bytes.compare(0, 2, "\xFF\xFE") == 0       ? "UTF-16"
                                     : bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? "UTF-8"
                                                                                : "ANSI";
        EXPECT_EQ(encoding, c.encoding);
        // The text as stored, in characters.
        const std::wstring text = encoding == "UTF-16" ? Utf16Text(bytes) : Widened(bytes);
        EXPECT_EQ(text.find(L'?'), std::wstring::npos) << "nothing written as \"?\"";
        EXPECT_EQ(text.find(Widened(kept)) != std::wstring::npos, !c.before.empty())
            << "every other line is still there";
    }
    // An ANSI file that a value in the code page leaves ANSI has that value's own byte.
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"desktop.ini", kOriginal);
    ProfileFile file(folder / L"desktop.ini");
    ASSERT_TRUE(file.WriteString(L".ShellClassInfo", L"IconFile", latin));
    std::string expected = kOriginal;
    expected.replace(expected.find("IconFile=old.ico"), 16, "IconFile=C:\\Bilder\\caf\xE9.ico");
    EXPECT_EQ(ReadBytes(file.Path()), expected);
}

// Another program reading the file while it is rewritten sees either the old file or the
// new one, whole: never the new start over the old end, nor a file cut short.
TEST(ProfileFile, AFileIsReplacedWholeOrNotAtAll) {
    lvtest::ScratchFolder folder;
    const std::wstring path = folder / L"desktop.ini";
    // Two lengths: a shorter text written over a longer one shows any tail left behind.
    auto valueOf = [](int i) { return std::string(i % 2 ? 256 * 1024 : 64 * 1024, i % 2 ? 'a' : 'b'); };
    auto fileWith = [&](char letter) {
        return "[.ShellClassInfo]\r\nIconFile=" + valueOf(letter == 'a' ? 1 : 0) + "\r\n";
    };
    folder.WriteFile(L"desktop.ini", fileWith('a'));
    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (writing) {
            HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                continue;
            std::string bytes(fileWith('a').size() + 16, '\0');
            DWORD got = 0;
            ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
            CloseHandle(file);
            bytes.resize(got);
            ++reads;
            if (bytes != fileWith('a') && bytes != fileWith('b'))
                ++torn;
        }
    });
    const ProfileFile ini(path);
    // Wine refuses to rename over a file another process holds open (Windows allows it
    // when the reader shares deletion): such a write fails and leaves the file whole as
    // it was, so the file ends as the last write that succeeded left it.
    char last = 'a';
    int written = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string value = valueOf(i);
        if (ini.WriteString(L".ShellClassInfo", L"IconFile", std::wstring(value.begin(), value.end()))) {
            last = value[0];
            ++written;
        }
    }
    writing = false;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_GT(written, 0);
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_EQ(ReadBytes(path), fileWith(last));
}

} // namespace
