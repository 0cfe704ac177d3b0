// A look's items: the manifest's lines understood (and the ones this version does not
// understand skipped with why), the items named as the user knows them, the files their
// values name, the names its files and folder get, and what a Windows version cannot take
// with the reason from the version table.
#include "editing/PageFlags.h"
#include "looks/LookItems.h"
#include "looks/LookMachine.h"
#include "looks/LookVersions.h"

#include <gtest/gtest.h>

namespace {

using lv::LookItem;
using lv::LookItemKind;
using lv::formats::LookLine;

// Feeds hand-made looks, lines, items and Windows versions to the look functions and compares what
// comes back. Item, the helper below, fills one LookItem in a single expression, so a table row
// can hold a whole item; where the key names the thing, the number is -1. The first tests take
// items to manifest lines and back, then through titles, values and file names. The last ones turn
// a version report into flags and ask whether that Windows takes an item. Most tests walk a table
// of cases, and SCOPED_TRACE names the row that failed.
LookItem Item(LookItemKind kind, int page, int number, std::wstring key, std::wstring value) {
    LookItem item;
    item.kind = kind;
    item.page = page;
    item.number = number;
    item.key = std::move(key);
    item.value = std::move(value);
    return item;
}

// LinesOfLook turns the look into LookLine records and LookFromLines reads those very records, so
// this covers how items map to fields, not how the manifest's text is written or split.
TEST(LookItems, EveryKindOfItemGoesToItsLineAndBack) {
    lv::Look look;
    // A hex escape runs on for as long as hex digits follow. The t is none, so the first escape
    // ends there and the name is three characters, two of them outside ASCII.
    look.name = L"\x00C9t\x00E9";
    look.madeOn = L"Windows XP";
    look.theme = L"Forest.Theme";
    look.items = {
        Item(LookItemKind::Icon, 1, 4, L"", L"%Look%\\twenty.dll,2"),
        Item(LookItemKind::Icon, 6, 50, L"", L""),
        Item(LookItemKind::Animation, 7, -1, L"My Computer", L"%Look%\\spin.ani"),
        Item(LookItemKind::FileType, 8, -1, L"CLSID\\{1}", L"%1"),
        Item(LookItemKind::Folder, 9, -1, L"c:\\my projects\\plain", L"c:\\i.ico,0"),
        Item(LookItemKind::Drive, 9, -1, L"D", L"c:\\d.ico,3"),
        Item(LookItemKind::Favorite, 10, -1, L"Channels\\News", L"c:\\n.ico,0"),
        Item(LookItemKind::ThemeValue, 11, -1, L"Colors\\Background", L"0 96 32"),
        Item(LookItemKind::Choice, 14, -1, L"Recycle Bin desktop icon text", L"Bin\twith a tab"),
    };
    std::vector<std::wstring> skipped;
    const lv::Look back = lv::LookFromLines(lv::LinesOfLook(look), skipped);
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(back.name, look.name);
    EXPECT_EQ(back.madeOn, look.madeOn);
    EXPECT_EQ(back.theme, look.theme);
    // An ASSERT, because the loop below indexes both lists by the same i and would run past the
    // end of a shorter one.
    ASSERT_EQ(back.items.size(), look.items.size());
    for (std::size_t i = 0; i < look.items.size(); ++i) {
        SCOPED_TRACE(i);
        // Page and value are compared on their own as well, so the test does not hang on what
        // SameItem counts as the same item.
        EXPECT_TRUE(back.items[i].SameItem(look.items[i]));
        EXPECT_EQ(back.items[i].page, look.items[i].page);
        EXPECT_EQ(back.items[i].value, look.items[i].value);
    }
}

// Each row is one line that must give no item and exactly one message. The message has to contain
// the row's text, not equal it, so only the telling part is spelled out. Page and number must
// belong together: number 11 is refused on page 1, although a row with page 1 and number 4 is a
// good one elsewhere in these tests.
TEST(LookItems, LinesThisVersionDoesNotTakeAreSkippedWithWhy) {
    struct Case {
        LookLine line;
        const wchar_t* why;
    } cases[] = {
        {{"sparkle", {"1"}, 2}, L"line 2 (sparkle): not something this version of Lumivista knows"},
        {{"icon", {"1", "4"}, 3}, L"too few fields"},
        {{"icon", {"7", "100", "x"}, 4}, L"no item of the icon pages 1 to 6"},
        {{"icon", {"1", "11", "x"}, 5}, L"no item of the icon pages 1 to 6"},
        {{"icon", {"one", "4", "x"}, 6}, L"no page number"},
        {{"choice", {"12", "Make Everything Pretty", "1"}, 7}, L"no choice of page 12"},
        {{"choice", {"14", "Use Large Icons", "1"}, 8}, L"no choice of page 14"},
        {{"folder", {"projects", "x"}, 9}, L"not what such a line names"},
        {{"folder", {"c:\\", "x"}, 10}, L"not what such a line names"},
        {{"drive", {"cd", "x"}, 11}, L"not what such a line names"},
        {{"favorite", {"..\\..\\windows", "x"}, 12}, L"not what such a line names"},
        {{"favorite", {"c:\\x.url", "x"}, 13}, L"not what such a line names"},
        {{"type", {"\\txtfile", "x"}, 14}, L"not what such a line names"},
        {{"theme-value", {"Colors\\Sparkle", "1"}, 15}, L"not what such a line names"},
    };
    for (const Case& c : cases) {
        // The line's own number identifies the row, as each row here has a different one, from 2
        // to 15.
        SCOPED_TRACE(c.line.number);
        std::vector<std::wstring> skipped;
        const lv::Look look = lv::LookFromLines({c.line}, skipped);
        EXPECT_TRUE(look.items.empty());
        ASSERT_EQ(skipped.size(), 1u);
        // Narrowing the message character by character serves only the failure output, which takes
        // narrow text.
        EXPECT_NE(skipped[0].find(c.why), std::wstring::npos)
            << std::string(skipped[0].begin(), skipped[0].end());
    }
    // An item named twice: the first stands.
    std::vector<std::wstring> skipped;
    // Three lines give one item and two messages: the second line names page 1, number 4 again,
    // and the third has a word that is not known. The value a,0 shows that the later line does not
    // overwrite the earlier one.
    const lv::Look twice = lv::LookFromLines(
        {{"icon", {"1", "4", "a,0"}, 2}, {"icon", {"1", "4", "b,0"}, 3}, {"extra", {}, 4}}, skipped);
    ASSERT_EQ(twice.items.size(), 1u);
    EXPECT_EQ(twice.items[0].value, L"a,0");
    EXPECT_EQ(skipped.size(), 2u);
    // Fields after the ones a line has are a later version's: the line is still taken.
    const lv::Look later = lv::LookFromLines({{"icon", {"1", "4", "a,0", "more"}, 2}}, skipped);
    // Only the item is counted here. The list of messages is the one filled by the call before, so
    // its size would say nothing about this line alone.
    EXPECT_EQ(later.items.size(), 1u);
}

// A title is the page's name, a colon and the item's own name. For icons that name is looked up
// from page and number, since the key is empty; a drive's key D gets its colon, and a choice shows
// its key as it stands.
TEST(LookItems, TitlesAreThoseUndoAllChangesNamesChangesBy) {
    EXPECT_EQ(lv::ItemTitle(Item(LookItemKind::Icon, 1, 4, L"", L"")), L"Desktop Icons: My Computer");
    EXPECT_EQ(lv::ItemTitle(Item(LookItemKind::Icon, 6, 50, L"", L"")), L"Cursors: Normal Select");
    EXPECT_EQ(lv::ItemTitle(Item(LookItemKind::Drive, 9, -1, L"D", L"")), L"Directories: D:");
    EXPECT_EQ(lv::ItemTitle(Item(LookItemKind::Choice, 15, -1, L"Text to Appear on Start Button", L"")),
              L"Start Button: Text to Appear on Start Button");
}

// Whether a comma ends the file depends on the item, not on the text. An icon's c:\a.dll,3 is the
// file c:\a.dll with the index 3, and replacing the file keeps the index: F,3. A cursor has no
// index, so c:\x,y.cur is a file name as a whole. Quotes stay part of the file that is returned.
// Colours and captions name no file even when the text looks like a path, as c:\no does.
TEST(LookItems, TheFileAValueNames) {
    struct Case {
        LookItem item;
        const wchar_t* file;
        const wchar_t* rewritten; // the file replaced by "F"
    } cases[] = {
        {Item(LookItemKind::Icon, 1, 4, L"", L"c:\\a.dll,3"), L"c:\\a.dll", L"F,3"},
        {Item(LookItemKind::Icon, 1, 4, L"", L"\"c:\\a b.exe\",-2"), L"\"c:\\a b.exe\"", L"F,-2"},
        {Item(LookItemKind::Icon, 6, 50, L"", L"c:\\x,y.cur"), L"c:\\x,y.cur", L"F"},
        {Item(LookItemKind::FileType, 8, -1, L"txtfile", L"%1"), L"%1", L"F"},
        {Item(LookItemKind::ThemeValue, 11, -1, L"Wallpaper", L"c:\\w.bmp"), L"c:\\w.bmp", L"F"},
        {Item(LookItemKind::ThemeValue, 11, -1, L"Icons\\MyComputer", L"c:\\m.ico,1"), L"c:\\m.ico", L"F,1"},
        {Item(LookItemKind::ThemeValue, 11, -1, L"Colors\\Background", L"1 2 3"), L"", L"F"},
        {Item(LookItemKind::Choice, 13, -1, L"Start up", L"c:\\s.bmp"), L"c:\\s.bmp", L"F"},
        {Item(LookItemKind::Choice, 14, -1, L"Recycle Bin desktop icon text", L"c:\\no"), L"", L"F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item.value.begin(), c.item.value.end()));
        EXPECT_EQ(lv::FileOfValue(c.item), c.file);
        // Rows whose value names no file stop here; their third column is not compared.
        if (*c.file) {
            EXPECT_EQ(lv::ValueWithFile(c.item, L"F"), c.rewritten);
        }
    }
}

// Characters that separate paths or have a meaning of their own become underscores, one for one:
// 100%, turns into 100__. Leading spaces and trailing dots go, and if nothing is left the fallback
// is used. Device names such as con get an underscore in front, also with an extension, because
// Windows would open the device instead of a file. Dots inside a name stay: without the
// backslashes, a_.._b is one plain name.
TEST(LookItems, FileAndFolderNamesStayInsideTheLooksFolder) {
    struct Case {
        const wchar_t* name;
        const wchar_t* made;
    } cases[] = {
        {L"Evening", L"Evening"}, {L"a\\..\\b", L"a_.._b"},
        {L"C:x", L"C_x"},         {L"What? Now*", L"What_ Now_"},
        {L"100%,", L"100__"},     {L"  dots...", L"dots"},
        {L"con", L"_con"},        {L"", L"fallback"},
        {L"...", L"fallback"},    {L"nul.ico", L"_nul.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        EXPECT_EQ(lv::LookFileNameFor(c.name, L"fallback"), c.made);
    }
    // The repeated character takes two bytes in UTF-8, so a limit counted in bytes allows half as
    // many characters.
    const std::wstring longName(300, L'\x00E9');
    EXPECT_LE(lv::LookFileNameFor(longName, L"f").size(), lv::formats::kMaxLookNameBytes / 2);
}

lv::WindowsVersionFlags Version(const char* which) {
    // The report starts as XP: platform 2 (the NT family), version 5.1, build 2600. A name not
    // compared below therefore also gives XP, so a misspelt one would test the wrong Windows
    // without failing here.
    lv::WindowsVersionReport report{2, 5, 1, 2600};
    // Compared as a std::string, since == between two char pointers would compare addresses.
    if (std::string(which) == "10")
        report = {2, 10, 0, 19045};
    else if (std::string(which) == "7")
        report = {2, 6, 1, 7601};
    else if (std::string(which) == "Vista")
        report = {2, 6, 0, 6002};
    return lv::DecideVersionFlags(report);
}

// The second argument picks the column: 2 is XP, 3 Vista and 5 Windows 10. A cell may refer to
// another column, and VersionCell gives back the text with that reference already replaced.
TEST(LookVersions, TheTablesCellsWithTheirReferencesResolved) {
    EXPECT_EQ(lv::WindowsNameOf(Version("XP")), L"Windows XP");
    EXPECT_EQ(lv::WindowsNameOf(Version("10")), L"Windows 10, 11");
    // "as Vista" stands for the Vista column's cell.
    EXPECT_EQ(lv::VersionCell("Start Button page", 5), L"the page says so; its options are disabled");
    EXPECT_EQ(lv::VersionCell("Start-Up Options page: the start-up screen", 5),
              lv::VersionCell("Start-Up Options page: the start-up screen", 3));
    // The expected text is built from column 2's cell, so the check holds whatever that cell says.
    // It shows that a reference is also replaced when more words follow it.
    EXPECT_EQ(lv::VersionCell("Icon cache size, written at close", 3),
              lv::VersionCell("Icon cache size, written at close", 2) + L"; needs administrator rights");
    // An unknown row gives empty text, so a misspelt row name looks the same as an empty cell.
    EXPECT_EQ(lv::VersionCell("No such row", 2), L"");
}

// The same item appears under several versions to show that the version decides: the Start
// button's text is taken on XP and refused on 10. A refusal starts with the Windows name, followed
// by the words of the table.
TEST(LookVersions, WhatEachWindowsCannotTake) {
    struct Case {
        const char* windows;
        LookItem item;
        const wchar_t* reason; // empty: taken
    } cases[] = {
        {"XP", Item(LookItemKind::Choice, 15, -1, L"Text to Appear on Start Button", L"Go"), L""},
        {"10", Item(LookItemKind::Choice, 15, -1, L"Text to Appear on Start Button", L"Go"),
         L"Windows 10, 11: the page says so; its options are disabled"},
        {"XP", Item(LookItemKind::Choice, 13, -1, L"Internet Explorer Logo", L"c:\\b.bmp"), L""},
        {"Vista", Item(LookItemKind::Choice, 13, -1, L"Internet Explorer Logo", L"c:\\b.bmp"),
         L"Windows Vista, 7: disabled: the browser no longer shows them"},
        {"XP", Item(LookItemKind::Choice, 13, -1, L"Start up", L"c:\\s.bmp"), L""},
        {"10", Item(LookItemKind::Choice, 13, -1, L"Start up", L"c:\\s.bmp"), L"Windows 10, 11: Vista: says"},
        {"XP", Item(LookItemKind::Choice, 13, -1, L"Shut down", L"c:\\s.bmp"),
         L"(it has no \"Shut down\" screen)"},
        // Windows 7 takes only a JPEG of at most 256 KB: a bitmap is no logon background.
        {"7", Item(LookItemKind::Choice, 13, -1, L"Start up", L"c:\\not-there.bmp"), L"Windows Vista, 7: "},
        {"10", Item(LookItemKind::Icon, 1, 4, L"", L"c:\\a.dll,0"), L""},
        {"10", Item(LookItemKind::Choice, 12, -1, L"Use Large Icons", L"1"), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.windows) + " " + std::string(c.item.key.begin(), c.item.key.end()));
        // Only the version is set; the machine's other fields keep their defaults.
        lv::LookMachine machine;
        machine.version = Version(c.windows);
        const std::wstring reason = lv::WhyThisWindowsCannotTake(c.item, machine);
        // An empty reason needs a branch of its own: find would locate empty text at position 0 of
        // any string, so the check below would pass even for an item that was refused.
        if (!*c.reason) {
            EXPECT_EQ(reason, L"");
        } else {
            EXPECT_NE(reason.find(c.reason), std::wstring::npos) << std::string(reason.begin(), reason.end());
        }
    }
}

} // namespace
