// Runs the real program in a folder of its own and watches it from outside, the way a user
// or an automation tool sees it: its windows, their controls and its dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lvtest {

// Copies lumivista.exe from the test's own folder into folder; with the companion, also
// the recording stand-in library as LVStartBtn.DLL.
void InstallProgram(const std::wstring& folder, bool withCompanion);
// Copies what the build puts beside the program besides it: the "Skins" folder with the
// skins that ship, and the help file.
void InstallSkinsAndHelp(const std::wstring& folder);
std::wstring TestBinaryFolder();

class ProgramRun {
public:
    ProgramRun(const std::wstring& exe, const std::wstring& arguments);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    // Ends the program if it still runs.
    ~ProgramRun();

    DWORD Pid() const { return pi_.dwProcessId; }
    bool Started() const { return pi_.hProcess != nullptr; }
    // Waits (handling this thread's messages) until the program ends; false on timeout.
    bool WaitExit(DWORD ms, DWORD* exitCode = nullptr);
    bool HasExited() const;
    // A top-level window of the program with this class (visible only, when asked).
    HWND FindWindowOfClass(const wchar_t* cls, bool visibleOnly) const;
    HWND WaitWindow(const wchar_t* cls, DWORD ms, bool visibleOnly);
    // Whether any window of the program was seen visible during the waits.
    bool SawVisibleWindow() const { return sawVisible_; }

private:
    void Watch();
    PROCESS_INFORMATION pi_{};
    bool sawVisible_ = false;
};

// Handles this thread's messages for ms milliseconds.
void Pump(DWORD ms);
// The child of parent (at any depth) with this control id.
HWND ControlById(HWND parent, int id);
// A page of the main window chosen in its page list, as a click there chooses it.
void ChoosePage(HWND main, int page);
std::wstring WindowText(HWND hwnd);
// The text of a message box: its static text child.
std::wstring DialogMessage(HWND dialog);
std::string ReadTextFile(const std::wstring& path);
// Writes what the screen shows of the window as a 24-bit bitmap file.
bool SaveWindowPicture(HWND hwnd, const std::wstring& path);
// What the screen shows in the area (screen coordinates), as 32-bit pixels row by row,
// and the same written as a bitmap file.
std::vector<DWORD> ScreenPixels(const RECT& area);
// The pixel the screen shows at a point of a window's client area.
COLORREF ClientPixel(HWND window, int x, int y);
bool SaveScreenArea(const RECT& area, const std::wstring& path);
// Presses keys (down and up) on a window of another process, in order.
void PressKeys(HWND target, const std::vector<WORD>& keys);
// build/win64/screenshots, created when missing.
std::wstring ScreenshotFolder();

// A registry value put back as it was (or deleted, when it was absent) when the object goes.
class SavedRegValue {
public:
    SavedRegValue(HKEY root, std::wstring key, std::wstring name);
    SavedRegValue(const SavedRegValue&) = delete;
    SavedRegValue& operator=(const SavedRegValue&) = delete;
    ~SavedRegValue();

private:
    HKEY root_;
    std::wstring key_;
    std::wstring name_;
    bool existed_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

void DeleteRegValue(HKEY root, const std::wstring& key, const std::wstring& name);

} // namespace lvtest
