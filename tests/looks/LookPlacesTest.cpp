// The journal's places known again as a look's items: every home the commit and the pages
// write, the places that only follow another's change, the ones no item stands for, and the
// values that hold again what they held before. The machine's classes and machine keys are
// a scratch registry of the test's own.
#include "base/ChangeJournal.h"
#include "looks/LookPlaces.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

using lv::JournalEntry;
using lv::JournalEntryKind;
using lv::LookItemKind;

// Describes changes as journal entries made by hand, passes them to ItemsOfJournal with a
// described machine, and checks which look items come back. Value and File build the entries; the
// fixture supplies the machine and the scratch registry. An entry goes one of three ways: it
// becomes an item, it is dropped silently, or it is listed in notCarried. The registry matters as
// well as the entry, because what a place holds now is set against what the entry recorded, and
// can change which item it stands for.
constexpr wchar_t kBin[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr wchar_t kMyComputer[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
// The value names below this key are numbers, and each number stands for a different icon: 19 is
// page 2, number 11, while 36 is page 4, number 32.
constexpr wchar_t kShellIcons[] = L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons";

// Makes a registry change as the journal records it. The group is what tells a theme's change from
// one made by hand, so tests about themes pass their own; kind and before can be overwritten on
// the returned entry.
JournalEntry Value(HKEY root, std::wstring key, std::wstring name, std::wstring group = L"Other changes") {
    JournalEntry entry;
    entry.kind = JournalEntryKind::Value;
    entry.root = root;
    entry.key = std::move(key);
    entry.name = std::move(name);
    entry.group = std::move(group);
    // Something else than what the test's registry holds now: the value was changed.
    entry.before = {true, REG_SZ, lv::StringValueData(L"before")};
    return entry;
}

// Makes a file change for a file that was there before. The kind can be given for entries about
// attributes or folders, which use a path in the same way.
JournalEntry File(std::wstring path, JournalEntryKind kind = JournalEntryKind::File) {
    JournalEntry entry;
    entry.kind = kind;
    entry.path = std::move(path);
    entry.existed = true;
    return entry;
}

// What one entry must turn into. The order of the fields matters, as the tables fill them by
// position; number is -1 where the key alone names the item, and the key is empty for icons.
struct Expected {
    LookItemKind kind;
    int page;
    int number;
    const wchar_t* key;
};

class LookPlacesTest : public testing::Test {
protected:
    // Both roots are redirected before a test writes or looks anything up, so HKEY_CLASSES_ROOT
    // and HKEY_LOCAL_MACHINE lead into the scratch registry. The folders given to the machine are
    // the ones the file entries below are built on: C:\WINDOWS for system.ini and Favorites for
    // channels and shortcuts.
    void SetUp() override {
        registry_.Redirect(HKEY_CLASSES_ROOT);
        registry_.Redirect(HKEY_LOCAL_MACHINE);
        machine_.programPath = L"C:\\Lumivista\\lumivista.exe";
        machine_.paths = {L"C:\\WINDOWS", L"C:\\Program Files", true};
        machine_.favoritesFolder = L"C:\\Users\\u\\Favorites";
        // Both flags are set because XP counts as a member of the wider 2000/XP group too.
        machine_.version.isWin2000XP = machine_.version.isWinXP = true;
    }

    // The one item the entry stands for.
    void ExpectItem(const JournalEntry& entry, const Expected& expected) {
        // The entry is passed alone, so neither duplicates nor the sorting of items can affect the
        // result.
        const lv::JournalItems items = lv::ItemsOfJournal({entry}, machine_, L"C:\\Lumivista");
        // A failed ASSERT leaves only this helper, not the test that called it, so the loop over
        // the cases goes on to the next row. The added words tell an entry that was refused from
        // one that was dropped silently.
        ASSERT_EQ(items.items.size(), 1u) << (items.notCarried.empty() ? "" : "not carried");
        const lv::LookItem& item = items.items[0];
        EXPECT_EQ(item.kind, expected.kind);
        EXPECT_EQ(item.page, expected.page);
        EXPECT_EQ(item.number, expected.number);
        // The key is compared with its case. For a theme's colour the entry says background and
        // the item Background, so that spelling comes from the program; a drive's letter d is kept
        // as the entry has it.
        EXPECT_EQ(item.key, expected.key);
        EXPECT_TRUE(items.notCarried.empty());
    }

    lvtest::ScratchRegistry registry_;
    lv::LookMachine machine_;
};

// Each row gives one place that can be written and the item it must be known as. One item can have
// several homes: the Recycle Bin's icons are found under HKEY_CLASSES_ROOT, in the user's classes
// and under the user's Explorer key. The spelling of keys and names varies from row to row on
// purpose of the match, which must not depend on case.
TEST_F(LookPlacesTest, EveryHomeOfTheCommitAndThePagesIsKnownAsItsItem) {
    const std::wstring clsid = L"CLSID\\";
    const std::wstring userExplorer = L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
    // The group decides between two readings of one kind of place. My Computer's DefaultIcon in
    // the user's classes is the theme value Icons\MyComputer with this group, while the folder
    // class below, in the same branch but with the default group, remains an icon of page 4.
    const std::wstring themeGroup = L"Desktop Themes: Forest.Theme";
    struct Case {
        const char* what;
        JournalEntry entry;
        Expected expected;
    } cases[] = {
        {"a Start-menu entry",
         Value(HKEY_LOCAL_MACHINE, kShellIcons, L"19"),
         {LookItemKind::Icon, 2, 11, L""}},
        {"Log Off", Value(HKEY_LOCAL_MACHINE, kShellIcons, L"44"), {LookItemKind::Icon, 2, 20, L""}},
        {"a drive type", Value(HKEY_LOCAL_MACHINE, kShellIcons, L"5"), {LookItemKind::Icon, 3, 22, L""}},
        {"a folder state", Value(HKEY_LOCAL_MACHINE, kShellIcons, L"36"), {LookItemKind::Icon, 4, 32, L""}},
        {"a miscellaneous icon",
         Value(HKEY_LOCAL_MACHINE, kShellIcons, L"40"),
         {LookItemKind::Icon, 5, 46, L""}},
        {"another shortcut arrow",
         Value(HKEY_LOCAL_MACHINE, kShellIcons, L"29"),
         {LookItemKind::Icon, 5, 44, L""}},
        {"the full bin, its own value",
         Value(HKEY_CURRENT_USER, userExplorer + kBin + L"\\DefaultIcon", L"Full"),
         {LookItemKind::Icon, 1, 0, L""}},
        {"the full bin, the default value",
         Value(HKEY_CLASSES_ROOT, clsid + kBin + L"\\DefaultIcon", L""),
         {LookItemKind::Icon, 1, 0, L""}},
        {"the empty bin",
         Value(HKEY_CURRENT_USER, L"Software\\classes\\clsid\\" + std::wstring(kBin) + L"\\DefaultIcon",
               L"empty"),
         {LookItemKind::Icon, 1, 1, L""}},
        {"My Computer",
         Value(HKEY_CLASSES_ROOT, clsid + kMyComputer + L"\\defaulticon", L""),
         {LookItemKind::Icon, 1, 4, L""}},
        {"My Computer, as a theme set it in the user's classes",
         Value(HKEY_CURRENT_USER,
               L"Software\\Classes\\CLSID\\" + std::wstring(kMyComputer) + L"\\DefaultIcon", L"", themeGroup),
         {LookItemKind::ThemeValue, 11, -1, L"Icons\\MyComputer"}},
        {"a Start-menu class",
         Value(HKEY_CLASSES_ROOT, L"clsid\\{2559a1f1-21d7-11d4-bdaf-00c04f60b9f0}\\defaulticon", L""),
         {LookItemKind::Icon, 2, 15, L""}},
        {"a folder class in the user's classes",
         Value(HKEY_CURRENT_USER,
               L"Software\\Classes\\CLSID\\{992CFFA0-F557-101A-88EC-00DD010CCC48}\\defaulticon", L""),
         {LookItemKind::Icon, 4, 33, L""}},
        {"the Favorites folder",
         Value(HKEY_CLASSES_ROOT, L"CLSID\\{1A9BA3A0-143A-11CF-8350-444553540000}\\defaulticon", L""),
         {LookItemKind::Icon, 4, 37, L""}},
        {"the Zip Archive",
         Value(HKEY_CLASSES_ROOT, L".zip\\defaulticon", L""),
         {LookItemKind::Icon, 5, 47, L""}},
        {"a cursor, in either spelling",
         Value(HKEY_CURRENT_USER, L"Control Panel\\Cursors", L"HELP"),
         {LookItemKind::Icon, 6, 52, L""}},
        {"a file type",
         Value(HKEY_CLASSES_ROOT, L"txtfile\\DefaultIcon", L""),
         {LookItemKind::FileType, 8, -1, L"txtfile"}},
        {"a class of the Default System Icons page",
         Value(HKEY_CLASSES_ROOT, L"CLSID\\{1234}\\DefaultIcon", L""),
         {LookItemKind::FileType, 8, -1, L"CLSID\\{1234}"}},
        {"a file type in the user's classes",
         Value(HKEY_CURRENT_USER, L"Software\\Classes\\txtfile\\DefaultIcon", L""),
         {LookItemKind::FileType, 8, -1, L"txtfile"}},
        {"icon pictures in file lists",
         Value(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L""),
         {LookItemKind::Choice, 14, -1, L"Display a picture of the icon (.ICO) in all file lists"}},
        {"a drive's icon",
         Value(HKEY_LOCAL_MACHINE,
               L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\d\\defaulticon", L""),
         {LookItemKind::Drive, 9, -1, L"d"}},
        {"a theme's colour",
         Value(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"background"),
         {LookItemKind::ThemeValue, 11, -1, L"Colors\\Background"}},
        {"a theme's sound",
         Value(HKEY_CURRENT_USER, L"\\AppEvents\\Schemes\\Apps\\Explorer\\EmptyRecycleBin\\.Current", L""),
         {LookItemKind::ThemeValue, 11, -1, L"Sounds\\Explorer\\EmptyRecycleBin"}},
        {"the wallpaper's style",
         Value(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"TileWallpaper"),
         {LookItemKind::ThemeValue, 11, -1, L"WallpaperStyle"}},
        {"the screen saver where the NT family keeps it",
         Value(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"SCRNSAVE.EXE"),
         {LookItemKind::ThemeValue, 11, -1, L"ScreenSaver"}},
        {"the icons' colour depth",
         Value(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon BPP"),
         {LookItemKind::Choice, 12, -1, L"Display Icons using all possible colors"}},
        {"the icon cache on the NT family",
         Value(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows NT\\currentversion\\explorer",
               L"Max Cached Icons"),
         {LookItemKind::Choice, 12, -1, L"Icon Cache Size"}},
        {"the logon desktop's wallpaper",
         Value(HKEY_USERS, L".default\\Control Panel\\Desktop", L"WallPaper"),
         {LookItemKind::Choice, 13, -1, L"Start up"}},
        {"the browser's logo in the user's key",
         Value(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\Toolbar", L"SmBrandBitmap"),
         {LookItemKind::Choice, 13, -1, L"Outlook Express Logo"}},
        {"the tool tips, below a key written with its backslash",
         Value(HKEY_CURRENT_USER, L"Software\\microsoft\\windows\\currentversion\\explorer\\\\advanced",
               L"showinfotip"),
         {LookItemKind::Choice, 14, -1, L"Disable pop up tool tips which display over the desktop icons"}},
        {"the Recycle Bin's caption",
         Value(HKEY_CLASSES_ROOT, clsid + kBin, L"LocalizedString"),
         {LookItemKind::Choice, 14, -1, L"Recycle Bin desktop icon text"}},
        {"a folder's Desktop.Ini",
         File(L"c:\\my projects\\plain\\Desktop.Ini"),
         {LookItemKind::Folder, 9, -1, L"c:\\my projects\\plain"}},
        {"a drive root's autorun.inf", File(L"E:\\AUTORUN.INF"), {LookItemKind::Drive, 9, -1, L"E"}},
        {"a channel",
         File(L"C:\\Users\\u\\Favorites\\Channels\\News\\desktop.ini"),
         {LookItemKind::Favorite, 10, -1, L"Channels\\News"}},
        {"a shortcut",
         File(L"C:\\Users\\u\\Favorites\\Weather.url"),
         {LookItemKind::Favorite, 10, -1, L"Weather.url"}},
        {"SYSTEM.INI", File(L"C:\\WINDOWS\\system.ini"), {LookItemKind::ThemeValue, 11, -1, L"ScreenSaver"}},
        {"the shut-down screen",
         File(L"C:\\WINDOWS\\LOGOW.SYS"),
         {LookItemKind::Choice, 13, -1, L"Shut down"}},
        {"the root's start-up screen", File(L"C:\\Logo.sys"), {LookItemKind::Choice, 13, -1, L"Start up"}},
    };
    for (const Case& c : cases) {
        // The rows share one test, so the failure output needs this text to say which place was
        // not known.
        SCOPED_TRACE(c.what);
        ExpectItem(c.entry, c.expected);
    }
}

// Value 29 can mean two things, and what it holds now decides. With one of these two arrows it is
// the option of page 14; in the table above, where the test writes no arrow, the same entry is
// icon 44 of page 5.
TEST_F(LookPlacesTest, TheShortcutArrowOfTheOverlayOptionIsTheOptionsChoice) {
    // The braced list lives as long as the loop, so binding each arrow by reference is valid. The
    // second arrow is written in mixed case, which must still be recognised.
    for (const std::wstring& arrow :
         {machine_.programPath + L",58", std::wstring(L"C:\\WINDOWS\\System32\\Shell32.Dll,29")}) {
        SCOPED_TRACE(std::string(arrow.begin(), arrow.end()));
        // Written before the entry is looked up, since the lookup reads the value from the scratch
        // registry.
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29", arrow);
        ExpectItem(Value(HKEY_LOCAL_MACHINE, kShellIcons, L"29"),
                   {LookItemKind::Choice, 14, -1, L"Display Shortcut Overlay"});
    }
}

// Two outcomes that both give no item but must not be mixed up. Places that merely accompany
// another change are dropped without a word; places nobody knows are reported, so that the user
// can be told what the look does not contain.
TEST_F(LookPlacesTest, PlacesThatFollowAnotherAndPlacesNoItemStandsFor) {
    JournalEntry key = Value(HKEY_CURRENT_USER, L"Control Panel\\Cursors", L"");
    // The key itself, not a value in it. Its cursors would come as entries of their own, so the
    // creation of the key adds nothing.
    key.kind = JournalEntryKind::Key;
    const std::vector<JournalEntry> follow = {
        key,
        Value(HKEY_LOCAL_MACHINE,
              L"software\\microsoft\\windows\\currentversion\\Explorer\\DriveIcons\\d\\defaultlabel", L""),
        Value(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Run", L"Lumivist"),
        Value(HKEY_CLASSES_ROOT, L".ico", L""),
        File(L"C:\\WINDOWS\\WALL.BMP"),
        File(L"C:\\WINDOWS\\Logow.Bak"),
        File(L"C:\\my projects\\plain", JournalEntryKind::Attributes),
        File(L"C:\\Lumivista\\Evening", JournalEntryKind::Folder),
        [] {
            JournalEntry copy = File(L"C:\\Lumivista\\Evening\\twenty.dll");
            // A file that was not there before, inside the folder entered just above: it was put
            // there by the program and is no change to an item.
            copy.existed = false;
            return copy;
        }(),
    };
    // The folder is given with a backslash at its end here and without one in the other calls;
    // both forms must work.
    const lv::JournalItems items = lv::ItemsOfJournal(follow, machine_, L"C:\\Lumivista\\");
    EXPECT_TRUE(items.items.empty());
    // Compared with an empty list instead of asking empty(), so that a failure prints the entries
    // that were wrongly reported.
    EXPECT_EQ(items.notCarried, std::vector<std::wstring>{});

    const lv::JournalItems unknown = lv::ItemsOfJournal(
        {Value(HKEY_CURRENT_USER, L"Software\\Somebody Else", L"Setting"), File(L"C:\\Temp\\notes.txt")},
        machine_, L"C:\\Lumivista");
    EXPECT_TRUE(unknown.items.empty());
    // A registry place is described as root, key, a comma and the value's name; a file is
    // described by its path alone. The order is that of the journal.
    const std::vector<std::wstring> described = {L"HKEY_CURRENT_USER\\Software\\Somebody Else, Setting",
                                                 L"C:\\Temp\\notes.txt"};
    EXPECT_EQ(unknown.notCarried, described);
}

TEST_F(LookPlacesTest, ItemsComeOnceInPageOrderAndAValueBackAsItWasIsLeftOut) {
    // A value that holds again what it held before (the icon size toggled and put back).
    lvtest::SetRegString(HKEY_LOCAL_MACHINE, L"Software\\Test", L"Size", L"32");
    // No item stands for this place, so if the entry were not left out it would turn up in
    // notCarried. The empty list checked at the end is therefore what proves that unchanged values
    // are dropped.
    JournalEntry toggled = Value(HKEY_LOCAL_MACHINE, L"Software\\Test", L"Size");
    toggled.before = {true, REG_SZ, lv::StringValueData(L"32")};
    // Six entries give four items: the toggled value is left out and the second 19 is the same
    // item as the first. The remaining ones are ordered by page, 2, 8, 11 and 11, although the
    // journal starts with a theme colour.
    const lv::JournalItems items = lv::ItemsOfJournal(
        {Value(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"Window", L"Desktop Themes: Ocean.Theme"),
         Value(HKEY_LOCAL_MACHINE, kShellIcons, L"19"), toggled,
         Value(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"Menu", L"Desktop Themes: Forest.Theme"),
         Value(HKEY_LOCAL_MACHINE, kShellIcons, L"19"),
         Value(HKEY_CLASSES_ROOT, L"txtfile\\DefaultIcon", L"")},
        machine_, L"C:\\Lumivista");
    ASSERT_EQ(items.items.size(), 4u);
    EXPECT_EQ(items.items[0].page, 2);
    EXPECT_EQ(items.items[1].page, 8);
    // Within one page the journal's order stands: Window was entered before Menu and stays in
    // front of it.
    EXPECT_EQ(items.items[2].key, L"Colors\\Window");
    EXPECT_EQ(items.items[3].key, L"Colors\\Menu");
    EXPECT_TRUE(items.notCarried.empty());
    // The theme applied last.
    EXPECT_EQ(items.theme, L"Forest.Theme");
}

} // namespace
