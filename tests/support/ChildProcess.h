// Runs another program of the build to its end and collects what it printed: for tests
// that need a second process (a fresh version report, a peer program).
#pragma once

#include <windows.h>

#include <string>

namespace lvtest {

struct ChildResult {
    bool started = false;
    DWORD exitCode = 0;
    std::string output; // standard output and error, "\r\n" turned into "\n"
};

// commandLine as CreateProcess takes it; waits at most timeoutMs, then ends the child.
ChildResult RunChild(const std::wstring& commandLine, DWORD timeoutMs = 60000);

// Full path of a file beside the running test executable (the build's bin folder).
std::wstring BesideTestExe(const std::wstring& name);

} // namespace lvtest
