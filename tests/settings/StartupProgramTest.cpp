// The "Start-Up Options" page of the real program under the Windows versions whose screens
// differ: its fields per version, the picture dialog behind its browse buttons, and what
// the commit leaves in the Windows directory (screens and backups) and the registry.
#include "SettingsProgram.h"

#include "support/MachineLock.h"
#include "support/WineVersion.h"

namespace {

using lvtest::GetRegString;
using lvtest::KeyForTest;
using lvtest::ProgramRun;
using lvtest::SavedRegValue;
using lvtest::SettingsProgramTest;
using namespace lvtest::program;
namespace ctl = lv::ctl;

// Runs the installed program against planted files and registry values, changes fields on one
// page, closes it with a save, and compares what is left behind with what was planted. The tests
// that commit choose the emulated Windows version first, then plant their files and values, and
// start the program last, so that it loads the state under test. The browse dialog and the closing
// question are answered through the helpers of the base class and its header. Rules about first
// backups need several program runs in one test, each on the files the last one left.
constexpr int kPage = 13;

// The program with its Windows directory in a folder of the test's own: the "SystemRoot"
// value the program reads is pointed there for the test.
class StartupProgramTest : public SettingsProgramTest {
protected:
    // The holder is made before the value is overwritten, because it has to see the value as it
    // was found. The key differs by family: the Windows 98 test passes the one under "windows",
    // the NT 4 and Windows 7 tests the one under "windows NT".
    void PointWindowsDirectoryHere(const wchar_t* versionKey) {
        systemRoot_ = std::make_unique<SavedRegValue>(HKEY_LOCAL_MACHINE, versionKey, L"SystemRoot");
        lvtest::SetRegString(HKEY_LOCAL_MACHINE, versionKey, L"SystemRoot", Windows());
    }
    std::wstring Windows() const { return files_ / L"Windows"; }
    std::wstring Picture(const wchar_t* name) const { return files_ / name; }
    // A missing file and an empty one must not look alike, so absence gets a text of its own while
    // an existing file without content reads as "".
    std::string Contents(const std::wstring& path) const {
        return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "<absent>"
                                                                           : lvtest::ReadTextFile(path);
    }
    std::string Screen(const wchar_t* name) const { return Contents(Windows() + L"\\" + name); }
    // The contents are plain text and differ from each other, so comparing a screen with them
    // tells which file was copied there. They are no real bitmaps, and the Windows 98 and NT 4
    // tests expect the bytes to arrive unchanged.
    void Pictures() {
        files_.WriteFile(L"first.bmp", "first picture");
        files_.WriteFile(L"second.bmp", "second picture");
        files_.WriteFile(L"third.bmp", "third picture");
    }

    // Declared before systemRoot_ and therefore destroyed after it: the registry holder goes while
    // the folder it was pointed at still exists.
    lvtest::ScratchFolder files_;
    std::unique_ptr<SavedRegValue> systemRoot_;
};

TEST_F(StartupProgramTest, Windows98ScreensAreReplacedKeepingTheFirstBackups) {
    // The root of the drive is shared with the tests that call the commit directly, and those take
    // the same lock. It is held to the end of the test, past the clean-up of the root.
    lvtest::MachineLock rootInUse(lvtest::kDriveRootLock);
    lvtest::ScopedWineVersion version(L"lumivista.exe", L"win98");
    PointWindowsDirectoryHere(L"software\\microsoft\\windows\\currentversion");
    files_.WriteFile(L"Windows\\LogoS.Sys", "safe as found");
    files_.WriteFile(L"Windows\\Logow.Sys", "shut down as found");
    Pictures();
    // A start-up screen of the user's own in the root of the drive: kept and put back.
    const std::wstring rootLogo = Windows().substr(0, 3) + L"Logo.Sys";
    // The first three characters are the drive, the colon and the backslash: "C:\x\Windows" gives
    // "C:\" and so "C:\Logo.Bak". The scratch folder must therefore lie on a drive letter.
    const std::wstring rootBackup = Windows().substr(0, 3) + L"Logo.Bak";
    // Read before the test plants its own logo, since this is what the clean-up at the end writes
    // back.
    const std::string rootLogoBefore = Contents(rootLogo);
    // A backup already there would count as the first one and be kept, so the later checks would
    // compare with the wrong text. The test stops here, before it has changed anything in the
    // root.
    ASSERT_EQ(Contents(rootBackup), "<absent>");
    files_.WriteFile(L"rootlogo", "logo as found");
    // The file is made in the scratch folder and copied out; FALSE lets the copy overwrite a logo
    // already in the root.
    ASSERT_TRUE(CopyFileW((files_ / L"rootlogo").c_str(), rootLogo.c_str(), FALSE));
    InstallRecording();
    {
        // The block ends the run before the files are read, so the checks below see the finished
        // commit.
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        for (int id : {ctl::Edit8, ctl::Edit9, ctl::Edit11, ctl::spSkinSpeedButton2, ctl::spSkinSpeedButton3})
            EXPECT_TRUE(IsWindowEnabled(Control(main, id))) << id;
        EXPECT_TRUE(IsWindowVisible(Control(main, ctl::CheckBox6)));
        // "Start up:" through its browse button and the picture dialog; the others typed.
        Press(main, ctl::spSkinSpeedButton1);
        std::wstring title;
        ASSERT_TRUE(lvtest::AnswerPictureDialog(run, Picture(L"third.bmp"), &title));
        EXPECT_EQ(title, L"Select an Image");
        // Press returns at once and the program fills the field in its own process after the
        // dialog closes, so the text has to be waited for. Closing too early could commit the old
        // field.
        ASSERT_TRUE(lvtest::Eventually(
            [&] { return lvtest::WindowText(Control(main, ctl::Edit8)) == Picture(L"third.bmp"); }));
        ReplaceText(main, ctl::Edit11, Picture(L"first.bmp"));
        ReplaceText(main, ctl::Edit9, Picture(L"second.bmp"));
        CloseAnswering(run, main, true);
    }
    // Each field can be followed to its file: Edit11 held first.bmp and LogoS.Sys now has "first
    // picture", Edit9 held second.bmp for Logow.Sys, and Edit8 held third.bmp for the logo in the
    // root.
    EXPECT_EQ(Screen(L"LogoS.Bak"), "safe as found");
    EXPECT_EQ(Screen(L"LogoS.Sys"), "first picture");
    EXPECT_EQ(Screen(L"Logow.Bak"), "shut down as found");
    EXPECT_EQ(Screen(L"Logow.Sys"), "second picture");
    EXPECT_EQ(Contents(rootLogo), "third picture");
    EXPECT_EQ(Contents(rootBackup), "logo as found");
    {
        // A second commit replaces the screen and keeps the first backup.
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        ReplaceText(main, ctl::Edit9, Picture(L"third.bmp"));
        CloseAnswering(run, main, true);
    }
    EXPECT_EQ(Screen(L"Logow.Sys"), "third picture");
    // The screen replaced this time was "second picture", so a backup taken afresh would show that
    // text instead.
    EXPECT_EQ(Screen(L"Logow.Bak"), "shut down as found");
    {
        // Restoring puts back the screens found the first time.
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        // The box alone is changed in this run; no field is typed into, so the screens that return
        // can come from the backups.
        Click(main, ctl::CheckBox6);
        CloseAnswering(run, main, true);
    }
    EXPECT_EQ(Screen(L"Logow.Sys"), "shut down as found");
    EXPECT_EQ(Screen(L"LogoS.Sys"), "safe as found");
    EXPECT_EQ(Contents(rootLogo), "logo as found");
    // The root is outside the scratch folder and has to be tidied by hand. Removing the backup
    // also lets the check for its absence pass the next time.
    DeleteFileW(rootBackup.c_str());
    DeleteFileW(rootLogo.c_str());
    // When no logo was there before, deleting the test's one is enough; otherwise the earlier
    // content goes back by way of the scratch folder.
    if (rootLogoBefore != "<absent>") {
        files_.WriteFile(L"rootlogo", rootLogoBefore);
        CopyFileW((files_ / L"rootlogo").c_str(), rootLogo.c_str(), FALSE);
    }
}

TEST_F(StartupProgramTest, WindowsNT4HasOneScreenWithItsBackup) {
    lvtest::ScopedWineVersion version(L"lumivista.exe", L"nt40");
    PointWindowsDirectoryHere(L"software\\microsoft\\windows NT\\currentversion");
    files_.WriteFile(L"Windows\\WinNT256.Bmp", "screen as found");
    Pictures();
    InstallRecording();
    // The second round starts from "first picture" on disk, so it shows that the backup still
    // holds the screen from before the first round.
    for (const wchar_t* picture : {L"first.bmp", L"second.bmp"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(picture)));
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        // The field's spelling, "winNt256.Bmp", differs in case from the planted name. Windows
        // file names ignore case, but this text comparison does not.
        EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Edit8)), Windows() + L"\\winNt256.Bmp");
        for (int id : {ctl::Edit9, ctl::Edit11, ctl::spSkinSpeedButton2, ctl::spSkinSpeedButton3})
            EXPECT_FALSE(IsWindowEnabled(Control(main, id))) << id;
        EXPECT_FALSE(IsWindowVisible(Control(main, ctl::CheckBox6)));
        ReplaceText(main, ctl::Edit8, Picture(picture));
        CloseAnswering(run, main, true);
        EXPECT_EQ(Screen(L"WinNT256.Bmp"), lvtest::ReadTextFile(Picture(picture)));
        EXPECT_EQ(Screen(L"WinNt256.Bak"), "screen as found");
    }
}

// The logon desktop's wallpaper is HKEY_USERS ".default", the logon screen's profile; the
// browser logos are the user's own, in HKEY_CURRENT_USER.
TEST_F(StartupProgramTest, Windows2000AndXpWriteTheLogonWallpaperAndTheUsersBrowserLogos) {
    for (const wchar_t* wine : {L"win2k", L"winxp"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(wine)));
        lvtest::ScopedWineVersion version(L"lumivista.exe", wine);
        const std::wstring desktop = L".default\\Control Panel\\Desktop";
        const std::wstring logonToolbar = L".default\\software\\microsoft\\Internet Explorer\\Toolbar";
        const std::wstring toolbar = L"Software\\Microsoft\\Internet Explorer\\Toolbar";
        // Objects go in reverse order, so the saved values below are dealt with before these keys
        // are removed. All of them live inside the loop, which gives the second version a fresh
        // start.
        KeyForTest desktopKey{HKEY_USERS, desktop};
        KeyForTest logonBrowserKey{HKEY_USERS, L".default\\software\\microsoft\\Internet Explorer"};
        KeyForTest browserKey{HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer"};
        SavedRegValue wallpaper{HKEY_USERS, desktop, L"WallPaper"};
        SavedRegValue logo{HKEY_CURRENT_USER, toolbar, L"brandbitmap"};
        SavedRegValue smallLogo{HKEY_CURRENT_USER, toolbar, L"smbrandbitmap"};
        Pictures();
        lvtest::SetRegString(HKEY_USERS, desktop, L"WallPaper", Picture(L"first.bmp"));
        lvtest::SetRegString(HKEY_CURRENT_USER, toolbar, L"brandbitmap", L"C:\\logos\\ie.bmp");
        lvtest::SetRegString(HKEY_CURRENT_USER, toolbar, L"smbrandbitmap", L"C:\\logos\\oe.bmp");
        // A decoy under the logon profile: one logo value is planted and the other left absent, so
        // a write to the wrong root shows up in either.
        lvtest::SetRegString(HKEY_USERS, logonToolbar, L"brandbitmap", L"C:\\logon\\ie.bmp");
        InstallRecording();
        {
            ProgramRun run(Exe(), L"/s");
            HWND main = StartOnPage(run, kPage);
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Edit8)), Picture(L"first.bmp"));
            EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Edit5)), L"C:\\logos\\ie.bmp");
            EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Edit6)), L"C:\\logos\\oe.bmp");
            EXPECT_FALSE(IsWindowEnabled(Control(main, ctl::Edit9)));
            // A missing picture is not written; an emptied logo is.
            ReplaceText(main, ctl::Edit8, Picture(L"missing.bmp"));
            ReplaceText(main, ctl::Edit5, L"");
            CloseAnswering(run, main, true);
        }
        EXPECT_EQ(GetRegString(HKEY_USERS, desktop, L"WallPaper"), Picture(L"first.bmp"));
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, toolbar, L"brandbitmap"), L"");
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, toolbar, L"smbrandbitmap"), L"C:\\logos\\oe.bmp");
        {
            // An emptied start-up screen is written empty; restoring the default logo empties
            // both logo values.
            ProgramRun run(Exe(), L"/s");
            HWND main = StartOnPage(run, kPage);
            ASSERT_NE(main, nullptr);
            ReplaceText(main, ctl::Edit8, L"");
            // Edit5 is already empty from the run before, so the small logo, still
            // "C:\logos\oe.bmp", is the value that proves the box works.
            Click(main, ctl::CheckBox5);
            CloseAnswering(run, main, true);
        }
        EXPECT_EQ(GetRegString(HKEY_USERS, desktop, L"WallPaper"), L"");
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, toolbar, L"brandbitmap"), L"");
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, toolbar, L"smbrandbitmap"), L"");
        EXPECT_EQ(GetRegString(HKEY_USERS, logonToolbar, L"brandbitmap"), L"C:\\logon\\ie.bmp")
            << "the logon screen's own logos are not the user's";
        EXPECT_EQ(GetRegString(HKEY_USERS, logonToolbar, L"smbrandbitmap"), L"<absent>");
    }
}

// Windows 7: a maker's logon background in place is shown, kept the first time it is
// replaced, and put back when the field is emptied.
TEST_F(StartupProgramTest, Windows7KeepsTheMakersLogonBackgroundAndPutsItBack) {
    lvtest::ScopedWineVersion version(L"lumivista.exe", L"win7");
    PointWindowsDirectoryHere(L"software\\microsoft\\windows NT\\currentversion");
    const std::wstring backgrounds = Windows() + L"\\System32\\oobe\\info\\backgrounds\\";
    // The leading bytes FF D8 FF E0 are how a JPEG file starts; the text after them tells the
    // maker's picture from the user's.
    const std::string makers = "\xFF\xD8\xFF\xE0 the maker's picture";
    files_.WriteFile(L"Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg", makers);
    files_.WriteFile(L"mine.jpg", "\xFF\xD8\xFF\xE0 my picture");
    const std::wstring policyKey =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
    KeyForTest policy{HKEY_LOCAL_MACHINE, policyKey};
    SavedRegValue policyValue{HKEY_LOCAL_MACHINE, policyKey, L"OEMBackground"};
    // With the policy at 1 the planted picture is in force, which is why the field is expected to
    // show its path on loading.
    lvtest::SetRegDWord(HKEY_LOCAL_MACHINE, policyKey, L"OEMBackground", 1);
    InstallRecording();
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Edit8)), backgrounds + L"backgroundDefault.jpg");
        ReplaceText(main, ctl::Edit8, Picture(L"mine.jpg"));
        CloseAnswering(run, main, true);
    }
    EXPECT_EQ(Contents(backgrounds + L"backgroundDefault.jpg"), "\xFF\xD8\xFF\xE0 my picture");
    EXPECT_EQ(Contents(backgrounds + L"backgroundDefault.Bak"), makers) << "the maker's picture is kept";
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        ReplaceText(main, ctl::Edit8, L"");
        CloseAnswering(run, main, true);
    }
    EXPECT_EQ(Contents(backgrounds + L"backgroundDefault.jpg"), makers) << "put back";
}

TEST_F(StartupProgramTest, RestoringTheDefaultLogoAloneMarksThePage) {
    // The box is a change of the page of its own: closing asks, and the commit acts.
    InstallRecording();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    Click(main, ctl::CheckBox5);
    // The helper requires the closing question to come, and that is the check here. Answering no
    // asks for no commit, so no registry values are held for putting back.
    CloseAnswering(run, main, false);
}

} // namespace
