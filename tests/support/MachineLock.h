// One test at a time, across the test executables, for something of the machine that no
// scratch copy can stand in for (the root folder of the Windows directory's drive, where
// Windows 95 keeps its start-up screen). The executables run side by side in one Wine
// session, where a named mutex is one object for all of them.
#pragma once

#include <windows.h>

namespace lvtest {

class MachineLock {
public:
    explicit MachineLock(const wchar_t* name) : mutex_(CreateMutexW(nullptr, FALSE, name)) {
        // An abandoned mutex (a test that crashed holding it) is owned all the same.
        if (mutex_)
            WaitForSingleObject(mutex_, INFINITE);
    }
    ~MachineLock() {
        if (mutex_) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;

private:
    HANDLE mutex_;
};

// The root folder of the Windows directory's drive ("Logo.Sys").
inline constexpr wchar_t kDriveRootLock[] = L"LumivistaTestsDriveRoot";
// The per-user keys of the desktop's classes below HKEY_CURRENT_USER (the Explorer's
// "CLSID" and "Software\Classes\CLSID"), which discovery reads and the icon pages write:
// no scratch key stands in for them.
inline constexpr wchar_t kUserClassesLock[] = L"LumivistaTestsUserClasses";

} // namespace lvtest
