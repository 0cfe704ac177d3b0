// Discovery of the system icons: file types and classes, and the defaults recorded at
// the first run.
#include "DiscoveryFixture.h"
#include "base/FileSystem.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/RecordedDefaults.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace lvtest;

// A file of records that was never given the defaults file's name.
bool RecordsLeftIn(const std::wstring& folder) {
    for (const std::wstring& name : lvtest::NamesIn(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".tmp") == 0)
            return true;
    return false;
}

// HKEY_CLASSES_ROOT of the scratch registry, as a machine's types and classes.
void SeedSystemIcons() {
    SetRegString(HKEY_CLASSES_ROOT, L".aaa", L"", L"AAA file");
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\a.ico,1");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb\\DefaultIcon", L"", L"\"c:\\b b.ico\",2");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc", L"", L"no icon");
    SetRegDWord(HKEY_CLASSES_ROOT, L".ddd", L"", 5); // a description that is not text
    SetRegDWord(HKEY_CLASSES_ROOT, L".ddd\\defaulticon", L"", 5);
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000001-0000-0000-0000-000000000000}", L"", L"Thing");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000001-0000-0000-0000-000000000000}\\defaulticon", L"",
                 L"c:\\x.dll,-3");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000002-0000-0000-0000-000000000000}\\defaulticon", L"", L"");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000003-0000-0000-0000-000000000000}", L"", L"no icon");
}

TEST_F(DiscoveryTest, SystemIconsRecordTheirDefaultsAtTheFirstRun) {
    SeedSystemIcons();
    const std::wstring defaults = home + L"\\Defaults.txt";
    ASSERT_FALSE(lv::IsFile(defaults));
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"AAA file", L"c:\\a.ico", 1, L"c:\\a.ico,1"},
                                        {L".bbb", L"\"c:\\b b.ico\"", 2, L"\"c:\\b b.ico\",2"},
                                        {L".ddd", L"", 0, L""},
                                        {L"Thing", L"c:\\x.dll", -3, L"c:\\x.dll,-3"},
                                        {L"{00000002-0000-0000-0000-000000000000}", L"", 0, L""},
                                    });
    // One line per key: the key, the location and the name, after the format's own line.
    const std::string recorded = "\xEF\xBB\xBFLumivista recorded defaults: key, location, name\r\n"
                                 ".aaa\tc:\\a.ico,1\tAAA file\r\n"
                                 ".bbb\t\"c:\\b b.ico\",2\t.bbb\r\n"
                                 ".ddd\t\t.ddd\r\n"
                                 "CLSID\\{00000001-0000-0000-0000-000000000000}\tc:\\x.dll,-3\tThing\r\n"
                                 "CLSID\\{00000002-0000-0000-0000-000000000000}\t\t"
                                 "{00000002-0000-0000-0000-000000000000}\r\n";
    EXPECT_EQ(lvtest::ReadBytes(defaults), recorded);
    EXPECT_EQ(lvtest::ReadBytes(home + L"\\TempIcon.txt"), "{00000002-0000-0000-0000-000000000000}\r\n");

    // Later starts read the recorded defaults back and never rewrite the file.
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\new.ico,7");
    SetRegString(HKEY_CLASSES_ROOT, L".abc\\defaulticon", L"", L"c:\\abc.ico");
    SetRegString(HKEY_CLASSES_ROOT, L"CLSID\\{00000002-0000-0000-0000-000000000000}\\defaulticon", L"",
                 L"c:\\y.ico,1");
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"AAA file", L"c:\\new.ico", 7, L"c:\\a.ico,1"},
                                        {L".abc", L"c:\\abc.ico", 0, L"c:\\abc.ico"},
                                        {L".bbb", L"\"c:\\b b.ico\"", 2, L"\"c:\\b b.ico\",2"},
                                        {L".ddd", L"", 0, L""},
                                        {L"Thing", L"c:\\x.dll", -3, L"c:\\x.dll,-3"},
                                        {L"{00000002-0000-0000-0000-000000000000}", L"c:\\y.ico", 1, L""},
                                    });
    EXPECT_EQ(lvtest::ReadBytes(defaults), recorded);
}

// A file of the first format (code page 1252, a name and a location per record) is read
// as it always was: by display name, the first record of a name counting.
TEST_F(DiscoveryTest, FirstFormatDefaultsMatchTheFirstRecordOfAName) {
    SetRegString(HKEY_CLASSES_ROOT, L".aaa", L"", L"Same");
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\1.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb", L"", L"Same");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb\\defaulticon", L"", L"c:\\2.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc", L"", L"same");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc\\defaulticon", L"", L"c:\\3.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".ddd", L"", L"Caf\u00e9 \u00bd");
    SetRegString(HKEY_CLASSES_ROOT, L".ddd\\defaulticon", L"", L"c:\\4.ico");
    const std::string old =
        "Same\r\nc:\\first.ico\r\nSame\r\nc:\\second.ico\r\nCaf\xE9 \xBD\r\nc:\\\xE9.ico\r\n";
    lvtest::WriteBytes(home + L"\\Defaults.txt", old);
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"Same", L"c:\\1.ico", 0, L"c:\\first.ico"},
                                        {L"Same", L"c:\\2.ico", 0, L"c:\\first.ico"},
                                        {L"same", L"c:\\3.ico", 0, L"c:\\3.ico"},
                                        {L"Caf\u00e9 \u00bd", L"c:\\4.ico", 0, L"c:\\\u00e9.ico"},
                                    });
    EXPECT_EQ(lvtest::ReadBytes(home + L"\\Defaults.txt"), old) << "never rewritten";
}

// Names and locations outside code page 1252, descriptions with line breaks and display
// names shared by several types: each key gets back exactly what was recorded for it.
TEST_F(DiscoveryTest, RecordedDefaultsKeepEveryCharacterAndOneRecordPerKey) {
    struct Type {
        const wchar_t* key;
        const wchar_t* description;
        const wchar_t* location;
    };
    const Type types[] = {
        {L".aaa", L"Same", L"c:\\1.ico"},
        {L".bbb", L"Line one\r\nLine two", L"c:\\2.ico"},
        {L".ccc", L"Same", L"c:\\3.ico"},
        {L".ddd", L"\u65e5\u672c\u8a9e \u0416 \U0001F600", L"c:\\\u56f3\\\u0416.ico,2"},
        {L".eee", L"Tab\there ^t caret^", L"%SystemRoot%\\x^n.dll,1"},
    };
    for (const Type& type : types) {
        SetRegString(HKEY_CLASSES_ROOT, type.key, L"", type.description);
        SetRegString(HKEY_CLASSES_ROOT, std::wstring(type.key) + L"\\defaulticon", L"", type.location);
    }
    Run();
    // Every type changed since: the defaults come from the file.
    for (const Type& type : types)
        SetRegString(HKEY_CLASSES_ROOT, std::wstring(type.key) + L"\\defaulticon", L"", L"c:\\new.ico");
    Run();
    ASSERT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const lv::IconRec& entry = *catalogue->IconEntryAt(lv::SystemIconsPage, row);
        EXPECT_EQ(entry.HomeKey, types[row].key);
        EXPECT_EQ(entry.Name, types[row].description);
        EXPECT_EQ(entry.DefaultLocation, types[row].location);
    }
}

TEST_F(DiscoveryTest, SkippingTheSystemIconWalk) {
    SeedSystemIcons();
    const std::wstring defaults = home + L"\\Defaults.txt";
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        bool loadFaster;
        bool defaultsBefore;
    };
    const Case cases[] = {
        {"/r, first run", {L"/r"}, false, false},
        {"/R, later run", {L"/x", L"/R"}, false, true},
        {"faster load, first run", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(defaults.c_str());
        if (c.defaultsBefore)
            lvtest::WriteBytes(defaults, "AAA file\r\nc:\\old.ico,0\r\n");
        options.arguments = c.arguments;
        options.loadFaster = c.loadFaster;
        Run();
        EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 0);
        // Without the walk nothing is recorded: an empty file would be trusted forever.
        EXPECT_EQ(lv::IsFile(defaults), c.defaultsBefore);
        if (c.defaultsBefore) {
            EXPECT_EQ(lvtest::ReadBytes(defaults), "AAA file\r\nc:\\old.ico,0\r\n");
        }
    }
    // The first start that walks records them.
    DeleteFileW(defaults.c_str());
    options.arguments = {L"/r"};
    options.loadFaster = false;
    Run();
    options.arguments.clear();
    Run();
    EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    EXPECT_EQ(lv::RecordedDefaults::Read(defaults).Size(), 5u);
}

TEST_F(DiscoveryTest, DefaultsFileThatCannotBeCreated) {
    SeedSystemIcons();
    // A folder of that name: the file can neither be read nor created.
    ASSERT_TRUE(CreateDirectoryW((home + L"\\Defaults.txt").c_str(), nullptr));
    Run();
    ASSERT_EQ(catalogue->Count(lv::SystemIconsPage), 5) << "the walk runs without recording";
    EXPECT_EQ(catalogue->IconEntryAt(lv::SystemIconsPage, 0)->DefaultLocation, L"c:\\a.ico,1");
    EXPECT_EQ(catalogue->Count(lv::CursorsPage), 15) << "start-up goes on";
    EXPECT_FALSE(RecordsLeftIn(home)) << "the records made for it are gone";
}

TEST_F(DiscoveryTest, HomeDirectoryGoneStillListsTheSystemIcons) {
    SeedSystemIcons();
    // Neither "Defaults.txt" nor the hand-over file can be written.
    lvtest::RemoveTree(home);
    Run();
    EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    EXPECT_EQ(catalogue->IconEntryAt(lv::SystemIconsPage, 4)->DefaultLocation, L"");
    EXPECT_EQ(catalogue->Count(lv::CursorsPage), 15);
    EXPECT_FALSE(lv::IsFile(home + L"\\Defaults.txt"));
}

} // namespace
