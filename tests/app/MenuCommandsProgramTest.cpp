// The main menu's commands of the real program, driven from another process as a user
// would: "Load Skin" through the file dialog and "Restore Default Skin" (with the look at
// the next start), "Help Topics", the web site, the about box, "Rebuild Icon Cache"
// answered No, and the animation speed handed to the companion library. Screenshots of
// each skin go to the build's screenshots folder.
#include "ProgramFixture.h"

#include "controls/AboutForm.h"
#include "controls/AskUserDialog.h"
#include "controls/Bitmaps.h"
#include "controls/SkinLoading.h"
#include "support/WineVersion.h"

#include <commctrl.h>
#include <dlgs.h>

namespace {

using lvtest::ClientPixel;
using lvtest::GetRegString;
using lvtest::ProgramRun;
using lvtest::ProgramTest;
using namespace lvtest::program;

// The companion calls of a log without those of the one-second timer.
std::string WithoutTimerCalls(const std::string& log) {
    std::string out;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        const std::string line = log.substr(at, end - at);
        if (line != "GetIconTextColor\n")
            out += line;
        at = end;
    }
    return out;
}

// The tile's pixel at (x, y) of a skin's background: the built-in one for an empty path.
COLORREF TilePixel(const std::wstring& skinFile, int x, int y) {
    lv::TSkin skin;
    skin.RestoreBuiltIn();
    if (!skinFile.empty()) {
        EXPECT_TRUE(lv::LoadSkinFile(skin, skinFile));
    }
    return lv::BitmapPixel(skin.Background(), x, y);
}

class MenuCommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Install();
        lvtest::InstallSkinsAndHelp(folder_.Path());
    }
    std::wstring Skin(const wchar_t* name) const { return folder_ / (std::wstring(L"Skins\\") + name); }
    static void Command(HWND main, int id) { PostMessageW(main, WM_COMMAND, id, 0); }

    // "Load Skin", and the file typed into the dialog as a user would.
    void LoadSkinThroughTheDialog(ProgramRun& run, HWND main, const std::wstring& file) {
        Command(main, lv::ctl::cmdLoadSkin);
        HWND dialog = run.WaitWindow(L"#32770", 20000, true);
        ASSERT_NE(dialog, nullptr) << "the skin file dialog";
        EXPECT_EQ(lvtest::WindowText(dialog), L"Select an Interface Skin");
        // The file name box: a combo box in the explorer-style dialog, an edit otherwise.
        HWND name = GetDlgItem(dialog, cmb13);
        if (!name)
            name = GetDlgItem(dialog, edt1);
        ASSERT_NE(name, nullptr);
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        const DWORD start = GetTickCount();
        while (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - start < 10000)
            lvtest::Pump(50);
        EXPECT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog));
        lvtest::Pump(500);
    }
};

TEST_F(MenuCommandsTest, LoadSkinChangesTheLookNowAndAtTheNextStartAndRestoreDefaultSkinUndoesIt) {
    const COLORREF builtIn = TilePixel(L"", 5, 5);
    const COLORREF harbor = TilePixel(Skin(L"Harbor.SKN"), 5, 5);
    const COLORREF meadow = TilePixel(Skin(L"Meadow.SKN"), 5, 5);
    ASSERT_NE(harbor, meadow);
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        lvtest::Pump(300);
        EXPECT_EQ(ClientPixel(main, 5, 5), builtIn);
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\skin-built-in.bmp"));

        LoadSkinThroughTheDialog(run, main, Skin(L"Harbor.SKN"));
        EXPECT_EQ(ClientPixel(main, 5, 5), harbor);
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\skin-harbor.bmp"));

        LoadSkinThroughTheDialog(run, main, Skin(L"Meadow.SKN"));
        EXPECT_EQ(ClientPixel(main, 5, 5), meadow);
        EXPECT_TRUE(lvtest::SaveWindowPicture(main, lvtest::ScreenshotFolder() + L"\\skin-meadow.bmp"));
        // The dialog's background file was deleted once read.
        EXPECT_EQ(
            GetFileAttributesW((AppDataFolder() + L"\\Oakhollow\\Glyphsmith\\Temp\\00000001.bmp").c_str()),
            INVALID_FILE_ATTRIBUTES);
        CloseAndWait(run, main);
    }
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"interfaceskin"), Skin(L"Meadow.SKN"));

    {
        // A run-then-exit start shows the loading window, in the stored skin. (Its start
        // is given a slow companion library: on its own the window is gone in a few
        // milliseconds.)
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"RunSilent", L"0");
        folder_.WriteFile(L"companion-linger.txt", "1500");
        ProgramRun run(Exe(), L"/x");
        HWND loading = run.WaitWindow(L"Tloadingform", kStartTimeout, true);
        ASSERT_NE(loading, nullptr);
        // Painted just after it shows; it goes once the settings are loaded.
        COLORREF seen = CLR_INVALID;
        const DWORD start = GetTickCount();
        while (seen != meadow && IsWindowVisible(loading) && GetTickCount() - start < 10000) {
            seen = ClientPixel(loading, 5, 5);
            lvtest::Pump(10);
        }
        EXPECT_EQ(seen, meadow);
        EXPECT_TRUE(run.WaitExit(kStartTimeout));
        DeleteFileW((folder_ / L"companion-linger.txt").c_str());
    }
    {
        // The next start shows the main window at once, in the stored skin.
        ProgramRun run(Exe(), L"");
        HWND main = StartShown(run);
        ASSERT_NE(main, nullptr);
        lvtest::Pump(300);
        EXPECT_EQ(ClientPixel(main, 5, 5), meadow);

        Command(main, lv::ctl::cmdRestoreDefaultSkin);
        lvtest::Pump(500);
        EXPECT_EQ(ClientPixel(main, 5, 5), builtIn);
        CloseAndWait(run, main);
    }
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"interfaceskin"), L"");
}

TEST_F(MenuCommandsTest, HelpTopicsOpensTheHelpWindow) {
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    SelectPage(main, 15);
    lvtest::PressKeys(main, {VK_F1});
    HWND help = nullptr;
    const DWORD start = GetTickCount();
    while (!help && GetTickCount() - start < 20000) {
        help = run.FindWindowOfClass(L"HH Parent", true);
        lvtest::Pump(50);
    }
    ASSERT_NE(help, nullptr) << "the help file beside the program holds the page's context";
    EXPECT_EQ(lvtest::WindowText(help), L"Lumivista Help");
    CloseAndWait(run, main);
}

TEST_F(MenuCommandsTest, WebSiteCommandHandsTheAddressOfTheSettingToTheBrowser) {
    // The browser is the stand-in editor under another name: it records what it was given.
    const std::wstring browser = folder_ / L"browser.exe";
    ASSERT_TRUE(CopyFileW(lvtest::BesideTestExe(L"standin_editor.exe").c_str(), browser.c_str(), FALSE));
    const std::wstring record = folder_ / L"editor-started.txt";
    constexpr wchar_t kHttpCommand[] = L"Software\\Classes\\http\\shell\\open\\command";
    lvtest::SavedRegValue saved(HKEY_LOCAL_MACHINE, kHttpCommand, L"");
    lvtest::SetRegString(HKEY_LOCAL_MACHINE, kHttpCommand, L"", L"\"" + browser + L"\" \"%1\"");
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"WebSite", L"http://oakhollow.test/lumivista");

    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    Command(main, lv::ctl::cmdVisitWebSite);
    const DWORD start = GetTickCount();
    while (GetFileAttributesW(record.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 20000)
        lvtest::Pump(50);
    const std::string started = lvtest::ReadTextFile(record);
    EXPECT_EQ(started.substr(0, started.find('\n')), "\"http://oakhollow.test/lumivista\"");
    CloseAndWait(run, main);

    // A setting that names a program is not opened.
    DeleteFileW(record.c_str());
    lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"WebSite", browser);
    ProgramRun again(Exe(), L"/s");
    main = StartShown(again);
    ASSERT_NE(main, nullptr);
    Command(main, lv::ctl::cmdVisitWebSite);
    lvtest::Pump(2000);
    EXPECT_EQ(GetFileAttributesW(record.c_str()), INVALID_FILE_ATTRIBUTES);
    CloseAndWait(again, main);
}

TEST_F(MenuCommandsTest, AboutBoxFromTheMenuAndFromF2) {
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    Command(main, lv::ctl::cmdAbout);
    HWND box = run.WaitWindow(lv::TAboutform::kClassName, 20000, true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(lvtest::WindowText(lvtest::ControlById(box, lv::TAboutform::kVersionId)),
              L"Version: 3.37\rAugust 27, 2006");
    EXPECT_EQ(lvtest::WindowText(lvtest::ControlById(box, lv::TAboutform::kContactId)),
              L"https://www.oakhollow.example/");
    lvtest::Pump(300);
    EXPECT_TRUE(lvtest::SaveWindowPicture(box, lvtest::ScreenshotFolder() + L"\\about-box-program.bmp"));
    PostMessageW(lvtest::ControlById(box, lv::TAboutform::kOkId), BM_CLICK, 0, 0);
    lvtest::Pump(500);
    EXPECT_FALSE(IsWindow(box)) << "made for one showing";

    lvtest::PressKeys(main, {VK_F2});
    box = run.WaitWindow(lv::TAboutform::kClassName, 20000, true);
    ASSERT_NE(box, nullptr);
    lvtest::PressKeys(box, {VK_ESCAPE});
    lvtest::Pump(500);
    EXPECT_FALSE(IsWindow(box));
    CloseAndWait(run, main);
}

TEST_F(MenuCommandsTest, RebuildIconCacheAnsweredNoDoesNothing) {
    // Up to XP the question is about restarting Windows (newer systems restart the shell).
    lvtest::ScopedWineVersion xp(L"lumivista.exe", L"winxp");
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    const std::string before = WithoutTimerCalls(CompanionCalls());
    // The hidden button of the left panel runs the same command as the menu.
    PostMessageW(lvtest::ControlById(main, lv::ctl::RebuildIconCacheButton), BM_CLICK, 0, 0);
    HWND question = run.WaitWindow(lv::TAskUserDialog::kClassName, 20000, true);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(
        lvtest::DialogMessage(question),
        L"If your system is displaying corrupted, damaged,\ror missing icons then you may wish Lumivista "
        L"to\rremove your system Icon cache file. Windows will\rneed to be restarted, Do you wish to "
        L"Continue?");
    PostMessageW(lvtest::ControlById(question, lv::TAskUserDialog::kNoId), BM_CLICK, 0, 0);
    lvtest::Pump(800);
    EXPECT_FALSE(IsWindowVisible(question));
    EXPECT_EQ(WithoutTimerCalls(CompanionCalls()), before) << "no commit, no hook removed";
    EXPECT_TRUE(IsWindow(main));
    CloseAndWait(run, main);
}

TEST_F(MenuCommandsTest, AnimationSpeedSliderHandsTheSpeedToTheLibrary) {
    ProgramRun run(Exe(), L"/s");
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    EXPECT_NE(CompanionCalls().find("ResetAniTimer 50\n"), std::string::npos) << "the stored speed at load";
    SelectPage(main, 7);
    HWND slider = lvtest::ControlById(main, lv::ctl::spSkinSlider1);
    ASSERT_NE(slider, nullptr);
    SendMessageW(slider, TBM_SETPOS, TRUE, 80);
    SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    lvtest::Pump(200);
    EXPECT_NE(CompanionCalls().find("ResetAniTimer 80\n"), std::string::npos) << CompanionCalls();
    CloseAndWait(run, main);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSection, L"AniSpeed"), L"80");
}

} // namespace
