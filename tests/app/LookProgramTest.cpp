// Looks, seen from outside: a run of the real program changes something on every page, a
// look is saved ("Save Look…" or "/savelook"), "Undo All Changes…" puts the machine back,
// and opening the look ("Open Look…", or "/apply" on a machine that lacks the look's
// files) gives the registry values with their types and the files that run gave, with the
// look's own copies of the files it carries in the place of the originals. A look made on
// Windows XP applied on Windows 10 names what 10 cannot take; a damaged or hostile look
// changes nothing and says why. Each test runs in a Wine prefix of its own.
#include "FormatBuilders.h"
#include "IconButtonsDriver.h"
#include "SettingsProgram.h"

#include "SeedSandbox.h"
#include "base/FileSystem.h"
#include "base/RegistryValue.h"
#include "catalogue/IconPage.h"
#include "controls/picture/PictureDialog.h"
#include "editing/PageFlags.h"
#include "formats/LookFile.h"
#include "themes/ThemePage.h"
#include "support/ChildProcess.h"
#include "support/FileSnapshot.h"
#include "support/RegistrySnapshot.h"
#include "support/WineVersion.h"
#include "support/ZipBuilder.h"

#include <commctrl.h>
#include <dlgs.h>

#include <map>
#include <set>

namespace {

using lv::ctl::IconPageRole;
using lvtest::AcknowledgeAlert;
using lvtest::AnswerQuestion;
using lvtest::ChangeIcon;
using lvtest::ControlById;
using lvtest::Eventually;
using lvtest::FileSnapshot;
using lvtest::ListRowOf;
using lvtest::PressRow;
using lvtest::ProgramRun;
using lvtest::RegistryDifferences;
using lvtest::RegistrySnapshot;
using lvtest::StandinShell;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr DWORD kCommandTimeout = 240000;

std::wstring Narrow(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Every case of needle in text (without regard to case) replaced by replacement.
template <typename String>
String ReplacedCaseless(String text, const String& needle, const String& replacement) {
    if (needle.empty())
        return text;
    auto lower = [](String s) {
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<typename String::value_type>(c - 'A' + 'a');
        return s;
    };
    const String lowNeedle = lower(needle);
    for (std::size_t at = 0;;) {
        const String low = lower(text);
        at = low.find(lowNeedle, at);
        if (at == String::npos)
            return text;
        text.replace(at, needle.size(), replacement);
        at += replacement.size();
    }
}

// What the look carries: each original file (found among folders by its bytes) and the
// place of its copy on the machine the look is opened on.
using Carried = std::map<std::wstring, std::wstring>;

Carried CarriedFiles(const std::wstring& lookFile, const std::vector<std::wstring>& folders,
                     const std::wstring& lookFolder) {
    const std::string archive = lvtest::ReadTextFile(lookFile);
    const lv::formats::LookReading look = lv::formats::ReadLookFile(
        lv::formats::Bytes(reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()));
    EXPECT_TRUE(look.Ok()) << look.failure;
    FileSnapshot candidates;
    for (const std::wstring& folder : folders)
        lvtest::AddFiles(folder, false, candidates);
    Carried carried;
    for (const lv::formats::LookFileEntry& file : look.files)
        for (const auto& [path, state] : candidates)
            if (!(state.attributes & FILE_ATTRIBUTE_DIRECTORY) && state.bytes == file.bytes)
                carried[path] = lookFolder + L"\\" + Narrow(file.name);
    EXPECT_EQ(look.files.empty(), carried.empty());
    return carried;
}

// The run's registry as the look gives it: every string naming a carried file names its copy.
RegistrySnapshot WithCopies(RegistrySnapshot snapshot, const Carried& carried) {
    for (auto& [place, value] : snapshot.values) {
        if (!lv::IsStringType(value.type))
            continue;
        std::wstring text = lv::TextOfValueData(value.data);
        const std::wstring original = text;
        for (const auto& [from, to] : carried)
            text = ReplacedCaseless(text, from, to);
        if (text != original)
            value.data = lv::StringValueData(text);
    }
    return snapshot;
}

// The run's files as the look gives them: the files beside the objects name the copies, and
// a carried file the run made itself (the converted wallpaper) is only in the look's folder.
FileSnapshot WithCopies(FileSnapshot files, const Carried& carried, const FileSnapshot& before) {
    for (const auto& [from, to] : carried)
        if (!before.count(lvtest::LowerCase(from)))
            files.erase(lvtest::LowerCase(from));
    for (auto& [path, state] : files)
        for (const auto& [from, to] : carried)
            state.bytes = ReplacedCaseless(state.bytes, std::string(from.begin(), from.end()),
                                           std::string(to.begin(), to.end()));
    return files;
}

void ExpectCopiesInLookFolder(const Carried& carried, const std::map<std::wstring, std::string>& originals) {
    for (const auto& [from, to] : carried) {
        SCOPED_TRACE(std::string(to.begin(), to.end()));
        EXPECT_EQ(lvtest::ReadTextFile(to), originals.at(from));
    }
}

std::map<std::wstring, std::string> BytesOf(const Carried& carried) {
    std::map<std::wstring, std::string> bytes;
    for (const auto& [from, to] : carried)
        bytes[from] = lvtest::ReadTextFile(from);
    return bytes;
}

// The system's file dialog, answered with the path typed as the file name.
void AnswerFileDialog(ProgramRun& run, const std::wstring& title, const std::wstring& path) {
    HWND dialog = run.WaitWindow(L"#32770", 20000, true);
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    EXPECT_EQ(lvtest::WindowText(dialog), title);
    HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// "Change Icon" on a page whose picture dialog has a title of its own, the file chosen.
void ChangeToFile(ProgramRun& run, HWND main, int page, const std::wstring& fileName,
                  const std::wstring& title) {
    PostMessageW(ControlById(main, lv::ctl::IconPageControl(page, IconPageRole::Change)), BM_CLICK, 0, 0);
    HWND dialog = run.WaitWindow(lv::TOpenPictureDialog::kClassName, 60000, true);
    ASSERT_NE(dialog, nullptr) << "no picture dialog";
    EXPECT_EQ(lvtest::WindowText(dialog), title);
    HWND files = GetDlgItem(dialog, lv::TOpenPictureDialog::kFileListId);
    const LRESULT row = SendMessageW(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(fileName.c_str()));
    ASSERT_GE(row, 0) << "the dialog opens in the icon folder, which holds the file";
    SendMessageW(files, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(lv::TOpenPictureDialog::kFileListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(files));
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    for (int i = 0; i < 400 && IsWindow(dialog) && IsWindowVisible(dialog); ++i)
        lvtest::Pump(25);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
}

std::vector<lvtest::DesktopItem> DesktopItems() {
    return {{L"My Computer", 37, 41}, {L"Recycle Bin", 413, 97}, {L"Notes", 211, 263}};
}

class LookTest : public lvtest::SettingsProgramTest {
protected:
    void SetUp() override {
        SettingsProgramTest::SetUp();
        seeded_ = lvseed::Seed({});
        ASSERT_TRUE(seeded_.Ok());
        InstallWithShellLibrary();
        // The icon folder (the program's folder at a first run) holds the files the user
        // picks: an icon library, a cursor, an animation and a logo.
        ASSERT_TRUE(CopyFileW((lvtest::TestBinaryFolder() + L"\\picture_twenty_icons.dll").c_str(),
                              (folder_ / L"twenty.dll").c_str(), FALSE));
        const lvtest::TestImage image = lvtest::MakeSolidIconImage(32, 32, 0x3366CC);
        WriteBytes(folder_ / L"pointer.cur", lvtest::MakeIconFile(2, {image}, 3, 3));
        WriteBytes(folder_ / L"spin.ani",
                   lvtest::MakeAniFile(
                       {lvtest::MakeIconFile(2, {image}, 1, 1),
                        lvtest::MakeIconFile(2, {lvtest::MakeSolidIconImage(32, 32, 0xCC6633)}, 1, 1)}));
        WriteBytes(folder_ / L"brand.bmp", lvtest::MakeBmpFile(38, 380, 24, 7));
        WriteBytes(folder_ / L"logon.bmp", lvtest::MakeBmpFile(160, 120, 8, 9));
    }

    // The program's own record of the run's choices gone, as on a machine where they were
    // never made ("Undo All Changes…" leaves the program's own settings as they are).
    static void ForgetChoicesOfTheRun() {
        for (const wchar_t* name :
             {L"AniIconName1", L"DesktopIconIndex1", L"NumofAnis", L"SmallIcons", L"StartCaption"})
            lvtest::DeleteRegValue(HKEY_CURRENT_USER, kSection, name);
    }

    static void Select(HWND main, int page, int row) {
        SelectPage(main, page);
        SendMessageW(ControlById(main, lv::ctl::IconListOfPage(page)), LB_SETCURSEL, static_cast<WPARAM>(row),
                     0);
    }

    static void WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(
            lv::ReplaceWholeFile(path, std::string(bytes.begin(), bytes.end()), FILE_ATTRIBUTE_NORMAL));
    }

    FileSnapshot Files() const {
        FileSnapshot files;
        lvtest::AddFiles(seeded_.windows, false, files);
        lvtest::AddFiles(seeded_.windows.substr(0, 2), false, files);
        lvtest::AddFiles(seeded_.customFolder, true, files);
        lvtest::AddFiles(seeded_.favorites, true, files);
        return files;
    }

    // Where the files that a look carries may come from.
    std::vector<std::wstring> SourceFolders() const {
        return {folder_.Path(), seeded_.windows, seeded_.icons, seeded_.themes};
    }

    std::wstring LookPath() const { return folder_ / L"Evening.lvlook"; }
    std::wstring LookFolder() const { return folder_ / L"Evening"; }

    // Something changed on every page, as a user changes it; the window closes saving.
    // The stand-in shell (with its desktop items) must run meanwhile.
    void ChangeEveryPage() {
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        // A theme first (its cursors and icons then give way to the pages' own).
        SelectPage(main, lv::kThemesPage);
        HWND themes = ControlById(main, ctl::ComboBox5);
        const LRESULT forest = SendMessageW(themes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(L"Forest.Theme"));
        ASSERT_GE(forest, 0);
        ChooseAndCloseUp(main, ctl::ComboBox5, static_cast<int>(forest));
        Press(main, ctl::spSkinButton31);
        // "Apply" pauses for the shell, handling messages, before it is done: the item
        // buttons wait until then.
        lvtest::Pump(lv::kApplyPauseMs + 3000);
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
        for (int page : {lv::DesktopIconsPage, lv::StartBarPage, lv::DrivesPage, lv::FoldersPage,
                         lv::MiscellaneousPage}) {
            SCOPED_TRACE(page);
            Select(main, page, 0);
            ChangeIcon(run, main, page, L"twenty.dll", 2);
        }
        Select(main, lv::CursorsPage, 2);
        ChangeToFile(run, main, lv::CursorsPage, L"pointer.cur", L"Select a Cursor");
        SelectPage(main, lv::DesktopAnimationPage);
        HWND items = ControlById(main, lv::ctl::IconListOfPage(lv::DesktopAnimationPage));
        ASSERT_TRUE(Eventually([&] { return SendMessageW(items, LB_GETCOUNT, 0, 0) > 0; }));
        Select(main, lv::DesktopAnimationPage, 0);
        ChangeToFile(run, main, lv::DesktopAnimationPage, L"spin.ani", L"Select an Animation");
        SelectPage(main, lv::SystemIconsPage);
        HWND types = ControlById(main, lv::ctl::IconListOfPage(lv::SystemIconsPage));
        ASSERT_TRUE(Eventually([&] { return SendMessageW(types, LB_GETCOUNT, 0, 0) > 0; }));
        Select(main, lv::SystemIconsPage, 0);
        ChangeIcon(run, main, lv::SystemIconsPage, L"twenty.dll", 5);
        // A folder's icon and a favorite's.
        lvtest::ChangeFolderIcon(run, main,
                                 {seeded_.customFolder + L"\\", seeded_.customFolder + L"\\Plain Folder\\"},
                                 L"twenty.dll", 1);
        lvtest::ChangeFavoriteIcon(run, main, seeded_.favorites + L"\\Weather.url", L"twenty.dll", 2);
        // The settings pages.
        SelectPage(main, lv::kDesktopControlsPage);
        Click(main, ctl::CheckBox16);
        Click(main, ctl::CheckBox17);
        ChooseAndCloseUp(main, ctl::ComboBox3, 2);
        Click(main, ctl::CheckBox13);
        SelectPage(main, lv::kStartupOptionsPage);
        ReplaceText(main, ctl::Edit8, folder_ / L"logon.bmp");
        ReplaceText(main, ctl::Edit5, folder_ / L"brand.bmp");
        SelectPage(main, lv::kInterfacePage);
        Click(main, ctl::CheckBox7);
        Click(main, ctl::CheckBox8);
        Click(main, ctl::CheckBox1);
        Type(main, ctl::Edit4, L" Basket");
        SelectPage(main, lv::kStartButtonPage);
        ReplaceText(main, ctl::Edit2, L"Go");
        CloseAnswering(run, main, true);
    }

    // The program's own record of what a run chose on its pages, which the registry
    // comparison leaves out.
    static void ExpectChoicesOfTheRun(const std::wstring& lookFolder) {
        EXPECT_EQ(lvtest::LowerCase(Stored(L"AniIconName1")), lvtest::LowerCase(lookFolder + L"\\spin.ani"));
        EXPECT_EQ(Stored(L"DesktopIconIndex1"), L"0");
        EXPECT_EQ(Stored(L"SmallIcons"), L"1");
        EXPECT_EQ(Stored(L"StartCaption"), L"Go");
    }

    lvseed::SeedReport seeded_;
};

TEST_F(LookTest, OpeningASavedLookGivesWhatTheRunThatMadeItGave) {
    lvtest::ScopedWineVersion xp(L"lumivista.exe", L"winxp");
    StandinShell shell(DesktopItems());
    ASSERT_TRUE(shell.Ready());
    const RegistrySnapshot before = lvtest::MachineRegistry();
    const FileSnapshot filesBefore = Files();
    ASSERT_NO_FATAL_FAILURE(ChangeEveryPage());
    const RegistrySnapshot made = lvtest::MachineRegistry();
    const FileSnapshot filesMade = Files();
    ASSERT_FALSE(RegistryDifferences(before, made).empty());

    {
        SCOPED_TRACE("Save Look");
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_COMMAND, ctl::cmdSaveLook, 0);
        ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(run, L"Save Look", LookPath()));
        std::wstring saved;
        ASSERT_TRUE(AcknowledgeAlert(run, &saved));
        EXPECT_NE(saved.find(L"Lumivista saved the look \"Evening\""), std::wstring::npos)
            << lvtest::LowerCase(saved);
        CloseAndWait(run, main);
    }
    ASSERT_TRUE(lv::IsFile(LookPath()));
    const Carried carried = CarriedFiles(LookPath(), SourceFolders(), LookFolder());
    const auto originals = BytesOf(carried);
    // The icon library, the cursor, the animation, the logo, the theme's cursors and its
    // wallpaper as the desktop shows it.
    for (const std::wstring& file :
         {folder_ / L"twenty.dll", folder_ / L"pointer.cur", folder_ / L"spin.ani", folder_ / L"brand.bmp",
          folder_ / L"logon.bmp", seeded_.windows + L"\\WALL.BMP"})
        EXPECT_TRUE(carried.count(lvtest::LowerCase(file))) << std::string(file.begin(), file.end());

    RunToEnd(L"/undoall /s");
    ASSERT_TRUE(RegistryDifferences(before, lvtest::MachineRegistry()).empty());
    ASSERT_EQ(lvtest::FileDifferences(filesBefore, Files()), "");
    ForgetChoicesOfTheRun();

    {
        SCOPED_TRACE("Open Look");
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        PostMessageW(main, WM_COMMAND, ctl::cmdOpenLook, 0);
        ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(run, L"Open Look", LookPath()));
        std::wstring question;
        ASSERT_TRUE(AnswerQuestion(run, true, &question, 240000));
        EXPECT_NE(question.find(L"will make these changes"), std::wstring::npos)
            << lvtest::LowerCase(question);
        EXPECT_NE(question.find(L"Desktop Icons: Recycle Bin Full: "), std::wstring::npos)
            << lvtest::LowerCase(question);
        EXPECT_EQ(question.find(L"cannot take"), std::wstring::npos) << lvtest::LowerCase(question);
        std::wstring done;
        ASSERT_TRUE(AcknowledgeAlert(run, &done));
        EXPECT_EQ(done.find(L"Lumivista applied the look \"Evening\""), 0u) << lvtest::LowerCase(done);
        EXPECT_EQ(done.find(L"not written"), std::wstring::npos) << lvtest::LowerCase(done);
        CloseAndWait(run, main);
    }
    const std::vector<std::wstring> differences =
        RegistryDifferences(WithCopies(made, carried), lvtest::MachineRegistry());
    EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
    EXPECT_EQ(lvtest::FileDifferences(WithCopies(filesMade, carried, filesBefore), Files()), "");
    ExpectCopiesInLookFolder(carried, originals);
    ExpectChoicesOfTheRun(LookFolder());

    // And back again, the look's folder with it.
    RunToEnd(L"/undoall /s");
    EXPECT_TRUE(RegistryDifferences(before, lvtest::MachineRegistry()).empty());
    EXPECT_EQ(lvtest::FileDifferences(filesBefore, Files()), "");
    EXPECT_FALSE(lv::PathExists(LookFolder()));
}

TEST_F(LookTest, ApplyOnTheCommandLineGivesTheSameOnAMachineWithoutTheLooksFiles) {
    lvtest::ScopedWineVersion xp(L"lumivista.exe", L"winxp");
    StandinShell shell(DesktopItems());
    ASSERT_TRUE(shell.Ready());
    const RegistrySnapshot before = lvtest::MachineRegistry();
    const FileSnapshot filesBefore = Files();
    ASSERT_NO_FATAL_FAILURE(ChangeEveryPage());
    const RegistrySnapshot made = lvtest::MachineRegistry();
    const FileSnapshot filesMade = Files();
    const lvtest::ChildResult saved =
        lvtest::RunChild(L"\"" + Exe() + L"\" /savelook \"" + LookPath() + L"\"", kCommandTimeout);
    ASSERT_TRUE(saved.started);
    EXPECT_EQ(saved.exitCode, 0u) << saved.output;
    EXPECT_NE(saved.output.find("Lumivista saved the look \"Evening\""), std::string::npos) << saved.output;
    EXPECT_NE(saved.output.find("Saved: Desktop Animation: My Computer"), std::string::npos) << saved.output;
    const Carried carried = CarriedFiles(LookPath(), SourceFolders(), LookFolder());
    const auto originals = BytesOf(carried);

    // A machine that has none of the files the look carries, and where the program keeps
    // nothing of its own.
    RunToEnd(L"/undoall /s");
    ASSERT_TRUE(RegistryDifferences(before, lvtest::MachineRegistry()).empty());
    for (const auto& [from, to] : carried)
        DeleteFileW(from.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, kStore);
    lvtest::RemoveTree(AppDataFolder() + L"\\Oakhollow");

    const lvtest::ChildResult applied =
        lvtest::RunChild(L"\"" + Exe() + L"\" /apply \"" + LookPath() + L"\"", kCommandTimeout);
    ASSERT_TRUE(applied.started);
    EXPECT_EQ(applied.exitCode, 0u) << applied.output;
    EXPECT_NE(applied.output.find("Changed: Desktop Animation: My Computer: (none) \xE2\x86\x92 "),
              std::string::npos)
        << applied.output;
    EXPECT_NE(applied.output.find("Lumivista applied the look \"Evening\""), std::string::npos)
        << applied.output;
    EXPECT_FALSE(IsWindowVisible(FindWindowW(L"TMainForm", nullptr))) << "no window";
    const std::vector<std::wstring> differences =
        RegistryDifferences(WithCopies(made, carried), lvtest::MachineRegistry());
    EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
    // The files a run may touch, as the look gives them (its sources are gone: the Windows
    // folder no longer holds the logo the run's user had placed there).
    FileSnapshot expected = WithCopies(filesMade, carried, filesBefore);
    for (const auto& [from, to] : carried)
        expected.erase(lvtest::LowerCase(from));
    EXPECT_EQ(lvtest::FileDifferences(expected, Files()), "");
    ExpectCopiesInLookFolder(carried, originals);
    ExpectChoicesOfTheRun(LookFolder());
}

TEST_F(LookTest, ALookMadeOnWindowsXpAppliedOnWindows10TakesWhat10CanAndNamesTheRest) {
    const RegistrySnapshot before = lvtest::MachineRegistry();
    std::wstring logon;
    {
        lvtest::ScopedWineVersion xp(L"lumivista.exe", L"winxp");
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        Select(main, lv::DesktopIconsPage, 0);
        ChangeIcon(run, main, lv::DesktopIconsPage, L"twenty.dll", 2);
        SelectPage(main, lv::kStartupOptionsPage);
        ReplaceText(main, ctl::Edit8, folder_ / L"logon.bmp");
        ReplaceText(main, ctl::Edit5, folder_ / L"brand.bmp");
        SelectPage(main, lv::kStartButtonPage);
        ReplaceText(main, ctl::Edit2, L"Go");
        CloseAnswering(run, main, true);
        const lvtest::ChildResult saved =
            lvtest::RunChild(L"\"" + Exe() + L"\" /savelook \"" + LookPath() + L"\"", kCommandTimeout);
        ASSERT_EQ(saved.exitCode, 0u) << saved.output;
        RunToEnd(L"/undoall /s");
        ASSERT_TRUE(RegistryDifferences(before, lvtest::MachineRegistry()).empty());
        ForgetChoicesOfTheRun();
    }
    lvtest::ScopedWineVersion ten(L"lumivista.exe", L"win10");
    const lvtest::ChildResult applied =
        lvtest::RunChild(L"\"" + Exe() + L"\" /apply \"" + LookPath() + L"\"", kCommandTimeout);
    EXPECT_EQ(applied.exitCode, 3u) << applied.output;
    for (const char* line : {"Changed: Desktop Icons: Recycle Bin Full: ",
                             "Not taken: Start-Up Options: Start up (Windows 10, 11: Vista: says the screens "
                             "are for older systems",
                             "Not taken: Start-Up Options: Internet Explorer Logo (Windows 10, 11: disabled: "
                             "the browser no longer "
                             "shows them)",
                             "Not taken: Start Button: Text to Appear on Start Button (Windows 10, 11: the "
                             "page says so; its options "
                             "are disabled)"})
        EXPECT_NE(applied.output.find(line), std::string::npos) << line << "\n" << applied.output;
    // What 10 took, and nothing of what it did not.
    const std::wstring bin = L"CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon";
    EXPECT_EQ(lvtest::LowerCase(lvtest::GetRegString(HKEY_CLASSES_ROOT, bin, L"Full")),
              lvtest::LowerCase(LookFolder() + L"\\twenty.dll,2"));
    std::set<std::wstring> changedKeys;
    for (const std::wstring& line : RegistryDifferences(before, lvtest::MachineRegistry()))
        changedKeys.insert(lvtest::LowerCase(line));
    for (const std::wstring& line : changedKeys) {
        EXPECT_EQ(line.find(L"hkey_users"), std::wstring::npos) << std::string(line.begin(), line.end());
        EXPECT_EQ(line.find(L"brandbitmap"), std::wstring::npos) << std::string(line.begin(), line.end());
    }
    EXPECT_EQ(Stored(L"StartCaption"), L"Start") << "the Start button's caption stays the program's default";
}

struct HostileLook {
    const char* what;
    std::string bytes;
    const char* because;
};

std::vector<HostileLook> HostileLooks() {
    const std::string manifest = lvtest::LookManifest({"name\tEvil", "icon\t1\t4\t%Look%\\evil.ico,0"});
    const std::string good = lv::formats::WriteLookFile(manifest, {{"evil.ico", std::string(700, 'i')}});
    lvtest::ZipEntry badCrc("files/evil.ico", std::string(700, 'i'));
    badCrc.claimedCrc = 7;
    return {
        {"not a look", "Lumivista look\t1\r\n", "not a ZIP archive"},
        {"a look cut short", good.substr(0, good.size() / 2), "not a ZIP archive"},
        {"a file that does not unpack as its directory says",
         lvtest::BuildZip({{"look.txt", manifest}, badCrc}), "checksum does not match"},
        {"an entry that would land outside the look's folder",
         lvtest::BuildZip({{"look.txt", manifest}, {"files/evil.ico", "x"}, {"../../WINDOWS/evil.dll", "x"}}),
         "would be unpacked outside the look's folder"},
        {"a value naming a file outside the look's folder",
         lvtest::BuildZip({{"look.txt", lvtest::LookManifest({"icon\t1\t4\t%Look%\\..\\..\\evil.ico,0"})}}),
         "not a plain file name"},
    };
}

TEST_F(LookTest, ADamagedOrHostileLookChangesNothingAndSaysWhy) {
    const RegistrySnapshot before = lvtest::MachineRegistry();
    const FileSnapshot filesBefore = Files();
    // The program's own settings too: a file that is no look starts nothing.
    auto store = [] { return lvtest::TakeRegistrySnapshot({{HKEY_CURRENT_USER, kStore}}, {}); };
    const RegistrySnapshot storeBefore = store();
    for (const HostileLook& look : HostileLooks()) {
        SCOPED_TRACE(look.what);
        const std::wstring path = folder_ / L"hostile.lvlook";
        ASSERT_TRUE(lv::ReplaceWholeFile(path, look.bytes, FILE_ATTRIBUTE_NORMAL));
        FileSnapshot programFolder;
        lvtest::AddFiles(folder_.Path(), true, programFolder);
        const lvtest::ChildResult applied =
            lvtest::RunChild(L"\"" + Exe() + L"\" /apply \"" + path + L"\"", kCommandTimeout);
        EXPECT_EQ(applied.exitCode, 2u) << applied.output;
        EXPECT_NE(applied.output.find("as a look, and changed nothing"), std::string::npos) << applied.output;
        EXPECT_NE(applied.output.find(look.because), std::string::npos) << applied.output;
        const std::vector<std::wstring> differences = RegistryDifferences(before, lvtest::MachineRegistry());
        EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
        EXPECT_EQ(lvtest::FileDifferences(filesBefore, Files()), "");
        FileSnapshot now;
        lvtest::AddFiles(folder_.Path(), true, now);
        EXPECT_EQ(lvtest::FileDifferences(programFolder, now), "") << "nothing unpacked";
        EXPECT_TRUE(RegistryDifferences(storeBefore, store()).empty())
            << lvtest::DifferencesText(RegistryDifferences(storeBefore, store()));
    }
    // "Open Look…" says the same and changes nothing.
    ProgramRun run(Exe(), L"");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_COMMAND, ctl::cmdOpenLook, 0);
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(run, L"Open Look", folder_ / L"hostile.lvlook"));
    std::wstring refused;
    ASSERT_TRUE(AcknowledgeAlert(run, &refused));
    EXPECT_NE(refused.find(L"as a look, and changed nothing"), std::wstring::npos)
        << lvtest::LowerCase(refused);
    EXPECT_NE(refused.find(L"not a plain file name"), std::wstring::npos) << lvtest::LowerCase(refused);
    CloseAndWait(run, main);
    const std::vector<std::wstring> differences = RegistryDifferences(before, lvtest::MachineRegistry());
    EXPECT_TRUE(differences.empty()) << lvtest::DifferencesText(differences);
    EXPECT_EQ(lvtest::FileDifferences(filesBefore, Files()), "");
}

} // namespace
