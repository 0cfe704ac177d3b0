// Driving the program's modal windows in a test the way a user (or another program)
// would: the code under test runs on a thread of its own, as the program's one UI thread,
// and the test finds its windows by class and caption, reads and presses their controls
// and keeps a screenshot of each for people to look at.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace lvtest {

class UiThread {
public:
    explicit UiThread(std::function<int()> body);
    // Waits for the body; a body still running after the wait is ended with WM_QUIT, which
    // the modal loops give up on.
    int Finish();
    ~UiThread();

private:
    std::atomic<bool> done_{false};
    std::atomic<DWORD> threadId_{0};
    int result_ = -1;
    std::thread thread_;
};

// A visible top-level window of the class and caption (any caption when null); null after
// ten seconds.
HWND WaitForWindow(const wchar_t* className, const std::wstring& caption);
HWND WaitForWindow(const wchar_t* className);
// The first child window of the class at any depth below parent; null when there is none.
HWND ChildOfClass(HWND parent, const wchar_t* className);
// A child's rectangle in its dialog's client coordinates.
RECT ChildBox(HWND dialog, int id);
std::wstring Text(HWND hwnd);
// Saves what the screen shows of the window in the build's "screenshots" folder.
void SaveScreenshot(HWND hwnd, const std::wstring& name);
void Click(HWND dialog, int id);

} // namespace lvtest
