/*
 * Runs a modal dialog on a second thread while the test's own thread polls for its windows, reads
 * them and posts clicks to them. The finished flag and the thread id are shared as atomics, while
 * the body's result is handed over by the join. Lookups poll because a window appears some time
 * after its thread starts.
 */
#include "support/DialogDriver.h"

#include "base/ProgramDirectories.h"
#include "controls/Bitmaps.h"

#include <gtest/gtest.h>

namespace lvtest {

// The class declares thread_ last, so the flag, the id and the result are initialised before the
// new thread can write them.
UiThread::UiThread(std::function<int()> body)
    : thread_([this, body = std::move(body)] {
          threadId_ = GetCurrentThreadId();
          result_ = body();
          done_ = true;
      }) {}

int UiThread::Finish() {
    for (int i = 0; i < 200 && !done_; ++i)
        Sleep(25);
    // Reached after 200 waits of 25 ms, five seconds. Each pass records a failure and posts
    // WM_QUIT again, until the body has returned.
    while (!done_) {
        ADD_FAILURE() << "the dialog did not close; quitting its loop";
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        Sleep(200);
    }
    thread_.join();
    // Read after the join, which makes the other thread's write to this plain int visible here.
    return result_;
}

UiThread::~UiThread() {
    if (thread_.joinable())
        Finish();
}

namespace {

HWND WaitForVisible(const wchar_t* className, const wchar_t* caption) {
    for (int i = 0; i < 400; ++i) {
        HWND hwnd = FindWindowW(className, caption);
        if (hwnd && IsWindowVisible(hwnd))
            return hwnd;
        Sleep(25);
    }
    return nullptr;
}

} // namespace

HWND WaitForWindow(const wchar_t* className, const std::wstring& caption) {
    return WaitForVisible(className, caption.c_str());
}

HWND WaitForWindow(const wchar_t* className) {
    return WaitForVisible(className, nullptr);
}

namespace {

struct ClassSearch {
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK SearchClass(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    wchar_t name[128] = {};
    GetClassNameW(child, name, 128);
    if (lstrcmpiW(name, search->className) != 0)
        return TRUE;
    search->found = child;
    // FALSE ends the enumeration, so the first match is the one kept.
    return FALSE;
}

} // namespace

HWND ChildOfClass(HWND parent, const wchar_t* className) {
    ClassSearch search{className};
    EnumChildWindows(parent, SearchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

RECT ChildBox(HWND dialog, int id) {
    RECT box{};
    HWND child = GetDlgItem(dialog, id);
    EXPECT_NE(nullptr, child) << "control " << id;
    GetWindowRect(child, &box);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

std::wstring Text(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

void SaveScreenshot(HWND hwnd, const std::wstring& name) {
    Sleep(400);                                     // let the dialog's thread finish painting
    std::wstring folder = lv::ProgramFolder();      // bin
    // "C:\build\bin" is cut to "C:\build\", keeping the separator for the name appended next.
    folder.resize(folder.find_last_of(L"\\/") + 1); // the build folder
    folder += L"screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    RECT frame;
    GetWindowRect(hwnd, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    lv::UniqueBitmap shot = lv::CreateCanvasBitmap(width, height);
    {
        lv::BitmapCanvas canvas(shot.get());
        lv::WindowDc screen(nullptr);
        BitBlt(canvas.Dc(), 0, 0, width, height, screen.get(), frame.left, frame.top, SRCCOPY);
    }
    EXPECT_TRUE(lv::SaveBitmapFile(shot.get(), folder + L"\\" + name + L".bmp"));
}

// Posted, not sent: a sent click that opens a modal dialog would not return until that dialog
// closed.
void Click(HWND dialog, int id) {
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

} // namespace lvtest
