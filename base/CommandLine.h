// The program's command line as a list of arguments.
#pragma once

#include <string>
#include <vector>

namespace lv {

// The program's arguments without the program name.
std::vector<std::wstring> ProcessArguments();

} // namespace lv
