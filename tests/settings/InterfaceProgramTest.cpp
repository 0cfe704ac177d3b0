// The "Interface" page of the real program: the caption colours and the hidden icons as the
// stand-in shell shows them through the companion library, caption wrapping on the shell's
// list view, and the values of Windows the page writes at once or at the commit.
#include "SettingsProgram.h"

#include <commctrl.h>

namespace {

using lvtest::GetRegString;
using lvtest::KeyForTest;
using lvtest::ProgramRun;
using lvtest::SavedRegValue;
using lvtest::SettingsProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr int kPage = 14;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

std::vector<lvtest::DesktopItem> TwoItems() {
    return {{L"My Computer", 20, 20, L"#ff0000"}, {L"Recycle Bin", 20, 120, L"#00ff00"}};
}

// The caption colours the stand-in's list view shows.
struct Captions {
    COLORREF text;
    // CLR_NONE here means that the captions are drawn without a background.
    COLORREF background;
    bool operator==(const Captions&) const = default;
};

// Asks the list view anew at each call, so it can be polled while the program is still passing
// colours on.
Captions Shown(const StandinShell& shell) {
    return {static_cast<COLORREF>(SendMessageW(shell.ListView(), LVM_GETTEXTCOLOR, 0, 0)),
            static_cast<COLORREF>(SendMessageW(shell.ListView(), LVM_GETTEXTBKCOLOR, 0, 0))};
}

// GoogleTest finds this by the argument's type and uses it for failed checks. The hexadecimal
// digits of a COLORREF read blue, green, red, so pure red prints as ff.
void PrintTo(const Captions& c, std::ostream* os) {
    *os << std::hex << "text " << c.text << " on " << c.background;
}

TEST_F(SettingsProgramTest, CaptionColoursFollowTheColourRule) {
    StandinShell shell(TwoItems());
    ASSERT_TRUE(shell.Ready());
    // Taken before the program starts, so the checks below can tell that the background is still
    // the one the desktop had.
    const COLORREF desktop = Shown(shell).background;
    InstallWithShellLibrary();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    // Waits for the colours to arrive, since they pass through another process; on failure the
    // message gives the colours shown at that moment.
    auto shows = [&](Captions expected) {
        return lvtest::Eventually([&] { return Shown(shell) == expected; })
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << testing::PrintToString(Shown(shell));
    };

    Press(main, ctl::spSkinSpeedButton8);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, kBlack));
    EXPECT_TRUE(shows({kBlack, desktop}));
    // Black on black sends nothing, now or at the timer's next ticks.
    Press(main, ctl::spSkinSpeedButton9);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, kBlack));
    // The expected colours are on the screen already, so a check made at once would pass before a
    // wrong send could arrive. The wait gives the timer room to make such a mistake visible.
    lvtest::Pump(2500);
    EXPECT_TRUE(shows({kBlack, desktop}));
    // White text then goes out on the black background.
    Press(main, ctl::spSkinSpeedButton8);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, kWhite));
    // The black background picked in the silent step was kept by the program and reaches the shell
    // only now, together with the text.
    EXPECT_TRUE(shows({kWhite, kBlack}));
    // A cancelled dialog changes nothing.
    Press(main, ctl::spSkinSpeedButton8);
    ASSERT_TRUE(lvtest::CancelColourDialog(run));
    lvtest::Pump(300);
    EXPECT_TRUE(shows({kWhite, kBlack}));

    // "Transparent" on and off.
    Click(main, ctl::spSkinCheckRadioBox2);
    // The background of -1 that stands for transparent arrives as CLR_NONE, which has the same 32
    // bits.
    EXPECT_TRUE(shows({kWhite, CLR_NONE}));
    Click(main, ctl::spSkinCheckRadioBox2);
    EXPECT_TRUE(shows({kWhite, kBlack}));

    // With both colours the same, turning "Transparent" off sends nothing, and the
    // background is opaque again for the store.
    Click(main, ctl::spSkinCheckRadioBox2);
    Press(main, ctl::spSkinSpeedButton9);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, kWhite));
    EXPECT_TRUE(shows({kWhite, CLR_NONE}));
    Click(main, ctl::spSkinCheckRadioBox2);
    lvtest::Pump(1500);
    // The list view keeps CLR_NONE although the box is now off, because no pair went out to
    // replace it. Only the stored FillTrans of 0 below shows the new state of the box.
    EXPECT_TRUE(shows({kWhite, CLR_NONE}));
    CloseAndWait(run, main);
    // A colour is stored as the decimal text of its COLORREF, so white is 16777215.
    EXPECT_EQ(Stored(L"TextColor"), std::to_wstring(kWhite));
    EXPECT_EQ(Stored(L"FillTextColor"), std::to_wstring(kWhite));
    EXPECT_EQ(Stored(L"FillTrans"), L"0");
}

// Two runs share one shell: the first shows that clicks act at once and are stored, the second
// that a start brings the stored choices back.
TEST_F(SettingsProgramTest, WrappingAndHidingActOnTheDesktop) {
    StandinShell shell(TwoItems());
    ASSERT_TRUE(shell.Ready());
    InstallWithShellLibrary();
    {
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        // The load put wrapping in force (the stored default), with large icons.
        EXPECT_EQ(ListViewStyle(shell) & (LVS_NOLABELWRAP | LVS_TYPEMASK), LVS_ICON);
        Click(main, ctl::CheckBox15);
        // LVS_ICON is 0, so the type mask does the proving: a list or report view would leave type
        // bits set and fail the comparison.
        EXPECT_EQ(ListViewStyle(shell) & (LVS_NOLABELWRAP | LVS_TYPEMASK), LVS_NOLABELWRAP | LVS_ICON);
        Click(main, ctl::CheckBox15);
        EXPECT_EQ(ListViewStyle(shell) & LVS_NOLABELWRAP, 0);

        Click(main, ctl::CheckBox18);
        EXPECT_TRUE(lvtest::Eventually([&] { return !IsWindowVisible(shell.ListView()); }));
        Click(main, ctl::CheckBox18);
        EXPECT_TRUE(lvtest::Eventually([&] { return IsWindowVisible(shell.ListView()) != FALSE; }));
        // The third click on each box leaves the icons hidden and wrapping off, and this is the
        // state the close must store.
        Click(main, ctl::CheckBox18);
        Click(main, ctl::CheckBox15);
        CloseAndWait(run, main);
    }
    EXPECT_EQ(Stored(L"HideIcons"), L"1");
    EXPECT_EQ(Stored(L"WrapText"), L"0");
    // The stored choices are put back in force at the next start.
    ShowWindow(shell.ListView(), SW_SHOW);
    // Together with the line above, this undoes by hand what the first run left. Otherwise the
    // checks below would pass even if the second run did nothing.
    SetWindowLongPtrW(shell.ListView(), GWL_STYLE, ListViewStyle(shell) & ~LONG_PTR(LVS_NOLABELWRAP));
    ProgramRun run(Exe(), L"/s");
    // The page is not asked for here, so the stored choices must take effect from the start of the
    // program alone.
    HWND main = StartShown(run);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(lvtest::Eventually([&] { return !IsWindowVisible(shell.ListView()); }));
    EXPECT_NE(ListViewStyle(shell) & LVS_NOLABELWRAP, 0);
    CloseAndWait(run, main);
}

TEST_F(SettingsProgramTest, ShortcutOverlayWaitsForTheCommit) {
    // Objects are destroyed in reverse order, so the saved value is dealt with while the object
    // for its key still exists.
    KeyForTest shellIcons{HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons"};
    SavedRegValue overlay{HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons", L"29"};
    const std::wstring windows =
        GetRegString(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows NT\\currentversion", L"SystemRoot");
    InstallRecording();
    struct Case {
        const char* name;
        const wchar_t* stored;
        std::wstring written;
    };
    // Each case stores the opposite of the state it is after, because the single click turns the
    // box over: from 1 the overlay goes off and icon 58 is written, from 0 it comes back as icon
    // 29.
    const Case cases[] = {
        {"overlay switched off: the program's transparent icon", L"1", Exe() + L",58"},
        {"overlay switched on again: the system library's arrow", L"0",
         windows + L"\\System32\\Shell32.Dll,29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::SetRegString(HKEY_CURRENT_USER, kSection, L"ShortCut", c.stored);
        // Drops the log of the previous case, so that a SaveIconPos call found below can only come
        // from this run.
        DeleteFileW((folder_ / L"companion-calls.log").c_str());
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        // Read after the page has opened, so the comparison that follows measures the click alone.
        const std::wstring before =
            GetRegString(HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons", L"29");
        Click(main, ctl::CheckBox7);
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons", L"29"),
                  before)
            << "written at once";
        CloseAnswering(run, main, true);
        EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons", L"29"),
                  c.written);
        EXPECT_NE(CompanionCalls().find("SaveIconPos 11"), std::string::npos) << "the icons are refreshed";
    }
}

TEST_F(SettingsProgramTest, IconAndBitmapPicturesInFileLists) {
    KeyForTest icoClass{HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon"};
    KeyForTest icoExtension{HKEY_CLASSES_ROOT, L".ico"};
    KeyForTest bmpClass{HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon"};
    KeyForTest bmpExtension{HKEY_CLASSES_ROOT, L".bmp"};
    SavedRegValue icon{HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L""};
    SavedRegValue icoType{HKEY_CLASSES_ROOT, L".ico", L""};
    SavedRegValue bitmap{HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L""};
    SavedRegValue bmpType{HKEY_CLASSES_ROOT, L".bmp", L""};
    // With "%1" as its DefaultIcon a class shows each file's own picture, which is the state the
    // boxes stand for.
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L"", L"%1");
    // With .ico naming a foreign class the box still shows as checked, so "%1" in icofile is
    // enough for it. Clearing the box leaves the extension alone; checking it again points .ico to
    // icofile.
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L".ico", L"", L"another.class");
    lvtest::SetRegString(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L"", L"C:\\paint.exe,1");
    InstallRecording();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    // The boxes show what is in force; showing it writes nothing.
    EXPECT_TRUE(Checked(main, ctl::CheckBox8));
    EXPECT_FALSE(Checked(main, ctl::CheckBox9));
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L".ico", L""), L"another.class");

    Click(main, ctl::CheckBox8);
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L""), L"") << "emptied, not restored";
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L".ico", L""), L"another.class");
    Click(main, ctl::CheckBox8);
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"icofile\\DefaultIcon", L""), L"%1");
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L".ico", L""), L"icofile");
    Click(main, ctl::CheckBox9);
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L"Paint.Picture\\DefaultIcon", L""), L"%1");
    // The comparison is exact, so the lower-case spelling matters here, though the registry itself
    // finds Paint.Picture by either spelling.
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, L".bmp", L""), L"paint.picture");
    CloseAndWait(run, main);
}

TEST_F(SettingsProgramTest, ToolTipsAreADoubleWordOfTheExplorer) {
    const std::wstring advanced = std::wstring(kExplorerKey) + L"\\advanced";
    SavedRegValue toolTips{HKEY_CURRENT_USER, advanced, L"showinfotip"};
    lvtest::SetRegDWord(HKEY_CURRENT_USER, advanced, L"showinfotip", 0);
    InstallRecording();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    // The box says the reverse of the value: 0 shows it checked, and clearing it writes 1.
    EXPECT_TRUE(Checked(main, ctl::CheckBox1)) << "tool tips off at start";
    Click(main, ctl::CheckBox1);
    // A value that is not text comes back as its type number, and 4 is REG_DWORD, so the click
    // must not have turned it into a string.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, advanced, L"showinfotip"), L"<type 4>");
    // 7 is neither of the expected results, so a read that fails and leaves the variable alone
    // cannot pass. For the second read the 1 left by the first does the same.
    DWORD value = 7;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, advanced.c_str(), L"showinfotip", RRF_RT_REG_DWORD, nullptr, &value,
                 &size);
    EXPECT_EQ(value, 1u);
    Click(main, ctl::CheckBox1);
    RegGetValueW(HKEY_CURRENT_USER, advanced.c_str(), L"showinfotip", RRF_RT_REG_DWORD, nullptr, &value,
                 &size);
    EXPECT_EQ(value, 0u);
    CloseAndWait(run, main);
}

TEST_F(SettingsProgramTest, RecycleBinCaptionGoesToItsThreeHomesAtEveryKeystroke) {
    const std::wstring recycleBin = L"{645FF040-5081-101B-9F08-00AA002F954E}";
    const std::wstring userHome = std::wstring(kExplorerKey) + L"\\CLSID\\" + recycleBin;
    const std::wstring classesHome = L"CLSID\\" + recycleBin;
    const std::wstring machineHome = L"Software\\Classes\\CLSID\\" + recycleBin;
    KeyForTest userClasses{HKEY_CURRENT_USER, std::wstring(kExplorerKey) + L"\\CLSID"};
    SavedRegValue classesName{HKEY_CLASSES_ROOT, classesHome, L""};
    SavedRegValue machineName{HKEY_LOCAL_MACHINE, machineHome, L""};
    SavedRegValue localized{HKEY_CLASSES_ROOT, classesHome, L"LocalizedString"};
    InstallRecording();
    struct Case {
        const char* name;
        const wchar_t* localized; // nullptr: absent
        const wchar_t* typed;
        // Entry n - 1 is the text expected after n keys, so the list needs as many entries as
        // there are letters typed.
        std::vector<std::wstring> localizedAfterEachKey;
    };
    // The name replaces what follows the comma and keeps the library path before it: "-8964"
    // becomes "B", then "Bi", not "BBi". Where the value is absent, it is created with the bare
    // name.
    const Case cases[] = {
        {"with a comma",
         L"%SystemRoot%\\system32\\shell32.dll,-8964",
         L"Bin",
         {L"%SystemRoot%\\system32\\shell32.dll,B", L"%SystemRoot%\\system32\\shell32.dll,Bi",
          L"%SystemRoot%\\system32\\shell32.dll,Bin"}},
        {"absent", nullptr, L"Can", {L"C", L"Ca", L"Can"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the caption the previous case left, since the checks expect the typed letters
        // alone to make up the name.
        lvtest::SetRegString(HKEY_CURRENT_USER, userHome, L"", L"");
        if (c.localized)
            lvtest::SetRegString(HKEY_CLASSES_ROOT, classesHome, L"LocalizedString", c.localized);
        else
            lvtest::DeleteRegValue(HKEY_CLASSES_ROOT, classesHome, L"LocalizedString");
        ProgramRun run(Exe(), L"/s");
        HWND main = StartOnPage(run, kPage);
        ASSERT_NE(main, nullptr);
        const std::wstring typed = c.typed;
        for (std::size_t n = 1; n <= typed.size(); ++n) {
            SCOPED_TRACE(n);
            // One letter per step with all homes read in between, so a write put off until the
            // last key or the close would fail at n = 1.
            Type(main, ctl::Edit4, typed.substr(n - 1, 1));
            const std::wstring name = typed.substr(0, n);
            EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, userHome, L""), name);
            EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, classesHome, L""), name);
            EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, machineHome, L""), name);
            EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, classesHome, L"LocalizedString"),
                      c.localizedAfterEachKey[n - 1]);
        }
        CloseAndWait(run, main);
    }
}

} // namespace
