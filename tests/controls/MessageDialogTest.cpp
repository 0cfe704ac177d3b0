// The real question and alert dialogs under Wine, driven from a second thread the way a
// user (or another program) would: found by class and caption, buttons pressed, controls
// measured. A screenshot of each goes to build/<preset>/screenshots for people to look at.
#include "support/DialogDriver.h"

#include "controls/AlertDialog.h"
#include "controls/AskUserDialog.h"
#include "controls/Bitmaps.h"
#include "controls/DialogParts.h"

#include "controls/ModalDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace lvtest;
using lv::TAskUserDialog;

// The pattern of the dialog tests: the question blocks on the UiThread while this thread finds the
// window, measures it and presses a button, and Finish then gives the value the call returned. All
// measuring has to come before the click, because the window is destroyed once the question is
// answered.
TEST(QuestionDialog, ShortMessageIsThreeHundredWideWithYesAndNoAroundTheCentre) {
    UiThread ui([] { return lv::AskUserWithDialog(L"Question short", L"Save?", L"Yes", L"No", L""); });
    HWND dialog = WaitForWindow(TAskUserDialog::kClassName, L"Question short");
    ASSERT_NE(nullptr, dialog);
    RECT client;
    GetClientRect(dialog, &client);
    const RECT yes = ChildBox(dialog, TAskUserDialog::kYesId), no = ChildBox(dialog, TAskUserDialog::kNoId);
    const RECT prompt = ChildBox(dialog, TAskUserDialog::kPromptId);
    const RECT image = ChildBox(dialog, TAskUserDialog::kImageId);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(300, client.right);
    EXPECT_EQ(8, no.left - yes.right);
    // Half the gap of 8 lies on each side of the centre: with a width of 300, Yes runs from 59 to
    // 146 and No starts at 154.
    EXPECT_EQ(150 - 4, yes.right);
    EXPECT_EQ(client.bottom - 16, yes.bottom);
    EXPECT_EQ(87, yes.right - yes.left);
    EXPECT_EQ(28, yes.bottom - yes.top);
    EXPECT_EQ(image.bottom - image.top, prompt.bottom - prompt.top)
        << "the balloon is as high as the picture";
    EXPECT_EQ(80, prompt.left);
    EXPECT_EQ(16, prompt.top);
    EXPECT_EQ(12, image.top);
    // The third button exists even when its text is empty; it is just hidden.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, TAskUserDialog::kCancelId)));
    EXPECT_EQ(L"Yes", Text(GetDlgItem(dialog, TAskUserDialog::kYesId)));
    EXPECT_EQ(L"No", Text(GetDlgItem(dialog, TAskUserDialog::kNoId)));
    EXPECT_EQ(L"Save?", Text(GetDlgItem(dialog, TAskUserDialog::kPromptId)));
    EXPECT_EQ(L"", Text(GetDlgItem(dialog, TAskUserDialog::kTestId))) << "the measuring label is emptied";
    SaveScreenshot(dialog, L"question-short");
    Click(dialog, TAskUserDialog::kYesId);
    EXPECT_EQ(6, ui.Finish());
    EXPECT_FALSE(IsWindow(dialog)) << "the question dialog is destroyed after each question";
}

TEST(QuestionDialog, ManyLinesGrowTheBalloonAndMoveThePictureAndButtons) {
    // A carriage return alone separates the lines. The string is declared before ui, whose lambda
    // refers to it, so it outlives the thread object.
    const std::wstring message = L"Some of your Desktop icons have been modified.\rDo you want to save the "
                                 L"changes?\rLine three\rLine four\rLine five\rLine six\rLine seven";
    UiThread ui([&] { return lv::AskUserWithDialog(L"Question long", message, L"Yes", L"No", L""); });
    HWND dialog = WaitForWindow(TAskUserDialog::kClassName, L"Question long");
    ASSERT_NE(nullptr, dialog);
    RECT client;
    GetClientRect(dialog, &client);
    const RECT prompt = ChildBox(dialog, TAskUserDialog::kPromptId);
    const RECT image = ChildBox(dialog, TAskUserDialog::kImageId);
    const RECT no = ChildBox(dialog, TAskUserDialog::kNoId);
    const int promptHeight = prompt.bottom - prompt.top, imageHeight = image.bottom - image.top;
    EXPECT_GT(promptHeight, imageHeight);
    // Centres the picture on the balloon, whose top is at 16. The halves are rounded separately:
    // heights of 120 and 65 give 60 - 32 + 16 = 44, while halving the difference of 55 would give
    // 43.
    EXPECT_EQ(promptHeight / 2 - imageHeight / 2 + 16, image.top);
    EXPECT_GT(client.right, 300);
    EXPECT_EQ(prompt.right + 40, client.right);
    // Below the balloon come a gap of 16, the button height of 28 and another 16. The next check
    // fixes the lower gap, which leaves the upper one at 16.
    EXPECT_EQ(prompt.bottom + 28 + 32, client.bottom);
    EXPECT_EQ(client.bottom - 16, no.bottom);
    SaveScreenshot(dialog, L"question-many-lines");
    Click(dialog, TAskUserDialog::kNoId);
    EXPECT_EQ(7, ui.Finish());
}

TEST(QuestionDialog, ThirdButtonCentresTheMiddleOneAndAnswersTwo) {
    UiThread ui([] {
        return lv::AskUserWithDialog(L"Question three", L"Apply the theme?", L"Yes", L"No", L"Cancel");
    });
    HWND dialog = WaitForWindow(TAskUserDialog::kClassName, L"Question three");
    ASSERT_NE(nullptr, dialog);
    RECT client;
    GetClientRect(dialog, &client);
    const RECT yes = ChildBox(dialog, TAskUserDialog::kYesId), no = ChildBox(dialog, TAskUserDialog::kNoId);
    const RECT cancel = ChildBox(dialog, TAskUserDialog::kCancelId);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, TAskUserDialog::kCancelId)));
    // With three buttons No sits in the middle and the others stand 4 away from it. 87 / 2 rounds
    // down to 43, so at a client width of 300 No starts at 107, Yes ends at 103 and Cancel starts
    // at 198.
    EXPECT_EQ(client.right / 2 - 87 / 2, no.left);
    EXPECT_EQ(4, no.left - yes.right);
    EXPECT_EQ(4, cancel.left - no.right);
    EXPECT_EQ(yes.top, cancel.top);
    EXPECT_EQ(L"Cancel", Text(GetDlgItem(dialog, TAskUserDialog::kCancelId)));
    SaveScreenshot(dialog, L"question-three-buttons");
    Click(dialog, TAskUserDialog::kCancelId);
    EXPECT_EQ(2, ui.Finish());
}

// The picture follows the button's text, but the answer follows its place: a second button
// labelled Cancel shows the third button's picture and still answers 7, not 2.
TEST(QuestionDialog, SecondButtonCancelTakesTheThirdButtonsPicture) {
    UiThread ui([] { return lv::AskUserWithDialog(L"Question cancel", L"Go on?", L"OK", L"Cancel", L""); });
    HWND dialog = WaitForWindow(TAskUserDialog::kClassName, L"Question cancel");
    ASSERT_NE(nullptr, dialog);
    // The picture each button carries.
    auto picture = [&](int id) { return GetPropW(GetDlgItem(dialog, id), lv::kButtonPictureProperty); };
    const HANDLE first = picture(TAskUserDialog::kYesId), second = picture(TAskUserDialog::kNoId);
    const HANDLE third = picture(TAskUserDialog::kCancelId);
    // GetPropW gives null for a window without the property, so without this check two missing
    // pictures would count as equal.
    EXPECT_NE(nullptr, third);
    EXPECT_EQ(third, second);
    EXPECT_NE(first, second);
    Click(dialog, TAskUserDialog::kNoId);
    EXPECT_EQ(7, ui.Finish());
}

// Escape stands for the last button on show: No with two buttons, Cancel with three. Enter answers
// with the first.
TEST(QuestionDialog, KeyboardEnterAnswersTheFirstAndEscapeTheSecond) {
    const struct {
        const char* name;
        WPARAM key;
        const wchar_t* third;
        int answer;
    } cases[] = {
        {"enter", VK_RETURN, L"", 6},
        {"escape", VK_ESCAPE, L"", 7},
        {"escape with a third button", VK_ESCAPE, L"Cancel", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiThread ui(
            [&] { return lv::AskUserWithDialog(L"Question keys", L"Keys?", L"Yes", L"No", c.third); });
        HWND dialog = WaitForWindow(TAskUserDialog::kClassName, L"Question keys");
        ASSERT_NE(nullptr, dialog);
        HWND target = GetDlgItem(dialog, TAskUserDialog::kYesId);
        // Posted rather than sent, so the key passes through the dialog's message loop as a typed
        // one does, instead of going straight to the button's window procedure.
        PostMessageW(target, WM_KEYDOWN, c.key, 1);
        // The value marks a key being released: a repeat count of 1 with the two top bits,
        // previous state and transition, set.
        PostMessageW(target, WM_KEYUP, c.key, 0xC0000001);
        EXPECT_EQ(c.answer, ui.Finish());
        // The rows share one caption, so the next WaitForWindow could find this dialog again.
        // Waits up to a second, 100 times 10 ms, for it to go.
        for (int i = 0; i < 100 && IsWindow(dialog); ++i)
            Sleep(10);
    }
}

using lv::TAlertDialog;

TEST(AlertDialog, IsMadeOnceAndReusedWithShortTextsAtLeast190Wide) {
    std::atomic<HWND> created{nullptr};
    std::atomic<bool> madeAtStart{true};
    UiThread ui([&] {
        lv::CreateAlertDialog();
        madeAtStart = lv::AlertDialogWindow() != nullptr;
        lv::ShowAlertWithDialog(L"Alert short", L"Done.");
        created = lv::AlertDialogWindow();
        lv::ShowAlertWithDialog(L"Alert longer", L"The icon cache has been rebuilt.\rRestart Windows to see "
                                                 L"every icon in its new form.");
        const bool alive = lv::AlertDialogWindow() == created.load() && IsWindow(created.load());
        lv::DestroyAlertDialog();
        return alive ? 1 : 0;
    });
    HWND dialog = WaitForWindow(TAlertDialog::kClassName, L"Alert short");
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(madeAtStart.load()) << "made with the first message";
    const RECT prompt = ChildBox(dialog, TAlertDialog::kPromptId);
    const RECT image = ChildBox(dialog, TAlertDialog::kImageId);
    const RECT ok = ChildBox(dialog, TAlertDialog::kOkId);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(190, prompt.right - prompt.left);
    const LONG centreWidth = std::max<LONG>(87 + 200, (image.right - image.left) + 190 + 40);
    EXPECT_EQ(centreWidth / 2 - 87 / 2, ok.left) << "OK is centred on the centre width";
    EXPECT_EQ(std::max<LONG>(prompt.bottom, image.bottom) + 16, ok.top);
    EXPECT_EQ(prompt.right + 40, client.right);
    EXPECT_EQ(L"OK", Text(GetDlgItem(dialog, TAlertDialog::kOkId)));
    SaveScreenshot(dialog, L"alert-short");
    Click(dialog, TAlertDialog::kOkId);

    HWND again = WaitForWindow(TAlertDialog::kClassName, L"Alert longer");
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(dialog, again) << "the same dialog is reused";
    EXPECT_EQ(created.load(), dialog) << "and kept as the program's";
    EXPECT_GT(ChildBox(again, TAlertDialog::kPromptId).right - ChildBox(again, TAlertDialog::kPromptId).left,
              190);
    SaveScreenshot(again, L"alert-two-lines");
    PostMessageW(GetDlgItem(again, TAlertDialog::kOkId), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(1, ui.Finish());
}

// Destroying first makes sure there is no shared dialog. The window made for this one alert must
// not become the shared one, so AlertDialogWindow is null again afterwards.
TEST(AlertDialog, WithoutTheProgramsDialogATemporaryOneIsUsedAndDiscarded) {
    UiThread ui([] {
        lv::DestroyAlertDialog();
        lv::ShowAlertWithDialog(L"Alert temporary", L"Only this once.");
        return lv::AlertDialogWindow() == nullptr ? 1 : 0;
    });
    HWND dialog = WaitForWindow(TAlertDialog::kClassName, L"Alert temporary");
    ASSERT_NE(nullptr, dialog);
    Click(dialog, TAlertDialog::kOkId);
    EXPECT_EQ(1, ui.Finish());
    EXPECT_FALSE(IsWindow(dialog));
}

VOID CALLBACK SecondAlert(HWND, UINT, UINT_PTR id, DWORD) {
    // Must come before the alert: the message box runs its own message loop, in which a timer
    // still alive would fire again every 300 ms and open more boxes.
    KillTimer(nullptr, id);
    lv::ShowAlertWithDialog(L"Alert nested second", L"While the first is open");
}

TEST(AlertDialog, AnAlertWhileTheAlertIsOnScreenGoesToThePlainMessageBox) {
    UiThread ui([] {
        lv::CreateAlertDialog();
        // A timer without a window belongs to the thread, and its callback runs when a message
        // loop dispatches it. Here that is the loop of the first alert, so the second alert starts
        // on the same thread while the first is still waiting.
        SetTimer(nullptr, 0, 300, SecondAlert);
        lv::ShowAlertWithDialog(L"Alert nested first", L"First message");
        lv::DestroyAlertDialog();
        return 0;
    });
    HWND first = WaitForWindow(TAlertDialog::kClassName, L"Alert nested first");
    ASSERT_NE(nullptr, first);
    // #32770 is the system's own dialog class, which message boxes use.
    HWND box = WaitForWindow(L"#32770", L"Alert nested second");
    ASSERT_NE(nullptr, box) << "the second message comes in the system's message box";
    EXPECT_EQ(nullptr, FindWindowW(TAlertDialog::kClassName, L"Alert nested second"));
    bool found = false;
    // Looks through the direct children for the message text, so the test doesn't depend on the id
    // of the box's label.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        found = found || Text(child) == L"While the first is open";
    EXPECT_TRUE(found);
    SaveScreenshot(box, L"alert-nested-message-box");
    // What the box would receive if its OK button were pressed.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 200 && IsWindow(box); ++i)
        Sleep(10);
    // Closing the inner box must leave the outer alert open. The box goes first because the first
    // alert's call can't return until the nested one has.
    EXPECT_TRUE(IsWindowVisible(first));
    Click(first, TAlertDialog::kOkId);
    EXPECT_EQ(0, ui.Finish());
}

} // namespace

namespace {

// A dialog whose handling of one message throws.
class ThrowingDialog : public lv::ModalDialog {
public:
    bool Make() { return CreateDialogWindow(L"LumivistaThrowingDialog", WS_POPUP, nullptr); }

private:
    // Returning false leaves the other messages to the base class, so the window can be created
    // normally and just WM_APP throws.
    bool HandleMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_APP)
            throw std::runtime_error("thrown while handling a message");
        return false;
    }
};

// SendMessageW to a window of the same thread runs its procedure directly. The exception must
// therefore end inside the procedure, which answers 0 and leaves the window usable.
TEST(ModalDialog, NothingThrownCrossesTheDialogProcedure) {
    ThrowingDialog dialog;
    ASSERT_TRUE(dialog.Make());
    EXPECT_EQ(0, SendMessageW(dialog.Handle(), WM_APP, 0, 0));
    EXPECT_TRUE(IsWindow(dialog.Handle())) << "the dialog goes on";
}

// Faults of the calling thread, seen first-hand: one that escapes a window procedure can be
// swallowed by the system on its way out.
class FaultCounter {
public:
    FaultCounter() : handler_(AddVectoredExceptionHandler(1, Count)) { faults = 0; }
    ~FaultCounter() { RemoveVectoredExceptionHandler(handler_); }
    static inline std::atomic<int> faults{0};

private:
    static LONG CALLBACK Count(EXCEPTION_POINTERS* info) {
        if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
            ++faults;
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* handler_;
};

// The window goes with its dialog: its last messages (WM_DESTROY, WM_NCDESTROY) must not reach
// the part of the object the destructors have taken away already.
TEST(ModalDialog, TheWindowEndsWithTheDialogWithoutAFault) {
    const std::function<void()> dialogs[] = {
        [] { lv::TAlertDialog alert; },
        [] { TAskUserDialog question(L"Question end", L"Go?", L"Yes", L"No", L""); },
        [] {
            ThrowingDialog plain;
            EXPECT_TRUE(plain.Make());
        },
    };
    for (const auto& makeAndEnd : dialogs) {
        FaultCounter counter;
        makeAndEnd();
        EXPECT_EQ(FaultCounter::faults.load(), 0);
    }
}

} // namespace
