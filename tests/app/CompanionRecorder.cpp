// A stand-in companion library for the program's tests: it exports the seventeen functions
// and appends one line per call to "companion-calls.log" beside itself. A line ends with
// " +loading" when the program's loading window is up at the time of the call. When
// "companion-linger.txt" beside it names a number of milliseconds, SetStartBtn takes that
// long (handling the program's messages meanwhile, as a slow shell's answer would let it):
// what the program shows during its start-up then stays long enough to be looked at.
#define LVSTARTBTN_BUILDING
#include "companion/LVStartBtn.h"

#include <cstdio>
#include <string>

namespace {

// Set once in DllMain at process attach. Log passes it to GetModuleFileNameW, because a null
// handle there would name the program's executable and put the log in that folder.
HMODULE self = nullptr;

// Called by EnumWindows for top-level windows until one matches; found carries the address of the
// bool in Log, which outlives the enumeration because EnumWindows returns only when it is over.
// Returning FALSE stops at the first match.
BOOL CALLBACK FindLoadingWindow(HWND hwnd, LPARAM found) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    // The process id keeps out a loading window of another running copy, and a window that exists
    // but is hidden does not count.
    if (pid == GetCurrentProcessId() && std::wstring(cls) == L"Tloadingform" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

// Opens and closes the log on each call, so lines already written stay in the file however the
// program ends. If the file can't be opened, the line is dropped silently and the caller goes on.
void Log(const std::string& call) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring file = path;
    // Keeps the path through its last backslash: "C:\a\b.dll" gives "C:\a\companion-calls.log".
    file = file.substr(0, file.find_last_of(L'\\') + 1) + L"companion-calls.log";
    bool loading = false;
    EnumWindows(FindLoadingWindow, reinterpret_cast<LPARAM>(&loading));
    std::string line = call + (loading ? " +loading" : "") + "\n";
    if (FILE* f = _wfopen(file.c_str(), L"ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

std::wstring Beside(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring file = path;
    return file.substr(0, file.find_last_of(L'\\') + 1) + name;
}

void Linger() {
    FILE* f = _wfopen(Beside(L"companion-linger.txt").c_str(), L"rb");
    if (!f)
        return;
    unsigned ms = 0;
    if (std::fscanf(f, "%u", &ms) != 1)
        ms = 0;
    std::fclose(f);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        self = instance;
    return TRUE;
}

void __stdcall SetHookProc() {
    Log("SetHookProc");
}
void __stdcall RemoveHookProc() {
    Log("RemoveHookProc");
}
void __stdcall HideDesktop() {
    Log("HideDesktop");
}
void __stdcall ShowDesktop() {
    Log("ShowDesktop");
}
void __stdcall CheckDesktop(BOOL* visible) {
    *visible = TRUE;
    Log("CheckDesktop");
}
void __stdcall HideStartBtn() {
    Log("HideStartBtn");
}
void __stdcall ShowStartBtn() {
    Log("ShowStartBtn");
}
void __stdcall SetStartBtn() {
    Log("SetStartBtn");
    Linger();
}
void __stdcall SaveIconPos(int slot) {
    Log("SaveIconPos " + std::to_string(slot));
}
void __stdcall restoreiconpos(int slot) {
    Log("restoreiconpos " + std::to_string(slot));
}
void __stdcall GetIconTextColor(int* text, int* background) {
    *text = 0;
    *background = 0;
    Log("GetIconTextColor");
}
void __stdcall SetIconTextColor(int text, int background) {
    Log("SetIconTextColor " + std::to_string(text) + " " + std::to_string(background));
}
void __stdcall LoadFirstAniIcons() {
    Log("LoadFirstAniIcons");
}
void __stdcall ReloadAniIcons() {
    Log("ReloadAniIcons");
}
void __stdcall DelAniIcon(int index) {
    Log("DelAniIcon " + std::to_string(index));
}
void __stdcall ResetAniTimer(int speed) {
    Log("ResetAniTimer " + std::to_string(speed));
}
void __stdcall GetIconFromList(int index) {
    Log("GetIconFromList " + std::to_string(index));
}
