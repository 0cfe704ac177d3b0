// SystemRequests that only record: Windows and the shell are never restarted (the shell's
// stop is only pretended: what runs while it is stopped runs), no help window opens. Tests look at what was
// asked, in order.
#pragma once

#include "controls/SystemRequests.h"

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
        return acceptRestart;
    }
    void ShowHelp(HWND, const lv::HelpRequest& request) override { help.push_back(request); }

    bool acceptRestart = true; // what Windows answers
    std::vector<Restart> restarts;
    int shellRestarts = 0;
    std::vector<lv::HelpRequest> help;
};

} // namespace lvtest
