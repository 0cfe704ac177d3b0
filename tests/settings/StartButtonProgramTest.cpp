// The "Start Button" page of the real program: the values it writes at once and at the
// save, its colour, font and picture dialogs, and the Start button of the stand-in shell as
// the companion library draws it from those values.
#include "SettingsProgram.h"

#include "StandinProtocol.h"

namespace {

using lvtest::ProgramRun;
using lvtest::SettingsProgramTest;
using lvtest::StandinShell;
using namespace lvtest::program;
namespace ctl = lv::ctl;

constexpr int kPage = 15;
// Inside the Start button's frame, left of its caption.
const LPARAM kButtonEdge = MAKELPARAM(4, 13);

std::vector<lvtest::DesktopItem> OneItem() {
    return {{L"My Computer", 20, 20, L"#ff0000"}};
}

using StartButtonProgramTest = SettingsProgramTest;

TEST_F(StartButtonProgramTest, CaptionIsWrittenAtEveryKeystrokeAndDrawnWhenChanged) {
    // Declared before the run, so the shell is up before the program starts and is destroyed after
    // it.
    StandinShell shell(OneItem());
    ASSERT_TRUE(shell.Ready());
    InstallWithShellLibrary();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(lvtest::WindowText(Control(main, ctl::Edit2)), L"Start");
    // Emptied first, so the store can be followed from "" through "G" to "Go".
    ReplaceText(main, ctl::Edit2, L"");
    EXPECT_EQ(Stored(L"StartCaption"), L"");
    Type(main, ctl::Edit2, L"G");
    // No polling is needed here: the character was sent, so the program has already handled it.
    EXPECT_EQ(Stored(L"StartCaption"), L"G");
    Type(main, ctl::Edit2, L"o");
    EXPECT_EQ(Stored(L"StartCaption"), L"Go");

    // "Change Start Button" writes its flag at once and has the library draw the button.
    Click(main, ctl::CheckBox12);
    EXPECT_EQ(Stored(L"StartUse"), L"1");
    EXPECT_TRUE(lvtest::Eventually([&] { return shell.ButtonText() == L"Go"; })) << shell.ButtonText();
    // Clearing the box brings "Start" back on the button, while the typed caption stays in the
    // store, as the last check of the test shows.
    Click(main, ctl::CheckBox12);
    EXPECT_EQ(Stored(L"StartUse"), L"0");
    EXPECT_TRUE(lvtest::Eventually([&] { return shell.ButtonText() == L"Start"; })) << shell.ButtonText();

    // "Hide Start button" acts at once; its flag waits for the save.
    Click(main, ctl::CheckBox11);
    EXPECT_TRUE(lvtest::Eventually([&] { return !IsWindowVisible(shell.StartButton()); }));
    EXPECT_EQ(Stored(L"StartHide"), L"<absent>");
    Click(main, ctl::CheckBox11);
    EXPECT_TRUE(lvtest::Eventually([&] { return IsWindowVisible(shell.StartButton()) != FALSE; }));
    // The third click leaves the box ticked again, so the save has a "1" to write.
    Click(main, ctl::CheckBox11);
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"StartHide"), L"1");
    EXPECT_EQ(Stored(L"StartCaption"), L"Go");
}

TEST_F(StartButtonProgramTest, ButtonColourCarriesTheTransparentText) {
    StandinShell shell(OneItem());
    ASSERT_TRUE(shell.Ready());
    InstallWithShellLibrary();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    // The box beside the swatch is read only when a colour is chosen.
    Click(main, ctl::spSkinCheckRadioBox1);
    EXPECT_EQ(Stored(L"StartTextTrans"), L"<absent>");
    Press(main, ctl::spSkinSpeedButton7);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, RGB(255, 0, 0)));
    // A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is stored as 255, while the blue
    // used further down is 255 * 65536 = 16711680. The wait is needed because the dialog's "OK"
    // was merely posted.
    ASSERT_TRUE(lvtest::Eventually([] { return Stored(L"StartColor") == L"255"; }));
    // Read without a wait of its own, so it holds only if the flag is stored no later than the
    // colour.
    EXPECT_EQ(Stored(L"StartTextTrans"), L"1");
    Click(main, ctl::CheckBox12);
    EXPECT_TRUE(lvtest::Eventually(
        [&] { return shell.Probe(standin::kStartButtonPixel, kButtonEdge) == RGB(255, 0, 0); }));

    // A second click clears the box, so the next colour chosen carries "0".
    Click(main, ctl::spSkinCheckRadioBox1);
    Press(main, ctl::spSkinSpeedButton7);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, RGB(0, 0, 255)));
    ASSERT_TRUE(lvtest::Eventually([] { return Stored(L"StartColor") == std::to_wstring(RGB(0, 0, 255)); }));
    EXPECT_EQ(Stored(L"StartTextTrans"), L"0");
    // Written, but drawn only at the next "Apply".
    lvtest::Pump(300);
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, kButtonEdge), RGB(255, 0, 0));
    // With the same stored colour, this click alone turns the pixel blue.
    Click(main, ctl::spSkinButton30);
    EXPECT_TRUE(lvtest::Eventually(
        [&] { return shell.Probe(standin::kStartButtonPixel, kButtonEdge) == RGB(0, 0, 255); }));
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"StartColor"), std::to_wstring(RGB(0, 0, 255)));
}

TEST_F(StartButtonProgramTest, FontAndFontColourAreWrittenWhenChosen) {
    InstallRecording();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    Press(main, ctl::spSkinSpeedButton6);
    std::wstring face;
    // The empty face takes the first one listed, whatever fonts the machine has, and its name
    // comes back for comparison with the store.
    ASSERT_TRUE(lvtest::AnswerFontDialog(run, L"", L"Bold Italic", L"10", &face));
    // The style serves as the signal that the choice has been stored; name and size are then read
    // without waiting, which relies on their being written before it.
    ASSERT_TRUE(lvtest::Eventually([] { return Stored(L"StartFontStyle") != L"<absent>"; }));
    EXPECT_EQ(Stored(L"StartFontName"), face);
    EXPECT_EQ(Stored(L"StartFontSize"), L"10");
    // Bold counts 1 and italic 2, which makes 3.
    EXPECT_EQ(Stored(L"StartFontStyle"), L"3");

    Press(main, ctl::SpeedButton40);
    ASSERT_TRUE(lvtest::AnswerColourDialog(run, RGB(0, 128, 0)));
    // RGB(0, 128, 0) is stored as 128 * 256 = 32768.
    EXPECT_TRUE(
        lvtest::Eventually([] { return Stored(L"StartFontColor") == std::to_wstring(RGB(0, 128, 0)); }));

    // Cancelled dialogs change nothing.
    Press(main, ctl::SpeedButton40);
    ASSERT_TRUE(lvtest::CancelColourDialog(run));
    // A cancelled dialog leaves no trace to poll for, so the program gets a fixed time in which a
    // wrong write would appear.
    lvtest::Pump(300);
    EXPECT_EQ(Stored(L"StartFontColor"), std::to_wstring(RGB(0, 128, 0)));
    CloseAndWait(run, main);
}

TEST_F(StartButtonProgramTest, PictureReachesTheStoreOnlyAtTheSave) {
    StandinShell shell(OneItem());
    ASSERT_TRUE(shell.Ready());
    // The file holds plain text rather than a bitmap; what the test follows is its path.
    folder_.WriteFile(L"logo.bmp", "picture");
    InstallWithShellLibrary();
    ProgramRun run(Exe(), L"/s");
    HWND main = StartOnPage(run, kPage);
    ASSERT_NE(main, nullptr);
    Press(main, ctl::spSkinSpeedButton10);
    ASSERT_TRUE(lvtest::AnswerPictureDialog(run, folder_ / L"logo.bmp"));
    // The path must have reached the field before the next clicks, since the dialog closes in its
    // own time.
    ASSERT_TRUE(lvtest::Eventually(
        [&] { return lvtest::WindowText(Control(main, ctl::Edit3)) == folder_ / L"logo.bmp"; }));
    Click(main, ctl::CheckBox3);
    // "Apply" is clicked with both the picture and its box changed, yet neither value may be
    // stored until the program closes.
    Click(main, ctl::spSkinButton30);
    EXPECT_EQ(Stored(L"StartImage"), L"<absent>");
    EXPECT_EQ(Stored(L"StartTrans"), L"<absent>");
    CloseAndWait(run, main);
    EXPECT_EQ(Stored(L"StartImage"), folder_ / L"logo.bmp");
    EXPECT_EQ(Stored(L"StartTrans"), L"1");
}

} // namespace
