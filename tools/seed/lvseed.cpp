// lvseed: seeds the Wine prefix it runs in with the sandbox's Windows XP shell
// configuration. Usage:
//   lvseed [--types N] [--classes N] [--no-shell] [--files-root FOLDER]
#include "SeedSandbox.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void Print(const std::wstring& line) {
    // UTF-8 on the console, whatever the code page.
    std::fputs(lv::ToUtf8(line).c_str(), stdout);
    std::fputs("\n", stdout);
}

// Accepts a decimal number from 0 to 1000000 and leaves out unchanged otherwise. The end pointer
// rejects "12x", the first test rejects an empty string, and a number too large for long comes
// back as LONG_MAX, which the range test rejects.
bool ParseCount(const wchar_t* text, int& out) {
    wchar_t* end = nullptr;
    long n = std::wcstol(text, &end, 10);
    if (!*text || *end || n < 0 || n > 1000000)
        return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    lvseed::SeedOptions options;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        bool hasValue = i + 1 < argc;
        // ParseCount runs only when a next argument exists, and ++i then skips that argument. A
        // missing or bad count fails the whole condition and falls through to the usage text,
        // before anything is seeded.
        if (arg == L"--types" && hasValue && ParseCount(argv[i + 1], options.extraFileTypes)) {
            ++i;
        } else if (arg == L"--classes" && hasValue && ParseCount(argv[i + 1], options.extraClasses)) {
            ++i;
        } else if (arg == L"--files-root" && hasValue) {
            options.filesRoot = argv[++i];
        } else if (arg == L"--no-shell") {
            options.shell = false;
        } else {
            Print(L"usage: lvseed [--types N] [--classes N] [--no-shell] [--files-root FOLDER]");
            return 2;
        }
    }
    DWORD start = GetTickCount();
    lvseed::SeedReport report = lvseed::Seed(options);
    // Unsigned subtraction stays right if the tick counter wraps in between: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    DWORD elapsed = GetTickCount() - start;
    if (options.shell) {
        Print(L"Windows      " + report.windows);
        Print(L"Themes       " + report.themes);
        Print(L"Icons        " + report.icons);
        Print(L"Favorites    " + report.favorites);
        Print(L"Channel      " + report.channel);
        Print(L"Icon folder  " + report.customFolder);
    }
    Print(L"Seeded " + std::to_wstring(report.values) + L" registry values and " +
          std::to_wstring(report.files) + L" files (" + std::to_wstring(options.extraFileTypes) +
          L" extra types, " + std::to_wstring(options.extraClasses) + L" extra classes) in " +
          std::to_wstring(elapsed) + L" ms");
    // Exit code 1 means at least one failure was recorded; the counts printed above still tell
    // what was written, as seeding goes on after a failure.
    if (!report.Ok()) {
        Print(L"First failure: error " + std::to_wstring(report.firstError) + L" at " +
              report.firstErrorWhere);
        return 1;
    }
    return 0;
}
