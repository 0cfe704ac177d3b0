// SystemRequests that only record: Windows and the shell are never restarted (the shell's
// stop is only pretended: what runs while it is stopped runs), no system program runs, no
// help window opens. Tests look at what was asked, in order.
#pragma once

#include "controls/SystemRequests.h"

#include <string>
#include <vector>

namespace lvtest {

class ScriptedSystemRequests : public lv::SystemRequests {
public:
    struct Restart {
        UINT flags = 0;
        DWORD reason = 0;
    };

    bool RestartWindows(UINT flags, DWORD reason) override {
        restarts.push_back({flags, reason});
        return acceptRestart;
    }
    bool RestartShell(const std::function<void()>& whileStopped) override {
        whileStopped();
        ++shellRestarts;
        order.push_back(L"shell restart");
        return acceptRestart;
    }
    bool RunSystemProgram(const std::wstring& fileName, const std::wstring& arguments, DWORD) override {
        programs.push_back(fileName + L" " + arguments);
        order.push_back(L"program");
        return programSucceeds;
    }
    void ShowHelp(HWND, const lv::HelpRequest& request) override { help.push_back(request); }

    bool acceptRestart = true; // what Windows answers
    std::vector<Restart> restarts;
    int shellRestarts = 0;
    bool programSucceeds = true;        // what the system's program answers
    std::vector<std::wstring> programs; // "file arguments" of each program run
    std::vector<std::wstring> order;    // "program" and "shell restart", as asked
    std::vector<lv::HelpRequest> help;
};

} // namespace lvtest
