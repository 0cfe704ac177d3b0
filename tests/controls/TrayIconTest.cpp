// The tray icon as the main window sets it up: its notification record, the calls it makes
// to the shell (recorded, and passed on to the real shell), the cycling of its frames, its
// menu, its mouse events and the hiding of the application window when minimized.
#include "controls/TrayFrames.h"
#include "controls/TrayIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lv;

// One call to the shell as the component made it.
struct ShellCall {
    DWORD message = 0;
    NOTIFYICONDATAW record{};
    BOOL accepted = FALSE;
};

// Runs the thread's message loop for about the given time, and at least one round even for 0 ms.
// WM_TIMER messages are delivered only through such a loop, so a test that waits for the timer has
// to wait here rather than sleep. The unsigned subtraction stays right when GetTickCount wraps
// round to zero.
void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// The icon drawn at 16 x 16 on white, as 32-bit pixels.
std::vector<DWORD> Pixels(HICON icon) {
    std::vector<DWORD> pixels(16 * 16);
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down. At 32 bits a pixel the rows have
    // no padding, so the bitmap is exactly 16 * 16 DWORDs and can be copied in one piece.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 16, 16, WHITENESS);
    DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    // GDI may still hold the drawing in its batch; without the flush the direct read of the
    // bitmap's memory could miss it.
    GdiFlush();
    std::copy_n(static_cast<const DWORD*>(bits), pixels.size(), pixels.begin());
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back in first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

// A top-level window with a taskbar button, as the main window is; it records the menu
// commands it receives.
class AppWindow {
public:
    AppWindow() {
        // A class name can be registered only once in a process, so the static keeps the later
        // fixtures from registering it again and failing.
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"LumivistaTrayTestApp";
            return RegisterClassW(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, L"LumivistaTrayTestApp", L"tray test",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        // Stored only after creation, so the messages sent while CreateWindowExW runs find a null
        // pointer, which is why Proc tests it. The window keeps the object's address, so the
        // object must stay where it is.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~AppWindow() { DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }
    std::vector<int> commands;
    int menusOpened = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<AppWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_COMMAND)
            self->commands.push_back(LOWORD(wParam));
        // Counts each popup as it is about to open, which lets the menu test tell that the menu
        // really appeared.
        if (self && message == WM_INITMENUPOPUP)
            ++self->menusOpened;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND hwnd_ = nullptr;
};

class TrayIconTest : public testing::Test {
protected:
    TrayIconTest() : frames_(LoadTrayFrames()) {
        // Stands between the component and the shell. The braces evaluate from left to right, so
        // the record is copied as the component filled it before the real call is made, and the
        // shell's answer goes back to the component.
        tray_.emplace(nullptr, [this](DWORD message, NOTIFYICONDATAW& record) {
            ShellCall call{message, record, Shell_NotifyIconW(message, &record)};
            calls_.push_back(call);
            return call.accepted;
        });
    }
    // What the main window does at its creation, in its order.
    void SetUpAsTheMainWindowDoes() {
        // The frame list comes last, so the index and the cycling are set while there are no
        // frames yet; the tests then expect the index to be 0.
        tray_->SetCycleInterval(kTrayCycleIntervalMs);
        tray_->SetIconIndex(0);
        tray_->SetCycleIcons(true);
        tray_->SetPopupMenu(menu_, app_.Handle());
        tray_->SetIconList(frames_.get());
    }
    std::vector<ShellCall> CallsOf(DWORD message) const {
        std::vector<ShellCall> out;
        for (const ShellCall& call : calls_)
            if (call.message == message)
                out.push_back(call);
        return out;
    }
    // ImageList_GetIcon makes a new icon that the caller must destroy, which the UniqueIcon does
    // once the pixels are read. Icons are compared by pixels because the handle of such a copy
    // differs from the one given to the shell.
    std::vector<DWORD> Frame(int index) const {
        UniqueIcon icon(ImageList_GetIcon(frames_.get(), index, ILD_NORMAL));
        return Pixels(icon.get());
    }
    // Plays the shell's part: the icon's id travels in wParam and the mouse message in lParam.
    // SendMessage returns only when the window has handled it, so the events can be checked
    // straight afterwards.
    static void Notify(HWND window, UINT mouseMessage) {
        SendMessageW(window, kTrayCallbackMessage, kTrayIconId, mouseMessage);
    }

    UniqueImageList frames_;
    AppWindow app_;
    HMENU menu_ = [] {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 221, L"Restore");
        AppendMenuW(menu, MF_STRING, 222, L"Exit");
        return menu;
    }();
    std::vector<ShellCall> calls_;
    // Declared last so that it is destroyed first: taking the icon away still calls the recorder,
    // which needs calls_. Being optional, it can also be destroyed in the middle of a test.
    std::optional<TTrayIcon> tray_;
};

TEST_F(TrayIconTest, RecordHasTheShellsFirstLayout) {
    const NOTIFYICONDATAW& record = tray_->Record();
    // The size of the structure up to a tip of 64 characters. On 32 bits that is six 4-byte fields
    // and 128 bytes of text, 152; on 64 bits the two handles take 8 bytes each and two gaps of 4
    // are added, giving 40 + 128 = 168.
    EXPECT_EQ(record.cbSize, sizeof(void*) == 8 ? 168u : 152u);
    EXPECT_EQ(record.hWnd, tray_->MessageWindow());
    EXPECT_EQ(record.uID, 1u);
    // NIF_MESSAGE, NIF_ICON and NIF_TIP together: 1 + 2 + 4.
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, 2048u);
    ASSERT_NE(tray_->Icon(), nullptr) << "the built-in picture SMTRAYICON";
    EXPECT_EQ(record.hIcon, tray_->Icon());
    EXPECT_FALSE(IsWindowVisible(tray_->MessageWindow()));
    wchar_t cls[64] = {};
    GetClassNameW(tray_->MessageWindow(), cls, 64);
    EXPECT_STREQ(cls, L"TTrayIconWindow");
}

TEST_F(TrayIconTest, IconIsAddedShowingFrameZeroAndTheShellAcceptsIt) {
    ASSERT_EQ(ImageList_GetImageCount(frames_.get()), 8);
    SetUpAsTheMainWindowDoes();
    EXPECT_EQ(tray_->IconIndex(), 0);
    EXPECT_TRUE(CallsOf(NIM_ADD).empty()) << "nothing is added while the option is off";
    tray_->SetIconVisible(true);
    auto adds = CallsOf(NIM_ADD);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(adds[0].accepted);
    EXPECT_EQ(adds[0].record.cbSize, tray_->Record().cbSize);
    EXPECT_EQ(Pixels(adds[0].record.hIcon), Frame(0));
    tray_->SetIconVisible(true);
    EXPECT_EQ(CallsOf(NIM_ADD).size(), 1u) << "the same value again adds nothing";

    tray_->SetIconVisible(false);
    auto deletes = CallsOf(NIM_DELETE);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_TRUE(deletes[0].accepted);
}

TEST_F(TrayIconTest, CyclingShowsEachFrameInTurnAndStartsAgainAfterTheLast) {
    SetUpAsTheMainWindowDoes();
    tray_->SetIconVisible(true);
    calls_.clear();
    // Nine steps over eight frames pass the end once: step 7 shows frame 7, step 8 frame 0 and
    // step 9 frame 1. No messages are pumped here, so the timer cannot add steps of its own.
    for (int step = 1; step <= 9; ++step) {
        SCOPED_TRACE(step);
        tray_->CycleStep();
        const int expected = step % 8;
        EXPECT_EQ(tray_->IconIndex(), expected);
        ASSERT_FALSE(calls_.empty());
        EXPECT_EQ(calls_.back().message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_TRUE(calls_.back().accepted);
        EXPECT_EQ(Pixels(calls_.back().record.hIcon), Frame(expected));
    }
}

TEST_F(TrayIconTest, TheTimerCyclesStopsOnItsFrameAndRestartsFromFrameZero) {
    SetUpAsTheMainWindowDoes();
    tray_->SetIconVisible(true);
    // The timer steps on its own while cycling is on.
    const DWORD start = GetTickCount();
    while (tray_->IconIndex() < 3 && GetTickCount() - start < 10000)
        Pump(10);
    ASSERT_GE(tray_->IconIndex(), 3);

    tray_->SetCycleIcons(false);
    const int stopped = tray_->IconIndex();
    const std::size_t callsWhenStopped = calls_.size();
    // Messages go on being pumped, so a timer that was still running would have its chance to
    // step.
    Pump(700);
    EXPECT_EQ(tray_->IconIndex(), stopped) << "stays on the frame it showed";
    EXPECT_EQ(calls_.size(), callsWhenStopped);

    tray_->SetCycleIcons(true);
    EXPECT_EQ(tray_->IconIndex(), 0) << "restarts from frame 0";
    EXPECT_EQ(Pixels(calls_.back().record.hIcon), Frame(0));
    const DWORD again = GetTickCount();
    // Pumps in short slices and stops as soon as the index leaves 0, so that the check sees the
    // first step and not a later one.
    while (tray_->IconIndex() == 0 && GetTickCount() - again < 10000)
        Pump(10);
    EXPECT_EQ(tray_->IconIndex(), 1);
}

TEST_F(TrayIconTest, IndexIsClampedToTheFramesAndIsZeroWithoutAList) {
    tray_->SetIconIndex(5);
    EXPECT_EQ(tray_->IconIndex(), 0);
    tray_->SetIconList(frames_.get());
    // With eight frames the last index is 7, so 20 comes down to 7, and the negative value below
    // goes up to 0.
    tray_->SetIconIndex(20);
    EXPECT_EQ(tray_->IconIndex(), 7);
    tray_->SetIconIndex(-3);
    EXPECT_EQ(tray_->IconIndex(), 0);
}

TEST_F(TrayIconTest, HintFillsTheTipUpTo63Characters) {
    // The tip has room for 64 characters including the terminating null, so 63 of these 70 remain.
    const std::wstring longHint(70, L'h');
    tray_->SetHint(longHint);
    EXPECT_EQ(std::wstring(tray_->Record().szTip), std::wstring(63, L'h'));
    EXPECT_TRUE(tray_->Record().uFlags & NIF_TIP);
    ASSERT_FALSE(calls_.empty());
    // The shell is told of the new hint even though the icon has not been made visible in this
    // test.
    EXPECT_EQ(calls_.back().message, static_cast<DWORD>(NIM_MODIFY));
    tray_->SetHint(L"");
    EXPECT_EQ(tray_->Record().szTip[0], L'\0');
    EXPECT_FALSE(tray_->Record().uFlags & NIF_TIP);
}

// Closes the tray menu from within its own loop, once it has opened.
int* openedMenus = nullptr;
// A timer procedure receives no pointer of the caller's, so the menu count reaches it through a
// global. It runs on the thread that shows the menu, as EndMenu needs, and does nothing while no
// menu has opened.
void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (*openedMenus > 0)
        EndMenu();
}

TEST_F(TrayIconTest, MenuOpensOnTheRightButtonPressNotItsRelease) {
    SetUpAsTheMainWindowDoes();
    std::vector<std::wstring> events;
    tray_->OnMouseDown = [&](TrayButton button, UINT shift, POINT) {
        if (button == TrayButton::Right && (shift & kRightButton))
            events.push_back(L"down right");
    };
    tray_->OnMouseUp = [&](TrayButton button, UINT, POINT) {
        if (button == TrayButton::Right)
            events.push_back(L"up right");
    };
    // The menu's own loop runs inside the press; a timer closes it from within.
    openedMenus = &app_.menusOpened;
    // Without a window the system picks the timer's id, and KillTimer needs that returned id. The
    // timer repeats, so a tick that comes before the menu opens does no harm; a later one closes
    // it.
    const UINT_PTR closer = SetTimer(nullptr, 0, 200, CloseOpenMenu);
    // The release is sent first, on its own, to show that it raises its event without opening a
    // menu.
    Notify(tray_->MessageWindow(), WM_RBUTTONUP);
    EXPECT_EQ(app_.menusOpened, 0);
    Notify(tray_->MessageWindow(), WM_RBUTTONDOWN);
    KillTimer(nullptr, closer);
    EXPECT_EQ(app_.menusOpened, 1);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"up right", L"down right"}));
}

TEST_F(TrayIconTest, ClicksAndDoubleClicks) {
    std::vector<std::wstring> events;
    tray_->OnClick = [&] { events.push_back(L"click"); };
    tray_->OnDblClick = [&] { events.push_back(L"double"); };
    tray_->OnMouseDown = [&](TrayButton, UINT shift, POINT) {
        events.push_back(shift & kLeftButton ? L"down left" : L"down");
    };
    tray_->OnMouseUp = [&](TrayButton, UINT, POINT) { events.push_back(L"up"); };
    // The shell's sequence for a double click with the left button.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        Notify(tray_->MessageWindow(), message);
    // The second press arrives as the double-click message, so it gives "double" and no second
    // "down left". The release after it gives only "up", while the first release gives "click"
    // before "up".
    EXPECT_EQ(events, (std::vector<std::wstring>{L"down left", L"click", L"up", L"double", L"up"}));
    events.clear();
    Notify(tray_->MessageWindow(), WM_MBUTTONDBLCLK);
    Notify(tray_->MessageWindow(), WM_RBUTTONDBLCLK);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"double", L"double"}));
}

TEST_F(TrayIconTest, MinimizingHidesTheTaskbarButtonOnlyWhileTheIconIsShown) {
    int minimized = 0;
    int restored = 0;
    tray_->OnMinimize = [&] { ++minimized; };
    tray_->OnRestore = [&] { ++restored; };
    tray_->SetApplicationWindow(app_.Handle());

    // The option off: the window stays, minimized, with its taskbar button.
    ShowWindow(app_.Handle(), SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(app_.Handle()));
    EXPECT_TRUE(IsWindowVisible(app_.Handle()));
    EXPECT_EQ(minimized, 0);
    ShowWindow(app_.Handle(), SW_RESTORE);
    // OnRestore fires with the option off as well, whereas OnMinimize has stayed at 0; the second
    // half therefore ends with 2 restores but 1 minimize.
    EXPECT_EQ(restored, 1);

    // The option on: minimized, the window is hidden; restored, it shows again.
    tray_->SetIconVisible(true);
    ShowWindow(app_.Handle(), SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(app_.Handle()));
    EXPECT_EQ(minimized, 1);
    ShowWindow(app_.Handle(), SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(app_.Handle()));
    EXPECT_FALSE(IsIconic(app_.Handle()));
    EXPECT_EQ(restored, 2);
}

TEST_F(TrayIconTest, EndOfSessionTakesTheIconAwayAndSoDoesDestruction) {
    tray_->SetIconVisible(true);
    EXPECT_EQ(SendMessageW(tray_->MessageWindow(), WM_QUERYENDSESSION, 0, 0), 1);
    // A wParam of FALSE means that the session is not ending after all, so the icon has to survive
    // this message.
    SendMessageW(tray_->MessageWindow(), WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(CallsOf(NIM_DELETE).empty()) << "the session goes on";
    SendMessageW(tray_->MessageWindow(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(CallsOf(NIM_DELETE).size(), 1u);

    // Shows the icon once more so that the destruction has one to remove, which takes the count
    // from 1 to 2.
    tray_->SetIconVisible(true);
    tray_.reset();
    EXPECT_EQ(CallsOf(NIM_DELETE).size(), 2u);
}

} // namespace
