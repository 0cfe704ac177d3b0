// The hourglass while the program is busy: shown when made, and the pointer in use before
// put back when it goes.
#pragma once

#include <windows.h>

namespace lv {

class WaitPointer {
public:
    WaitPointer() : saved_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
    ~WaitPointer() { SetCursor(saved_); }

private:
    HCURSOR saved_;
};

} // namespace lv
