// What the program asks of Windows beyond its own windows and that a test must see asked
// but never have done: ending the Windows session, restarting the shell, running one of
// the system's own programs, and opening a help topic. The program makes the real calls;
// tests put a recorder in their place (tests/support/ScriptedSystemRequests), as they do
// for the dialogs.
#pragma once

#include "controls/HelpTopics.h"

#include <windows.h>

#include <functional>
#include <string>

namespace lv {

class SystemRequests {
public:
    virtual ~SystemRequests() = default;
    // Ends the Windows session with the flags and reason of ExitWindowsEx. False when
    // Windows refuses; the program then keeps running.
    virtual bool RestartWindows(UINT flags, DWORD reason) = 0;
    // Asks the shell's processes to close (as installers do: the shell keeps its open
    // windows to bring back, nothing is ended by force), runs whileStopped (the shell's
    // files are free then) and starts the shell again. whileStopped runs even when the
    // shell cannot be stopped. False when the shell was not restarted.
    virtual bool RestartShell(const std::function<void()>& whileStopped) = 0;
    // Runs the program fileName of the system folder with the arguments and waits for it
    // to end, at most waitMs, the program's windows answering meanwhile. True when it ran
    // and ended in time with exit code 0; one still running then is left to end by itself.
    virtual bool RunSystemProgram(const std::wstring& fileName, const std::wstring& arguments,
                                  DWORD waitMs) = 0;
    // Answers a request for help through HTML Help with the program's help file.
    virtual void ShowHelp(HWND caller, const HelpRequest& request) = 0;
};

class WindowsSystemRequests : public SystemRequests {
public:
    // helpFile: the full path of the help file.
    explicit WindowsSystemRequests(std::wstring helpFile) : helpFile_(std::move(helpFile)) {}
    bool RestartWindows(UINT flags, DWORD reason) override;
    bool RestartShell(const std::function<void()>& whileStopped) override;
    bool RunSystemProgram(const std::wstring& fileName, const std::wstring& arguments, DWORD waitMs) override;
    // A missing help file or help component has no visible effect.
    void ShowHelp(HWND caller, const HelpRequest& request) override;

private:
    std::wstring helpFile_;
};

} // namespace lv
