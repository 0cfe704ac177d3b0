// The small decisions of the settings load and save, apart from any window or registry
// call so that they can be checked on their own.
#pragma once

#include <cstddef>
#include <string>

namespace lv {

// The desktop is a web page when the fifth byte of "shellstate" is 0x63 or 0x13.
bool DesktopIsWebPageFrom(const unsigned char* shellState, std::size_t size);

// The autostart command: the program's path in double quotes, so that a path with spaces
// cannot be taken for a shorter program, then " /x" for a run-then-exit start.
std::wstring AutostartCommand(const std::wstring& programPath, bool runThenExit);

} // namespace lv
