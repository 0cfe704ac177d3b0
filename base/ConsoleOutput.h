// What a command-line run of the program ("/undoall") tells the one who started it: lines
// on the standard output it was given (a pipe or a file: UTF-8), or on the console of the
// process that started it (a window program has none of its own). Nothing when neither is
// there.
#pragma once

#include <string>

namespace lv {

void PrintLine(const std::wstring& line);

} // namespace lv
