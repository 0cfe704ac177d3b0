#include "controls/ShellRestart.h"

#include "base/Handles.h"
#include "base/MessagePump.h"
#include "base/SystemLibrary.h"

#include <restartmanager.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace lv {

namespace {

// Windows brings a shell that ended back by itself only after a crash; this long the
// program waits for the desktop before it starts the shell's program itself.
constexpr DWORD kShellComeBackWaitMs = 10000;
// The Restart Manager's list of the shell's processes is asked for again when it grew
// between two calls, this many times at most.
constexpr int kListAttempts = 3;

// The Restart Manager's functions, bound from the system's "rstrtmgr.dll" when first
// needed: Windows XP has none (the program restarts the whole of Windows there), and its
// loader refuses a program that imports a function it lacks.
struct RestartManager {
    decltype(&RmStartSession) startSession = nullptr;
    decltype(&RmEndSession) endSession = nullptr;
    decltype(&RmRegisterResources) registerResources = nullptr;
    decltype(&RmGetList) getList = nullptr;
    decltype(&RmShutdown) shutdown = nullptr;
    decltype(&RmRestart) restart = nullptr;
    bool Complete() const {
        return startSession && endSession && registerResources && getList && shutdown && restart;
    }
};

const RestartManager& RestartManagerFunctions() {
    static const RestartManager functions = [] {
        constexpr wchar_t kLibrary[] = L"rstrtmgr.dll";
        RestartManager bound;
        bound.startSession = SystemLibraryEntry<decltype(&RmStartSession)>(kLibrary, "RmStartSession");
        bound.endSession = SystemLibraryEntry<decltype(&RmEndSession)>(kLibrary, "RmEndSession");
        bound.registerResources =
            SystemLibraryEntry<decltype(&RmRegisterResources)>(kLibrary, "RmRegisterResources");
        bound.getList = SystemLibraryEntry<decltype(&RmGetList)>(kLibrary, "RmGetList");
        bound.shutdown = SystemLibraryEntry<decltype(&RmShutdown)>(kLibrary, "RmShutdown");
        bound.restart = SystemLibraryEntry<decltype(&RmRestart)>(kLibrary, "RmRestart");
        return bound;
    }();
    return functions;
}

// One Restart Manager session, ended with the object.
class RestartSession {
public:
    explicit RestartSession(const RestartManager& functions) : functions_(functions) {
        WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
        open_ = functions_.startSession(&handle_, 0, key) == ERROR_SUCCESS;
    }
    RestartSession(const RestartSession&) = delete;
    RestartSession& operator=(const RestartSession&) = delete;
    ~RestartSession() {
        if (open_)
            functions_.endSession(handle_);
    }
    bool Open() const { return open_; }
    DWORD Handle() const { return handle_; }

private:
    const RestartManager& functions_;
    DWORD handle_ = 0;
    bool open_ = false;
};

// A process as the Restart Manager names it: its number and its start, so that a new
// process given the same number is never taken for it. Nullopt when it is gone.
std::optional<RM_UNIQUE_PROCESS> UniqueProcess(DWORD processId) {
    UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user))
        return std::nullopt;
    return RM_UNIQUE_PROCESS{processId, created};
}

// The program file of a process; empty when it cannot be told.
std::wstring ProgramOf(DWORD processId) {
    using QueryImageName = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
    // Vista's: this runs only where the Restart Manager does.
    static const QueryImageName query =
        SystemLibraryEntry<QueryImageName>(L"kernel32.dll", "QueryFullProcessImageNameW");
    UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    wchar_t program[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!query || !process || !query(process.get(), 0, program, &size))
        return {};
    return std::wstring(program, size);
}

// The shell's processes: the desktop's, and every other Explorer process of this session
// (folder windows may run in processes of their own, and each holds the shell's files),
// found as an installer finds the processes that run a file it replaces. Programs of other
// kinds and other users' sessions are left alone.
std::vector<RM_UNIQUE_PROCESS> ShellProcesses(const RestartManager& functions, DWORD desktopProcess,
                                              const std::wstring& program) {
    std::vector<RM_UNIQUE_PROCESS> shell;
    if (std::optional<RM_UNIQUE_PROCESS> desktop = UniqueProcess(desktopProcess))
        shell.push_back(*desktop);
    RestartSession discovery(functions);
    LPCWSTR files[] = {program.c_str()};
    if (program.empty() || !discovery.Open() ||
        functions.registerResources(discovery.Handle(), 1, files, 0, nullptr, 0, nullptr) != ERROR_SUCCESS)
        return shell;
    std::vector<RM_PROCESS_INFO> found;
    UINT count = 0;
    for (int attempt = 0; attempt < kListAttempts; ++attempt) {
        UINT needed = 0;
        DWORD reasons = 0;
        count = static_cast<UINT>(found.size());
        const DWORD status = functions.getList(discovery.Handle(), &needed, &count,
                                               found.empty() ? nullptr : found.data(), &reasons);
        if (status == ERROR_MORE_DATA) {
            found.resize(needed);
            continue;
        }
        if (status != ERROR_SUCCESS)
            count = 0;
        break;
    }
    found.resize(std::min<std::size_t>(count, found.size()));
    DWORD ourSession = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &ourSession);
    for (const RM_PROCESS_INFO& process : found) {
        const bool known = std::any_of(shell.begin(), shell.end(), [&](const RM_UNIQUE_PROCESS& p) {
            return p.dwProcessId == process.Process.dwProcessId;
        });
        if (!known && process.ApplicationType == RmExplorer && process.TSSessionId == ourSession)
            shell.push_back(process.Process);
    }
    return shell;
}

bool StartProgram(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace

bool RestartShellThroughRestartManager(const std::function<void()>& whileStopped) {
    const RestartManager& functions = RestartManagerFunctions();
    DWORD desktopProcess = 0;
    if (HWND desktop = GetShellWindow())
        GetWindowThreadProcessId(desktop, &desktopProcess);
    if (!functions.Complete() || !desktopProcess) {
        whileStopped();
        return false;
    }
    const std::wstring program = ProgramOf(desktopProcess);
    std::vector<RM_UNIQUE_PROCESS> shell = ShellProcesses(functions, desktopProcess, program);
    RestartSession session(functions);
    // Without RmForceShutdown: each process is asked to close and may refuse.
    const bool stopped =
        session.Open() && !shell.empty() &&
        functions.registerResources(session.Handle(), 0, nullptr, static_cast<UINT>(shell.size()),
                                    shell.data(), 0, nullptr) == ERROR_SUCCESS &&
        functions.shutdown(session.Handle(), 0, nullptr) == ERROR_SUCCESS;
    whileStopped();
    // What closed comes back, also when another process refused.
    if (session.Open())
        functions.restart(session.Handle(), 0, nullptr);
    if (!stopped)
        return false;
    for (DWORD waited = 0; waited < kShellComeBackWaitMs && !GetShellWindow(); waited += 100)
        PauseWithMessages(100);
    return GetShellWindow() || (!program.empty() && StartProgram(program));
}

} // namespace lv
