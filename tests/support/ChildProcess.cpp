/*
 * Runs a child process with its output and error joined in one pipe, drains the pipe to its end,
 * then takes the exit code and the collected text. If the pipe or the process cannot be made, the
 * result comes back with started still false.
 */
#include "support/ChildProcess.h"

#include "base/Handles.h"

#include <vector>

namespace lvtest {

ChildResult RunChild(const std::wstring& commandLine, DWORD timeoutMs) {
    ChildResult result;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return result;
    lv::UniqueKernelHandle reader(readEnd), writer(writeEnd);
    // Both ends were created inheritable; only the write end is meant for the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command line, so it gets a modifiable, terminated copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info))
        return result;
    result.started = true;
    lv::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
    writer.reset(); // the child holds the only write end: the pipe ends when the child does

    std::string raw;
    char buffer[4096];
    DWORD got = 0;
    // ReadFile fails once the last write end closes, which ends the loop. Draining before the wait
    // keeps a child with much output from blocking on a full pipe.
    while (ReadFile(reader.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        raw.append(buffer, got);
    if (WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 255);
    GetExitCodeProcess(process.get(), &result.exitCode);
    // Drops each carriage return, even a lone one: "a\r\nb\rc" becomes "a\nbc".
    for (char c : raw)
        if (c != '\r')
            result.output += c;
    return result;
}

std::wstring BesideTestExe(const std::wstring& name) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // Keeps the last backslash: "C:\bin\t.exe" with "peer.exe" gives "C:\bin\peer.exe".
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

} // namespace lvtest
