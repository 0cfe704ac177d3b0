#include "base/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

namespace lv {

std::vector<std::wstring> ProcessArguments() {
    std::vector<std::wstring> args;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    LocalFree(argv);
    return args;
}

} // namespace lv
