// No harm, seen from outside: the real program on a machine whose shell is not in its
// factory state (icons placed by hand, the desktop's own tool-tip style, the Recycle Bin's
// resource string, colour depth 32, a custom shortcut arrow). Starts in which the user does
// nothing leave the registry, with its types, the files and the stand-in desktop exactly
// as they were; a change writes that change only; "Undo All Changes…" puts back every
// value and file the program changed, also after a program ended in the middle of a
// commit. Each test runs in a Wine prefix of its own, so that nothing another test does at
// the same time shows in its comparisons.
#include "IconButtonsDriver.h"
#include "SettingsProgram.h"

#include "SeedSandbox.h"
#include "support/FileSnapshot.h"
#include "support/RegistrySnapshot.h"
#include "base/FileSystem.h"
#include "catalogue/IconPage.h"
#include "editing/PageFlags.h"
#include "support/WineVersion.h"

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using lv::ctl::IconPageRole;
using lvtest::AcknowledgeAlert;
using lvtest::AnswerQuestion;
using lvtest::ChangeIcon;
using lvtest::ControlById;
using lvtest::DesktopItem;
using lvtest::Eventually;
using lvtest::FileSnapshot;
using lvtest::ListRowOf;
using lvtest::PressButton;
using lvtest::PressRow;
using lvtest::ProgramRun;
using lvtest::RegistryDifferences;
using lvtest::RegistrySnapshot;
using lvtest::SettingsProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr wchar_t kRecycleBin[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr wchar_t kUserRecycleBin[] =
    L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr wchar_t kShellIcons[] = L"software\\microsoft\\windows\\currentversion\\explorer\\Shell Icons";
constexpr wchar_t kJournal[] = L"Journal.txt";

// The places (key, or key and value name) in which two snapshots differ.
std::set<std::wstring> ChangedPlaces(const RegistrySnapshot& before, const RegistrySnapshot& after) {
    std::set<std::wstring> places;
    for (const std::wstring& line : RegistryDifferences(before, after)) {
        std::wstring place = line.substr(line.find(L": ") + 2);
        // "key, name: what" for values; the name is what tells them apart.
        const std::size_t what = place.find(L": ");
        places.insert(what == std::wstring::npos ? place : place.substr(0, what));
    }
    return places;
}

// What the stand-in desktop shows.
struct DesktopState {
    std::vector<DesktopItem> items;
    LONG_PTR style = 0;
    DWORD extendedStyle = 0;
    bool visible = false;
    COLORREF text = 0, background = 0;
};

DesktopState Desktop(const StandinShell& shell) {
    DesktopState state;
    state.items = shell.Items();
    state.style = lvtest::ListViewStyle(shell);
    state.extendedStyle = lvtest::ListViewExtendedStyle(shell);
    state.visible = IsWindowVisible(shell.ListView()) != 0;
    state.text = static_cast<COLORREF>(SendMessageW(shell.ListView(), LVM_GETTEXTCOLOR, 0, 0));
    state.background = static_cast<COLORREF>(SendMessageW(shell.ListView(), LVM_GETTEXTBKCOLOR, 0, 0));
    return state;
}

void ExpectSameDesktop(const DesktopState& before, const DesktopState& after) {
    ASSERT_EQ(after.items.size(), before.items.size());
    for (std::size_t i = 0; i < before.items.size(); ++i) {
        SCOPED_TRACE(std::string(before.items[i].label.begin(), before.items[i].label.end()));
        EXPECT_EQ(after.items[i].x, before.items[i].x);
        EXPECT_EQ(after.items[i].y, before.items[i].y);
    }
    EXPECT_EQ(after.style, before.style);
    EXPECT_EQ(after.extendedStyle, before.extendedStyle);
    EXPECT_EQ(after.visible, before.visible);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.background, before.background);
}

// Icons placed by hand, off any grid.
std::vector<DesktopItem> HandPlacedItems() {
    return {{L"My Computer", 37, 41}, {L"Recycle Bin", 413, 97}, {L"Notes", 211, 263}, {L"Games", 95, 333}};
}

class NoHarmTest : public SettingsProgramTest {
protected:
    void SetUp() override {
        SettingsProgramTest::SetUp();
        seeded_ = lvseed::Seed({});
        ASSERT_TRUE(seeded_.Ok());
        // A machine someone has used.
        lvtest::SetRegString(HKEY_CURRENT_USER, kMetricsKey, L"Shell Icon BPP", L"32");
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29", seeded_.icons + L"\\arrow.ico,0");
        HKEY bin = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kRecycleBin).c_str(), 0,
                                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &bin, nullptr),
                  ERROR_SUCCESS);
        const std::wstring resource = L"@%SystemRoot%\\system32\\shell32.dll,-8964";
        RegSetValueExW(bin, L"LocalizedString", 0, REG_EXPAND_SZ,
                       reinterpret_cast<const BYTE*>(resource.c_str()),
                       static_cast<DWORD>((resource.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(bin);
        lvtest::SetRegString(HKEY_CURRENT_USER, kUserRecycleBin, L"", L"Wastebasket");
        lvtest::DeleteRegValue(HKEY_CURRENT_USER, std::wstring(kExplorerKey) + L"\\advanced", L"showinfotip");
        InstallWithShellLibrary();
        // The icon folder (the program's folder at a first run) holds an icon library.
        ASSERT_TRUE(CopyFileW((lvtest::TestBinaryFolder() + L"\\picture_twenty_icons.dll").c_str(),
                              (folder_ / L"twenty.dll").c_str(), FALSE));
    }

    // The files a run may touch: Windows' own beside its folder and on the drive's root,
    // and the folders and favorites the seeding made.
    FileSnapshot Files() const {
        FileSnapshot files;
        lvtest::AddFiles(seeded_.windows, false, files);
        lvtest::AddFiles(seeded_.windows.substr(0, 2), false, files);
        lvtest::AddFiles(seeded_.customFolder, true, files);
        lvtest::AddFiles(seeded_.favorites, true, files);
        return files;
    }

    std::wstring Library() const { return folder_ / L"twenty.dll"; }
    // In the home directory the program chose at its first start.
    static std::wstring JournalPath() {
        std::wstring home = lvtest::GetRegString(HKEY_CURRENT_USER, kSection, L"HomeDir");
        if (!home.empty() && home.back() != L'\\')
            home += L'\\';
        return home + kJournal;
    }

    // The registry and the files as they were.
    void ExpectAsBefore(const RegistrySnapshot& registry, const FileSnapshot& files) const {
        const std::vector<std::wstring> differences =
            RegistryDifferences(registry, lvtest::MachineRegistry());
        EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
        EXPECT_EQ(lvtest::FileDifferences(files, Files()), "");
    }

    // The theme chosen on its page and "Apply" pressed (returns at once).
    static void ApplyTheme(HWND main, const wchar_t* name) {
        SelectPage(main, lv::kThemesPage);
        HWND themes = ControlById(main, ctl::ComboBox5);
        const LRESULT item =
            SendMessageW(themes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        ASSERT_GE(item, 0);
        ChooseAndCloseUp(main, ctl::ComboBox5, static_cast<int>(item));
        Press(main, ctl::spSkinButton31);
    }

    // A desktop the shell shows with tool tips of its own.
    static void UseShellsOwnStyle(const StandinShell& shell) {
        SendMessageW(shell.ListView(), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_INFOTIP);
    }

    lvseed::SeedReport seeded_;
};

TEST_F(NoHarmTest, StartsInWhichTheUserDoesNothingChangeNothing) {
    StandinShell shell(HandPlacedItems());
    ASSERT_TRUE(shell.Ready());
    UseShellsOwnStyle(shell);
    // Something else hid the desktop's icons.
    ShowWindow(shell.ListView(), SW_HIDE);
    struct Start {
        const char* name;
        const wchar_t* arguments;
        bool shown;
    };
    const Start starts[] = {
        {"a first start", L"", true},
        {"a second start", L"", true},
        {"a start at logon", L"/x /s", false},
        {"a third start on the tray's settings", L"/s", true},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        const RegistrySnapshot registry = lvtest::MachineRegistry();
        const FileSnapshot files = Files();
        const DesktopState desktop = Desktop(shell);
        if (start.shown) {
            ProgramRun run(Exe(), start.arguments);
            HWND main = StartShown(run);
            ASSERT_NE(main, nullptr);
            // The timer's rounds and the first paint's steps come and go meanwhile.
            lvtest::Pump(2500);
            CloseAndWait(run, main);
        } else {
            RunToEnd(start.arguments);
        }
        const std::vector<std::wstring> differences =
            RegistryDifferences(registry, lvtest::MachineRegistry());
        EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
        EXPECT_EQ(lvtest::FileDifferences(files, Files()), "");
        ExpectSameDesktop(desktop, Desktop(shell));
        EXPECT_FALSE(lv::PathExists(JournalPath())) << "a journal with nothing in it";
    }
}

TEST_F(NoHarmTest, ACommitWritesWhatTheUserChangedAndNothingElse) {
    StandinShell shell(HandPlacedItems());
    ASSERT_TRUE(shell.Ready());
    const std::wstring size = L"HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics,Shell Icon Size";
    const std::wstring cacheSize =
        L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\explorer,Max Cached Icons";
    const std::wstring cacheSizeNT =
        L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\explorer,Max Cached Icons";
    const std::wstring arrow =
        L"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Icons,29";
    struct Case {
        const char* name;
        std::function<void(ProgramRun&, HWND)> change;
        std::set<std::wstring> written; // lower case
        std::wstring arrowAfter;        // "Shell Icons" 29 afterwards; empty: as seeded
    };
    const std::wstring seededArrow = seeded_.icons + L"\\arrow.ico,0";
    const Case cases[] = {
        {"Use Large Icons",
         [](ProgramRun&, HWND main) {
             SelectPage(main, lv::kDesktopControlsPage);
             Click(main, ctl::CheckBox17);
         },
         {lvtest::LowerCase(size)},
         seededArrow},
        {"another Icon Cache Size",
         [](ProgramRun&, HWND main) {
             SelectPage(main, lv::kDesktopControlsPage);
             ChooseAndCloseUp(main, ctl::ComboBox3, 2);
         },
         // On the NT family both keys; the NT key's section is made for it.
         {lvtest::LowerCase(cacheSize), lvtest::LowerCase(cacheSizeNT.substr(0, cacheSizeNT.find(L','))),
          lvtest::LowerCase(cacheSizeNT)},
         seededArrow},
        {"the faster start on and off",
         [](ProgramRun&, HWND main) {
             SelectPage(main, lv::kInterfacePage);
             Click(main, ctl::CheckBox19);
             Click(main, ctl::CheckBox19);
         },
         {},
         seededArrow},
        {"the overlay off, then an arrow of the Miscellaneous page: the arrow wins",
         [this](ProgramRun& run, HWND main) {
             SelectPage(main, lv::kInterfacePage);
             Click(main, ctl::CheckBox7);
             SelectPage(main, lv::MiscellaneousPage);
             SendMessageW(ControlById(main, lv::ctl::IconListOfPage(lv::MiscellaneousPage)), LB_SETCURSEL, 6,
                          0);
             ChangeIcon(run, main, lv::MiscellaneousPage, L"twenty.dll", 3);
         },
         {lvtest::LowerCase(arrow)},
         Library() + L",3"},
        {"an arrow, then the overlay off: the overlay wins",
         [](ProgramRun& run, HWND main) {
             SelectPage(main, lv::MiscellaneousPage);
             SendMessageW(ControlById(main, lv::ctl::IconListOfPage(lv::MiscellaneousPage)), LB_SETCURSEL, 6,
                          0);
             ChangeIcon(run, main, lv::MiscellaneousPage, L"twenty.dll", 3);
             SelectPage(main, lv::kInterfacePage);
             Click(main, ctl::CheckBox7);
         },
         {lvtest::LowerCase(arrow)},
         Exe() + L",58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29", seededArrow);
        // "Display Shortcut Overlay" as it was chosen before.
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"ShortCut", L"1");
        const RegistrySnapshot before = lvtest::MachineRegistry();
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        c.change(run, main);
        CloseAnswering(run, main, true);
        std::set<std::wstring> written;
        for (const std::wstring& place : ChangedPlaces(before, lvtest::MachineRegistry()))
            written.insert(lvtest::LowerCase(place));
        EXPECT_EQ(written, c.written)
            << lvtest::DifferencesText(RegistryDifferences(before, lvtest::MachineRegistry()));
        EXPECT_EQ(lvtest::GetRegString(HKEY_LOCAL_MACHINE, kShellIcons, L"29"), c.arrowAfter);
        // Back as it was for the next case: the journal's own work.
        RunToEnd(L"/undoall /s");
        EXPECT_TRUE(RegistryDifferences(before, lvtest::MachineRegistry()).empty());
    }
}

TEST_F(NoHarmTest, UndoAllChangesPutsBackEveryValueTheSettingsAndIconPagesChanged) {
    StandinShell shell(HandPlacedItems());
    ASSERT_TRUE(shell.Ready());
    // Windows XP: the start-up screen and the browser logos are the registry's there.
    lvtest::ScopedWineVersion xp(L"lumivista.exe", L"winxp");
    const RegistrySnapshot before = lvtest::MachineRegistry();
    const FileSnapshot files = Files();
    {
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        // Every icon page whose changes wait for the commit.
        for (int page : {lv::DesktopIconsPage, lv::StartBarPage, lv::DrivesPage, lv::FoldersPage,
                         lv::MiscellaneousPage}) {
            SCOPED_TRACE(page);
            SelectPage(main, page);
            SendMessageW(ControlById(main, lv::ctl::IconListOfPage(page)), LB_SETCURSEL, 0, 0);
            ChangeIcon(run, main, page, L"twenty.dll", 2);
        }
        SelectPage(main, lv::CursorsPage);
        SendMessageW(ControlById(main, lv::ctl::IconListOfPage(lv::CursorsPage)), LB_SETCURSEL, 2, 0);
        PressButton(main, lv::CursorsPage, IconPageRole::Restore);
        SelectPage(main, lv::SystemIconsPage);
        HWND types = ControlById(main, lv::ctl::IconListOfPage(lv::SystemIconsPage));
        ASSERT_TRUE(Eventually([&] { return SendMessageW(types, LB_GETCOUNT, 0, 0) > 0; }));
        SendMessageW(types, LB_SETCURSEL, 0, 0);
        ChangeIcon(run, main, lv::SystemIconsPage, L"twenty.dll", 5);
        // The settings pages.
        SelectPage(main, lv::kDesktopControlsPage);
        Click(main, ctl::CheckBox16);
        Click(main, ctl::CheckBox17);
        ChooseAndCloseUp(main, ctl::ComboBox3, 2);
        SelectPage(main, lv::kStartupOptionsPage);
        ReplaceText(main, ctl::Edit8, L"");
        ReplaceText(main, ctl::Edit5, Library());
        SelectPage(main, lv::kInterfacePage);
        Click(main, ctl::CheckBox7);
        Click(main, ctl::CheckBox8);
        Click(main, ctl::CheckBox1);
        Click(main, ctl::CheckBox10);
        Type(main, ctl::Edit4, L" Basket");
        SelectPage(main, lv::kStartButtonPage);
        ReplaceText(main, ctl::Edit2, L"Go");
        CloseAnswering(run, main, true);
    }
    EXPECT_FALSE(RegistryDifferences(before, lvtest::MachineRegistry()).empty()) << "the run changed nothing";

    // A second run puts it all back through the "Options" menu.
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    // First what it would put back, kept as a registry file.
    PostMessageW(main, WM_COMMAND, ctl::cmdExportOriginalSettings, 0);
    HWND dialog = run.WaitWindow(L"#32770", 20000, true);
    ASSERT_NE(dialog, nullptr) << "the save dialog";
    EXPECT_EQ(lvtest::WindowText(dialog), L"Export Original Settings");
    HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    const std::wstring exported = folder_ / L"original";
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(exported.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Eventually([&] { return lv::PathExists(exported + L".reg"); }));
    const std::string bytes = lvtest::ReadTextFile(exported + L".reg");
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    EXPECT_EQ(text.find(L"Windows Registry Editor Version 5.00\r\n"), 0u);
    EXPECT_NE(text.find(L"\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"\r\n\"Shell Icon BPP\"=\"32\"\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"\"showinfotip\"=-"), std::wstring::npos) << "a value that was not there";

    PostMessageW(main, WM_COMMAND, ctl::cmdUndoAllChanges, 0);
    std::wstring question;
    ASSERT_TRUE(AnswerQuestion(run, true, &question));
    for (const wchar_t* group :
         {L"Desktop Controls: Use Large Icons", L"Desktop Controls: Display Icons using all possible colors",
          L"Interface: Display Shortcut Overlay", L"Interface: Recycle Bin desktop icon text",
          L"Start-Up Options: Explorer Logos"})
        EXPECT_NE(question.find(group), std::wstring::npos) << std::string(group, group + wcslen(group));
    std::wstring done;
    ASSERT_TRUE(AcknowledgeAlert(run, &done));
    EXPECT_EQ(done, L"Lumivista has put everything back as it was.");
    DWORD code = 1;
    EXPECT_TRUE(run.WaitExit(kStartTimeout, &code)) << "the program closes once everything is back";
    EXPECT_EQ(code, 0u);
    ExpectAsBefore(before, files);
}

TEST_F(NoHarmTest, UndoAllChangesPutsBackTheFilesOfFoldersFavoritesAndAThemeByteForByte) {
    StandinShell shell(HandPlacedItems());
    ASSERT_TRUE(shell.Ready());
    const RegistrySnapshot before = lvtest::MachineRegistry();
    const FileSnapshot files = Files();
    const std::wstring plain = seeded_.customFolder + L"\\Plain Folder\\";
    const std::wstring site = seeded_.favorites + L"\\Weather.url";
    {
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        // A folder of its own icon, and a favorite's.
        lvtest::ChangeFolderIcon(run, main, {seeded_.customFolder + L"\\", plain}, L"twenty.dll", 1);
        lvtest::ChangeFavoriteIcon(run, main, site, L"twenty.dll", 2);
        // A theme whose wallpaper is a JPEG picture (converted to "WALL.BMP").
        ApplyTheme(main, L"Forest.Theme");
        // The Apply pauses for the shell before it gives the window back.
        DWORD_PTR answer = 0;
        lvtest::Pump(500);
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
        CloseAndWait(run, main);
    }
    EXPECT_NE(lvtest::FileDifferences(files, Files()), "") << "the run changed no file";
    RunToEnd(L"/undoall /s");
    ExpectAsBefore(before, files);
}

TEST_F(NoHarmTest, AProgramEndedInTheMiddleOfACommitStillLetsTheNextStartPutEverythingBack) {
    StandinShell shell(HandPlacedItems());
    ASSERT_TRUE(shell.Ready());
    const RegistrySnapshot before = lvtest::MachineRegistry();
    const FileSnapshot files = Files();
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    const std::wstring journal = JournalPath();
    ApplyTheme(main, L"Forest.Theme");
    // Ended as soon as the journal holds a few entries: in the middle of the theme's writes.
    bool cut = false;
    for (int i = 0; i < 20000 && !cut; ++i) {
        const std::string lines = lvtest::ReadTextFile(journal);
        if (std::count(lines.begin(), lines.end(), '\n') >= 4) {
            TerminateProcess(OpenProcess(PROCESS_TERMINATE, FALSE, run.Pid()), 9);
            cut = true;
        }
        Sleep(1);
    }
    ASSERT_TRUE(cut) << "the journal never grew";
    ASSERT_TRUE(run.WaitExit(kStartTimeout));
    EXPECT_FALSE(RegistryDifferences(before, lvtest::MachineRegistry()).empty() &&
                 lvtest::FileDifferences(files, Files()).empty())
        << "ended before it changed anything";

    RunToEnd(L"/undoall /s");
    ExpectAsBefore(before, files);
}

} // namespace
