// The stand-in shell run in a process of its own for one test: started with the items
// given, waited for until its desktop is painted, inspected from outside, closed (or
// killed) when the object goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lvtest {

struct DesktopItem {
    std::wstring label;
    int x = 0;
    int y = 0;
    std::wstring icon = L"#008000"; // "#RRGGBB" or "FILE,INDEX"
};

// How the stand-in lays its desktop out (see standin_shell.cpp).
struct StandinDesktop {
    bool tray = true;
    bool inWorkerW = false;     // the desktop's view in a top-level "WorkerW" window
    bool startTopLevel = false; // the Start button a top-level window, as on Windows Vista and 7
    bool packed = false;        // the icons packed into columns, as a shell that starts anew
    int generatedItems = 0;     // "Icon 1" to "Icon N" besides the items given
    SIZE spacing{0, 0};         // the list view's icon spacing; 0: its own
};

class StandinShell {
public:
    // inWorkerW: the desktop's view in a top-level "WorkerW" window; startTopLevel: the
    // Start button a top-level window of its own, as on Windows Vista and 7 (see
    // standin_shell.cpp).
    explicit StandinShell(const std::vector<DesktopItem>& items, bool tray = true, bool inWorkerW = false,
                          bool startTopLevel = false);
    StandinShell(const std::vector<DesktopItem>& items, const StandinDesktop& desktop);
    StandinShell(const StandinShell&) = delete;
    StandinShell& operator=(const StandinShell&) = delete;
    ~StandinShell();

    bool Ready() const { return listView_ != nullptr; }
    DWORD Pid() const { return process_.dwProcessId; }
    HWND Progman() const { return progman_; }
    HWND ListView() const { return listView_; }
    HWND StartButton() const { return startButton_; }

    // What the stand-in shows: see StandinProtocol.h. CLR_INVALID when it does not answer.
    COLORREF Probe(WPARAM kind, LPARAM lParam) const;
    // Any probe's answer; -1 when it does not answer within timeoutMs.
    LRESULT Ask(WPARAM kind, LPARAM lParam, UINT timeoutMs = 10000) const;
    // The stand-in's process is still running.
    bool Alive() const;
    // Labels and positions as the list view reports them to another process.
    std::vector<DesktopItem> Items() const;
    void MoveItem(int index, int x, int y) const;
    std::wstring ButtonText() const;
    // The list view's icon spacing: one cell of its grid.
    SIZE Spacing() const;
    // As the shell does when asked by someone else: every icon re-packed into columns.
    void Repack() const;
    // A new item in the first free cell, as a new file on the desktop; its index, or -1.
    int AddItem(const std::wstring& label) const;
    bool RemoveItem(int index) const;
    // LVM_GETITEMPOSITION messages the list view has answered (Items() sends one per item).
    LRESULT PositionReads() const;

    // WM_CLOSE and a wait for the process; killed when it does not end.
    void Close();
    // Ends the process at once, as a crash of the shell would.
    void Kill();

private:
    PROCESS_INFORMATION process_{};
    HWND progman_ = nullptr;
    HWND listView_ = nullptr;
    HWND startButton_ = nullptr;
};

// The next message of a number sent to a window of the stand-in's thread, held before it
// is handled (kHoldMessage) until GoOn or the object goes.
class HeldMessage {
public:
    HeldMessage(const StandinShell& shell, UINT message);
    HeldMessage(const HeldMessage&) = delete;
    HeldMessage& operator=(const HeldMessage&) = delete;
    ~HeldMessage();

    // The message has come and waits; false when it did not come within ms.
    bool WaitHeld(DWORD ms) const;
    void GoOn() const;

private:
    HANDLE held_ = nullptr;
    HANDLE goOn_ = nullptr;
};

} // namespace lvtest
