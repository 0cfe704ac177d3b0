/*
 * Two functions that work from their arguments alone.
 */
#include "app/SettingsRules.h"

namespace lv {

bool DesktopIsWebPageFrom(const unsigned char* shellState, std::size_t size) {
    // The size is tested first, so index 4 is not read from a shorter value.
    return size > 4 && (shellState[4] == 0x63 || shellState[4] == 0x13);
}

std::wstring AutostartCommand(const std::wstring& programPath, bool runThenExit) {
    std::wstring command = L"\"" + programPath + L"\"";
    if (runThenExit)
        command += L" /x";
    return command;
}

} // namespace lv
