// LVStartBtn.dll loaded into the test process and driven against the stand-in shell in
// another process; every check looks at what the stand-in shows.
#include "CompanionFixture.h"
#include "StandinProtocol.h"
#include "StandinShell.h"
#include "TestImages.h"

#include "formats/IconFile.h"
#include "companion/LVStartBtn.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <set>

namespace {

using lvtest::Companion;
using lvtest::CompanionShell;
using lvtest::DesktopItem;
using lvtest::FourItems;
using lvtest::kPositions;
using lvtest::StandinShell;

TEST_F(CompanionShell, SaveMoveAndRestoreSlot) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    auto before = shell.Items();
    ASSERT_EQ(before.size(), 4u);

    c.SaveIconPos(3);
    // The count is stored as text beside the positions, so it shows that the whole list was saved.
    EXPECT_EQ(Get(kPositions, L"NumofItems 3"), L"4");
    for (int i = 0; i < 4; ++i)
        shell.MoveItem(i, 300 + 80 * i, 300);
    // Without this check the test would also pass if the moves had failed and there was nothing to
    // restore.
    ASSERT_NE(shell.Items()[0].x, before[0].x);

    c.restoreiconpos(3);
    auto after = shell.Items();
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].label, before[i].label);
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
    // Out-of-range slots and a slot never saved change nothing.
    for (int i = 0; i < 4; ++i)
        shell.MoveItem(i, 400, 40 + 80 * i);
    // The items now stand at heights 40, 120, 200 and 280, so a change to any one of them would
    // show in its y.
    auto moved = shell.Items();
    c.SaveIconPos(12);
    c.SaveIconPos(-1);
    // Slot 7 is within range but empty, as SetUp cleared the saved positions.
    c.restoreiconpos(7);
    c.restoreiconpos(12);
    // Get answers "<absent>" for a value that does not exist, so the refused save left no trace in
    // the registry.
    EXPECT_EQ(Get(kPositions, L"NumofItems 12"), L"<absent>");
    auto still = shell.Items();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(still[i].y, moved[i].y) << i;
}

// Wallpaper slideshows and Windows 8 and later keep the desktop's view in a "WorkerW"
// window: the library finds it there.
TEST_F(CompanionShell, DesktopUnderAWorkerWWindowIsFound) {
    StandinShell shell(FourItems(), true, true);
    ASSERT_TRUE(shell.Ready());
    wchar_t top[32] = {};
    GetClassNameW(GetAncestor(shell.ListView(), GA_ROOT), top, 32);
    ASSERT_STREQ(top, L"WorkerW");
    auto before = shell.Items();
    c.SaveIconPos(3);
    EXPECT_EQ(Get(kPositions, L"NumofItems 3"), L"4");
    for (int i = 0; i < 4; ++i)
        shell.MoveItem(i, 300 + 80 * i, 300);
    c.restoreiconpos(3);
    auto after = shell.Items();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
}

// Windows Vista and 7 keep the Start button in a top-level "Button" window of its own: the
// library finds it there to hide, show and change it.
TEST_F(CompanionShell, TopLevelStartButtonIsFound) {
    StandinShell shell(FourItems(), true, false, true);
    ASSERT_TRUE(shell.Ready());
    ASSERT_NE(shell.StartButton(), nullptr);
    // A window that is its own root is top-level, so a search among the taskbar's children would
    // not find this button.
    ASSERT_EQ(GetAncestor(shell.StartButton(), GA_ROOT), shell.StartButton()) << "no taskbar child";
    c.HideStartBtn();
    EXPECT_FALSE(IsWindowVisible(shell.StartButton()));
    c.ShowStartBtn();
    EXPECT_TRUE(IsWindowVisible(shell.StartButton()));
    Set(L"StartUse", L"1");
    Set(L"StartCaption", L"Go!");
    c.SetHookProc();
    c.SetStartBtn();
    EXPECT_EQ(shell.ButtonText(), L"Go!");
    c.RemoveHookProc();
    // Removing the hook gives back the caption as well, not only the drawing.
    EXPECT_EQ(shell.ButtonText(), L"Start");
}

TEST_F(CompanionShell, RestoreMatchesItemsByLabelAfterRemovalAndAddition) {
    std::vector<DesktopItem> saved;
    {
        // The first shell lives only in this block and is gone before the second one starts. What
        // links the two is slot 5 in the registry.
        StandinShell shell(FourItems());
        ASSERT_TRUE(shell.Ready());
        saved = shell.Items();
        c.SaveIconPos(5);
    }
    // "My Computer" gone, "Games" new, the others in another order and places.
    StandinShell shell({{L"Notes", 400, 400, L"#0000ff"},
                        {L"Games", 500, 300, L"#ff00ff"},
                        {L"Caf\u00e9", 400, 200, L"#ffff00"},
                        {L"Recycle Bin", 500, 100, L"#00ff00"}});
    ASSERT_TRUE(shell.Ready());
    auto gamesBefore = shell.Items()[1];
    c.restoreiconpos(5);
    auto items = shell.Items();
    // The items are in a new order, so the expected place is looked up by label and not by index:
    // Notes was item 2 and is now item 0. An unknown label gives an empty item.
    auto savedOf = [&](const std::wstring& label) {
        for (const auto& item : saved)
            if (item.label == label)
                return item;
        return DesktopItem{};
    };
    // Item 1 is Games, which has no saved place and must stay where it was; the other three were
    // saved.
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].x, savedOf(items[i].label).x);
        EXPECT_EQ(items[i].y, savedOf(items[i].label).y);
    }
    EXPECT_EQ(items[1].x, gamesBefore.x);
    EXPECT_EQ(items[1].y, gamesBefore.y);
}

TEST_F(CompanionShell, TextColoursAndTransparentBackground) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    int text = 0x0BADF00D, back = 0x0BADF00D;
    c.GetIconTextColor(&text, &back);
    EXPECT_EQ(text, int(RGB(255, 255, 255)));
    EXPECT_EQ(back, int(RGB(0, 128, 128)));

    c.SetIconTextColor(int(RGB(255, 255, 0)), int(RGB(0, 0, 128)));
    // The list view is asked directly, so the setter is not judged by the library's own getter.
    EXPECT_EQ(COLORREF(SendMessageW(shell.ListView(), LVM_GETTEXTCOLOR, 0, 0)), RGB(255, 255, 0));
    EXPECT_EQ(COLORREF(SendMessageW(shell.ListView(), LVM_GETTEXTBKCOLOR, 0, 0)), RGB(0, 0, 128));

    // A background of -1 stands for transparent in both directions. CLR_NONE is 0xFFFFFFFF, which
    // is -1 when read as an int.
    c.SetIconTextColor(int(RGB(0, 0, 0)), -1);
    EXPECT_EQ(COLORREF(SendMessageW(shell.ListView(), LVM_GETTEXTCOLOR, 0, 0)), RGB(0, 0, 0));
    EXPECT_EQ(COLORREF(SendMessageW(shell.ListView(), LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);
    c.GetIconTextColor(&text, &back);
    EXPECT_EQ(text, 0);
    EXPECT_EQ(back, -1);
    c.GetIconTextColor(nullptr, nullptr); // outputs the caller does not want
}

TEST_F(CompanionShell, DesktopAndStartButtonHiddenAndShown) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    // 7 is neither TRUE nor FALSE, so the first check also proves that the output was written.
    BOOL visible = 7;
    c.CheckDesktop(&visible);
    EXPECT_EQ(visible, TRUE);

    c.HideDesktop();
    EXPECT_FALSE(IsWindowVisible(shell.ListView()));
    c.CheckDesktop(&visible);
    EXPECT_EQ(visible, FALSE);
    c.ShowDesktop();
    EXPECT_TRUE(IsWindowVisible(shell.ListView()));
    c.CheckDesktop(&visible);
    EXPECT_EQ(visible, TRUE);
    // A null output must be tolerated; nothing is left to check afterwards.
    c.CheckDesktop(nullptr);

    c.HideStartBtn();
    EXPECT_FALSE(IsWindowVisible(shell.StartButton()));
    c.ShowStartBtn();
    EXPECT_TRUE(IsWindowVisible(shell.StartButton()));
}

TEST_F(CompanionShell, StartButtonLookAppliedAndTakenBack) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    const LPARAM edgePoint = MAKELPARAM(4, 13); // inside the frame, left of the caption
    // The button's own colour is kept so that the test can tell later whether the look was fully
    // taken back.
    COLORREF ownFace = shell.Probe(standin::kStartButtonPixel, edgePoint);
    ASSERT_NE(ownFace, CLR_INVALID);
    // If the face were already red, the red set below could not be told from no change at all.
    ASSERT_NE(ownFace, RGB(255, 0, 0));

    Set(L"StartUse", L"1");
    Set(L"StartCaption", L"Go!");
    // Colours are stored as the decimal text of a COLORREF, so pure red is "255" and white is
    // "16777215".
    Set(L"StartColor", std::to_wstring(RGB(255, 0, 0)));
    Set(L"StartFontName", L"Tahoma");
    Set(L"StartFontSize", L"10");
    Set(L"StartFontStyle", L"3");
    Set(L"StartFontColor", std::to_wstring(RGB(255, 255, 255)));
    c.SetHookProc();
    c.SetStartBtn();
    EXPECT_EQ(shell.ButtonText(), L"Go!");
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, edgePoint), RGB(255, 0, 0));
    EXPECT_TRUE(IsWindowVisible(shell.StartButton()));

    Set(L"StartUse", L"0");
    // Switching StartUse off takes the look back while the hook stays in place, unlike the
    // RemoveHookProc case further down.
    c.SetStartBtn();
    EXPECT_EQ(shell.ButtonText(), L"Start");
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, edgePoint), ownFace);

    // The look goes with the hook and comes back with it; "StartHide" hides the button.
    Set(L"StartUse", L"1");
    c.SetStartBtn();
    c.RemoveHookProc();
    EXPECT_EQ(shell.ButtonText(), L"Start");
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, edgePoint), ownFace);
    // There is no SetStartBtn call here: hooking alone has to bring the look back from the
    // settings.
    c.SetHookProc();
    EXPECT_EQ(shell.ButtonText(), L"Go!");
    Set(L"StartHide", L"1");
    c.SetStartBtn();
    EXPECT_FALSE(IsWindowVisible(shell.StartButton()));
}

TEST_F(CompanionShell, StartButtonPictureOpaqueAndTransparent) {
    lvtest::ScratchFolder folder;
    lvtest::WriteBytes(folder / L"logo.bmp", lvtest::SolidBmpFile(RGB(255, 0, 255), 16, 16));
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    Set(L"StartUse", L"1");
    Set(L"StartCaption", L"");
    Set(L"StartColor", std::to_wstring(RGB(255, 0, 0)));
    Set(L"StartImage", folder / L"logo.bmp");
    Set(L"StartTrans", L"0");
    // SetHookProc is not called in this test, so SetStartBtn has to get the look into the shell by
    // itself.
    c.SetStartBtn();
    // The picture sits at the left, inside the frame, centred in height.
    const LPARAM inPicture = MAKELPARAM(12, 13);
    // Picture and face have different colours, so this one pixel tells which of the two was drawn
    // on top.
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, inPicture), RGB(255, 0, 255));
    // Transparent: the picture's top-left colour (here all of it) lets the face through.
    Set(L"StartTrans", L"1");
    c.SetStartBtn();
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, inPicture), RGB(255, 0, 0));
    // A picture that does not load leaves the plain face.
    Set(L"StartImage", folder / L"missing.bmp");
    c.SetStartBtn();
    EXPECT_EQ(shell.Probe(standin::kStartButtonPixel, inPicture), RGB(255, 0, 0));
}

TEST_F(CompanionShell, AnimationCyclesAndStops) {
    lvtest::ScratchFolder folder;
    lvtest::AniSpec spec;
    spec.frames = {lvtest::SolidIcoFile(RGB(255, 0, 0)), lvtest::SolidIcoFile(RGB(0, 0, 255))};
    // Six jiffies are 100 ms a frame at normal speed, long enough for the polling below to catch
    // both colours.
    spec.rate = 6;
    lvtest::WriteBytes(folder / L"spin.ani", lvtest::BuildAniFile(spec));
    Set(L"NumofAnis", L"1");
    Set(L"AniIconName1", folder / L"spin.ani");
    // Records are numbered from 1 but items from 0, so record 1 here animates the second item,
    // Two.
    Set(L"DesktopIconIndex1", L"1");

    // Items 0 and 1 show the same green: only item 1 may change.
    StandinShell shell(
        {{L"One", 20, 20, L"#00ff00"}, {L"Two", 20, 120, L"#00ff00"}, {L"Three", 120, 20, L"#808080"}});
    ASSERT_TRUE(shell.Ready());
    ASSERT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
    c.SetHookProc();
    c.ResetAniTimer(100);
    c.LoadFirstAniIcons();
    std::set<COLORREF> seen;
    // The result is dropped on purpose of the two checks that follow, which say which of the
    // frames was missing.
    Eventually([&] {
        seen.insert(shell.Probe(standin::kItemIconPixel, 1));
        return seen.count(RGB(255, 0, 0)) && seen.count(RGB(0, 0, 255));
    });
    EXPECT_TRUE(seen.count(RGB(255, 0, 0))) << "first frame never shown";
    EXPECT_TRUE(seen.count(RGB(0, 0, 255))) << "second frame never shown";
    // Item 0 began with the same picture, so it would change too if the animation altered anything
    // the two items share.
    EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 0), RGB(0, 255, 0));

    // The argument is the item's index, not the record's number. The item's own icon must be back
    // by the time the call returns.
    c.DelAniIcon(1);
    EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
    // Two frame times at normal speed: a timer left running would have drawn over the icon again
    // by now.
    Sleep(200);
    EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));

    // Two records for one item: the later one wins, and stopping still gives the
    // item's own icon back.
    Set(L"NumofAnis", L"2");
    Set(L"AniIconName2", folder / L"spin.ani");
    Set(L"DesktopIconIndex2", L"1");
    c.ReloadAniIcons();
    EXPECT_TRUE(Eventually([&] { return shell.Probe(standin::kItemIconPixel, 1) != RGB(0, 255, 0); }));
    c.DelAniIcon(1);
    EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
    // The second record stays in the registry, but with the count back at 1 it is no longer used.
    Set(L"NumofAnis", L"1");

    // Reloading starts it again; removing the hook gives the icon back too.
    c.ReloadAniIcons();
    EXPECT_TRUE(Eventually([&] { return shell.Probe(standin::kItemIconPixel, 1) != RGB(0, 255, 0); }));
    c.RemoveHookProc();
    EXPECT_EQ(shell.Probe(standin::kItemIconPixel, 1), RGB(0, 255, 0));
    // A second removal, with nothing hooked any more, must do no harm before the hook is set
    // again.
    c.RemoveHookProc();
    // Hooked again (as around a shell refresh), the animation resumes by itself.
    c.SetHookProc();
    EXPECT_TRUE(Eventually([&] { return shell.Probe(standin::kItemIconPixel, 1) != RGB(0, 255, 0); }));
}

TEST_F(CompanionShell, IconAndLabelOfAnItemWrittenAsFiles) {
    lvtest::ScratchFolder home;
    // The folder is given with a trailing backslash here, while NothingHappensWithoutAShell gives
    // it without one.
    Set(L"HomeDir", home.Path() + L"\\");
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());

    // Item 3 is the yellow one with the accented label, so one call checks both the colour of the
    // icon and the encoding of the text.
    c.GetIconFromList(3);
    auto ico = lvtest::ReadBytes(home / L"TempIcon.ico");
    auto images = lv::formats::ReadIconFile(ico);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->entries.size(), 1u);
    EXPECT_EQ(images->entries[0].width, 32);
    // Windows loads the file here, so the result does not rest on the project's own icon reader
    // alone.
    HICON loaded = static_cast<HICON>(
        LoadImageW(nullptr, (home / L"TempIcon.ico").c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(lvtest::IconCenterColor(loaded), RGB(255, 255, 0));
    // An icon loaded from a file without LR_SHARED belongs to the caller and has to be destroyed.
    DestroyIcon(loaded);

    char ansi[16] = {};
    // With a length of -1 the count includes the terminating zero, so n - 1 is the length of the
    // text itself. The label is expected in the system's ANSI code page, followed by a line break.
    int n = WideCharToMultiByte(CP_ACP, 0, L"Caf\u00e9", -1, ansi, sizeof(ansi), nullptr, nullptr);
    auto text = lvtest::ReadBytes(home / L"TempIcon.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string(ansi, std::size_t(n - 1)) + "\r\n");

    // An index outside the list leaves both files as they were.
    lvtest::WriteBytes(home / L"TempIcon.ico", {'i', 'c', 'o'});
    lvtest::WriteBytes(home / L"TempIcon.txt", {'t', 'x', 't'});
    // The four items have indexes 0 to 3, so 4 is the first one past the end. The marker bytes
    // show any write, even one that leaves an empty file.
    for (int index : {4, -1, 1000}) {
        SCOPED_TRACE(index);
        c.GetIconFromList(index);
        EXPECT_EQ(lvtest::ReadBytes(home / L"TempIcon.ico"), (std::vector<std::uint8_t>{'i', 'c', 'o'}));
        EXPECT_EQ(lvtest::ReadBytes(home / L"TempIcon.txt"), (std::vector<std::uint8_t>{'t', 'x', 't'}));
    }
    // A valid index after the refused ones proves that the export still writes, so the unchanged
    // markers were not due to a broken call.
    c.GetIconFromList(0);
    EXPECT_EQ(lvtest::ReadBytes(home / L"TempIcon.txt"),
              (std::vector<std::uint8_t>{'M', 'y', ' ', 'C', 'o', 'm', 'p', 'u', 't', 'e', 'r', '\r', '\n'}));
}

// Every export, with sentinels in the outputs.
void CallEverything(const Companion& c, BOOL& visible, int& text, int& back) {
    c.SetHookProc();
    c.HideDesktop();
    c.ShowDesktop();
    c.CheckDesktop(&visible);
    c.HideStartBtn();
    c.ShowStartBtn();
    c.SetStartBtn();
    c.SaveIconPos(11);
    c.restoreiconpos(11);
    c.GetIconTextColor(&text, &back);
    c.SetIconTextColor(1, 2);
    c.LoadFirstAniIcons();
    c.ReloadAniIcons();
    c.DelAniIcon(0);
    c.ResetAniTimer(30);
    c.GetIconFromList(0);
    c.RemoveHookProc();
}

TEST_F(CompanionShell, NothingHappensWithoutAShell) {
    lvtest::ScratchFolder home;
    Set(L"HomeDir", home.Path());
    BOOL visible = 7;
    int text = 11, back = 12;
    CallEverything(c, visible, text, back);
    EXPECT_EQ(visible, 7);
    EXPECT_EQ(text, 11);
    EXPECT_EQ(back, 12);
    EXPECT_EQ(Get(kPositions, L"NumofItems 11"), L"<absent>");
    // Invalid attributes mean that the file does not exist: without an item there is no icon to
    // write.
    EXPECT_EQ(GetFileAttributesW((home / L"TempIcon.ico").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CompanionShell, DesktopWithoutTaskbarStillWorks) {
    StandinShell shell(FourItems(), false);
    ASSERT_TRUE(shell.Ready());
    Set(L"StartUse", L"1");
    c.SetHookProc();
    c.SetStartBtn(); // no Start button: nothing to do
    // The desktop is found on its own, so a missing taskbar must not keep the icons from being
    // hidden.
    c.HideDesktop();
    EXPECT_FALSE(IsWindowVisible(shell.ListView()));
    c.ShowDesktop();
}

TEST_F(CompanionShell, ShellClosingHalfWayIsSurvived) {
    lvtest::ScratchFolder folder;
    lvtest::AniSpec spec;
    spec.frames = {lvtest::SolidIcoFile(RGB(255, 0, 0)), lvtest::SolidIcoFile(RGB(0, 0, 255))};
    lvtest::WriteBytes(folder / L"spin.ani", lvtest::BuildAniFile(spec));
    Set(L"NumofAnis", L"1");
    Set(L"AniIconName1", folder / L"spin.ani");
    Set(L"DesktopIconIndex1", L"0");
    Set(L"StartUse", L"1");
    Set(L"StartCaption", L"Go!");
    {
        StandinShell shell(FourItems());
        ASSERT_TRUE(shell.Ready());
        c.SetHookProc();
        c.SetStartBtn();
        c.LoadFirstAniIcons();
        ASSERT_EQ(shell.ButtonText(), L"Go!");
        shell.Kill(); // the shell dies with the hook, the look and an animation in it
    }
    BOOL visible = 7;
    int text = 11, back = 12;
    // The library may still remember windows and a hook of the dead process. Every export must
    // return, and CheckDesktop must leave the 7 alone and not report an old state.
    CallEverything(c, visible, text, back);
    EXPECT_EQ(visible, 7);

    // A new shell is hooked afresh.
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    // Hooking has to let go of whatever belonged to the dead shell; if it took itself for still
    // hooked, the new button would keep its own caption.
    c.SetHookProc();
    c.SetStartBtn();
    EXPECT_EQ(shell.ButtonText(), L"Go!");
}

TEST_F(CompanionShell, FrozenShellDoesNotHangTheCaller) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    c.SetHookProc();
    shell.Probe(standin::kFreeze, 6000); // answered first, then the shell stops
    // These sentinels also stand in for a clock: a call that waited out the six seconds would come
    // back with the real colours in place of 11.
    int text = 11, back = 12;
    c.GetIconTextColor(&text, &back);
    c.SaveIconPos(11);
    // Only the return of this call matters; whether the look is applied later is not checked.
    c.SetStartBtn();
    EXPECT_EQ(text, 11);
    // A save that gets no answer must not leave a slot behind that looks complete, so the count is
    // not written.
    EXPECT_EQ(Get(kPositions, L"NumofItems 11"), L"<absent>");
}

TEST_F(CompanionShell, HookCallsAreIdempotent) {
    StandinShell shell(FourItems());
    ASSERT_TRUE(shell.Ready());
    // Counts the agent's message-only windows. They do not show up among top-level windows, so the
    // search starts from HWND_MESSAGE, and each found window is where the next search continues.
    auto agents = [] {
        int n = 0;
        for (HWND h = FindWindowExW(HWND_MESSAGE, nullptr, L"LVStartBtn Agent", nullptr); h;
             h = FindWindowExW(HWND_MESSAGE, h, L"LVStartBtn Agent", nullptr))
            ++n;
        return n;
    };
    c.SetHookProc();
    c.SetHookProc();
    EXPECT_EQ(agents(), 1); // the desktop and the taskbar share the stand-in's thread
    c.HideDesktop();
    c.RemoveHookProc();
    // The second removal finds no hook and must neither fail nor bring anything back.
    c.RemoveHookProc();
    EXPECT_EQ(agents(), 0);
    // What the user chose stays: the desktop icons remain hidden.
    EXPECT_FALSE(IsWindowVisible(shell.ListView()));
}

} // namespace
