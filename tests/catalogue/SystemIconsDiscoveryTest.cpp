// Discovery of the system icons: file types and classes, and the defaults recorded at
// the first run.
#include "DiscoveryFixture.h"
#include "base/FileSystem.h"
#include "catalogue/HandOverFiles.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace lvtest;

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
    const std::string recorded = "AAA file\r\nc:\\a.ico,1\r\n"
                                 ".bbb\r\n\"c:\\b b.ico\",2\r\n"
                                 ".ddd\r\n\r\n"
                                 "Thing\r\nc:\\x.dll,-3\r\n"
                                 "{00000002-0000-0000-0000-000000000000}\r\n\r\n";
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

TEST_F(DiscoveryTest, RecordedDefaultsMatchTheFirstRecordOfAName) {
    SetRegString(HKEY_CLASSES_ROOT, L".aaa", L"", L"Same");
    SetRegString(HKEY_CLASSES_ROOT, L".aaa\\defaulticon", L"", L"c:\\1.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb", L"", L"Same");
    SetRegString(HKEY_CLASSES_ROOT, L".bbb\\defaulticon", L"", L"c:\\2.ico");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc", L"", L"same");
    SetRegString(HKEY_CLASSES_ROOT, L".ccc\\defaulticon", L"", L"c:\\3.ico");
    lvtest::WriteBytes(home + L"\\Defaults.txt", "Same\r\nc:\\first.ico\r\nSame\r\nc:\\second.ico\r\n");
    Run();
    ExpectPage(lv::SystemIconsPage, {
                                        {L"Same", L"c:\\1.ico", 0, L"c:\\first.ico"},
                                        {L"Same", L"c:\\2.ico", 0, L"c:\\first.ico"},
                                        {L"same", L"c:\\3.ico", 0, L"c:\\3.ico"},
                                    });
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
        ASSERT_TRUE(lv::IsFile(defaults)) << "created, and left empty, at the first run";
        EXPECT_EQ(lvtest::ReadBytes(defaults), c.defaultsBefore ? "AAA file\r\nc:\\old.ico,0\r\n" : "");
    }
    // A later full start never fills the file created empty.
    DeleteFileW(defaults.c_str());
    options.arguments = {L"/r"};
    options.loadFaster = false;
    Run();
    options.arguments.clear();
    Run();
    EXPECT_EQ(catalogue->Count(lv::SystemIconsPage), 5);
    EXPECT_EQ(lvtest::ReadBytes(defaults), "");
}

TEST_F(DiscoveryTest, DefaultsFileThatCannotBeCreated) {
    SeedSystemIcons();
    // A folder of that name: the file can neither be read nor created.
    ASSERT_TRUE(CreateDirectoryW((home + L"\\Defaults.txt").c_str(), nullptr));
    Run();
    ASSERT_EQ(catalogue->Count(lv::SystemIconsPage), 5) << "the walk runs without recording";
    EXPECT_EQ(catalogue->IconEntryAt(lv::SystemIconsPage, 0)->DefaultLocation, L"c:\\a.ico,1");
    EXPECT_EQ(catalogue->Count(lv::CursorsPage), 15) << "start-up goes on";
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
