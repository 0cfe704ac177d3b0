#include "controls/SystemRequests.h"

#include <htmlhelp.h>

namespace lv {

namespace {

using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

// HTML Help lives in the system's "hhctrl.ocx", loaded on first use from the system
// folder only, and kept for the program's life: its help windows run inside it.
HtmlHelpFn HtmlHelpEntry() {
    static const HtmlHelpFn entry = [] {
        HMODULE module = LoadLibraryExW(L"hhctrl.ocx", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        FARPROC proc = module ? GetProcAddress(module, "HtmlHelpW") : nullptr;
        return reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(proc));
    }();
    return entry;
}

} // namespace

bool WindowsSystemRequests::RestartWindows(UINT flags, DWORD reason) {
    return ExitWindowsEx(flags, reason) != FALSE;
}

void WindowsSystemRequests::ShowHelp(HWND caller, const HelpRequest& request) {
    HtmlHelpFn htmlHelp = HtmlHelpEntry();
    if (!htmlHelp)
        return;
    HtmlHelpCall call = HtmlHelpCallFor(request);
    DWORD_PTR data = call.keyword.empty() ? call.number : reinterpret_cast<DWORD_PTR>(call.keyword.c_str());
    // Closing every help window names no file.
    htmlHelp(caller, call.command == HH_CLOSE_ALL ? nullptr : helpFile_.c_str(), call.command, data);
}

} // namespace lv
