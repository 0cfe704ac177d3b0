/*
 * Runs the built program as a separate process and works it from the test's process through window
 * messages, then reads back what it shows. Top-level windows are found by the process id that the
 * start yields, and controls by their id among a window's descendants. The waits poll and pump
 * this thread's messages meanwhile, noting on the way whether the program ever had a visible
 * window. Pictures and pixels come from the screen itself, and a registry value can be held over a
 * test and put back at its end.
 */
#include "ProgramDriver.h"
#include "base/ControlIds.h"
#include "base/FileSystem.h"

#include "controls/AskUserDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace lvtest {

std::wstring TestBinaryFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// An ASSERT leaves only this function, so a caller goes on after a failed copy unless it checks
// for fatal failures itself. The recorder is installed under the companion's file name.
void InstallProgram(const std::wstring& folder, bool withCompanion) {
    std::wstring bin = TestBinaryFolder();
    ASSERT_TRUE(CopyFileW((bin + L"\\lumivista.exe").c_str(), (folder + L"\\lumivista.exe").c_str(), FALSE));
    if (withCompanion) {
        ASSERT_TRUE(CopyFileW((bin + L"\\CompanionRecorder.dll").c_str(),
                              (folder + L"\\LVStartBtn.DLL").c_str(), FALSE));
    }
}

void InstallSkinsAndHelp(const std::wstring& folder) {
    const std::wstring bin = TestBinaryFolder();
    // The result is not looked at: a folder that exists already is fine, and one that could not be
    // made shows in the copies below.
    CreateDirectoryW((folder + L"\\Skins").c_str(), nullptr);
    for (const wchar_t* skin : {L"Harbor.SKN", L"Meadow.SKN"})
        ASSERT_TRUE(
            CopyFileW((bin + L"\\Skins\\" + skin).c_str(), (folder + L"\\Skins\\" + skin).c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((bin + L"\\LUMIVIST.chm").c_str(), (folder + L"\\LUMIVIST.chm").c_str(), FALSE));
}

ProgramRun::ProgramRun(const std::wstring& exe, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    // CreateProcessW may write into the command line, hence the string of our own. With arguments
    // "/s" it reads: quoted exe path, space, /s. A failed start leaves the handles null, which the
    // other methods take as "no process".
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &si, &pi_))
        pi_ = {};
}

ProgramRun::~ProgramRun() {
    if (!pi_.hProcess)
        return;
    if (!HasExited()) {
        TerminateProcess(pi_.hProcess, 99);
        // TerminateProcess only begins the end; the wait gives the process up to five seconds to
        // be gone.
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
}

bool ProgramRun::HasExited() const {
    // False also when the program never started, so the waits then run to their time limit.
    return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0;
}

namespace {

// A null class looks for visibility only.
struct WindowSearch {
    DWORD pid;
    const wchar_t* cls;
    bool visibleOnly;
    HWND found = nullptr;
    bool anyVisible = false;
};

BOOL CALLBACK SearchWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid)
        return TRUE;
    bool visible = IsWindowVisible(hwnd) != FALSE;
    if (visible)
        search->anyVisible = true;
    if (search->cls && !search->found) {
        wchar_t cls[128] = {};
        GetClassNameW(hwnd, cls, 128);
        if (std::wstring(cls) == search->cls && (visible || !search->visibleOnly))
            search->found = hwnd;
    }
    // Goes on even after a match, so that anyVisible covers the windows behind it; found keeps the
    // first match.
    return TRUE;
}

} // namespace

void ProgramRun::Watch() {
    WindowSearch search{pi_.dwProcessId, nullptr, false};
    EnumWindows(SearchWindow, reinterpret_cast<LPARAM>(&search));
    // Once set it stays set, but a window shown and gone between two polls goes unnoticed.
    if (search.anyVisible)
        sawVisible_ = true;
}

HWND ProgramRun::FindWindowOfClass(const wchar_t* cls, bool visibleOnly) const {
    WindowSearch search{pi_.dwProcessId, cls, visibleOnly};
    EnumWindows(SearchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramRun::WaitWindow(const wchar_t* cls, DWORD ms, bool visibleOnly) {
    DWORD start = GetTickCount();
    for (;;) {
        Watch();
        if (HWND hwnd = FindWindowOfClass(cls, visibleOnly))
            return hwnd;
        // The unsigned difference stays right when the tick count wraps to 0. The search comes
        // first, so even a limit of 0 ms looks once.
        if (GetTickCount() - start > ms || HasExited())
            return nullptr;
        Pump(20);
    }
}

bool ProgramRun::WaitExit(DWORD ms, DWORD* exitCode) {
    DWORD start = GetTickCount();
    while (!HasExited()) {
        Watch();
        // On a time-out exitCode is left untouched.
        if (GetTickCount() - start > ms)
            return false;
        Pump(10);
    }
    if (exitCode)
        GetExitCodeProcess(pi_.hProcess, exitCode);
    return true;
}

void Pump(DWORD ms) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return;
        // Wakes for a message or when the rest of the time is up: with Pump(300) and a message
        // after 120 ms, the next wait is at most 180 ms.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    }
}

namespace {

struct IdSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK SearchId(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<IdSearch*>(param);
    if (GetDlgCtrlID(hwnd) == search->id) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND ControlById(HWND parent, int id) {
    IdSearch search{id};
    // Visits grandchildren too, so a control inside a page or panel is found from the main window.
    EnumChildWindows(parent, SearchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t text[1024] = {};
    // GetWindowTextW would not fetch a control's text from another process; the message does. Text
    // beyond 1023 characters is cut off.
    SendMessageW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring DialogMessage(HWND dialog) {
    // The question and the alert dialog both show their message in the balloon.
    return WindowText(GetDlgItem(dialog, lv::TAskUserDialog::kPromptId));
}

void ChoosePage(HWND main, int page) {
    HWND list = ControlById(main, lv::ctl::spSkinListBox1);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
    // LB_SETCURSEL sends no notification, so the main window is told of the choice by hand. Pages
    // count from 1 and rows from 0: page 3 is row 2.
    SendMessageW(main, WM_COMMAND, MAKEWPARAM(lv::ctl::spSkinListBox1, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

std::string ReadTextFile(const std::wstring& path) {
    // A file that cannot be read gives the same empty string as an empty one.
    return lv::ReadWholeFile(path).value_or(std::string());
}

bool SaveWindowPicture(HWND hwnd, const std::wstring& path) {
    RECT rc;
    if (!GetWindowRect(hwnd, &rc))
        return false;
    // Copied from the screen, so whatever covers the window is in the picture too.
    return SaveScreenArea(rc, path);
}

namespace {

// The screen's pixels of the area in a 32-bit bottom-up bitmap.
std::vector<DWORD> GrabScreen(const RECT& area, BITMAPINFOHEADER& header) {
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    header = {};
    header.biSize = sizeof header;
    header.biWidth = w;
    // A positive height means bottom-up: the first pixels are those of the lowest row.
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::vector<DWORD> pixels;
    if (w <= 0 || h <= 0)
        return pixels;
    // Rows of 32-bit pixels need no padding, so width times height is the whole image.
    pixels.resize(static_cast<std::size_t>(w) * h);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    // GDI may still hold the copy in its batch; the bits are read directly, so it must be finished
    // first.
    GdiFlush();
    std::copy_n(static_cast<const DWORD*>(bits), pixels.size(), pixels.begin());
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

COLORREF ClientPixel(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    COLORREF pixel = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

std::vector<DWORD> ScreenPixels(const RECT& area) {
    BITMAPINFOHEADER header;
    return GrabScreen(area, header);
}

bool SaveScreenArea(const RECT& area, const std::wstring& path) {
    BITMAPINFOHEADER header;
    const std::vector<DWORD> pixels = GrabScreen(area, header);
    if (pixels.empty())
        return false;
    const DWORD imageSize = static_cast<DWORD>(pixels.size() * sizeof(DWORD));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // 14 + 40 = 54 bytes of headers; a 2 by 2 picture adds 16 bytes and makes a file of 70.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + imageSize;
    bool ok = false;
    if (FILE* f = _wfopen(path.c_str(), L"wb")) {
        ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&header, sizeof header, 1, f) == 1 &&
             std::fwrite(pixels.data(), 1, imageSize, f) == imageSize;
        std::fclose(f);
    }
    return ok;
}

void PressKeys(HWND target, const std::vector<WORD>& keys) {
    for (WORD key : keys) {
        PostMessageW(target, WM_KEYDOWN, key, 1);
        // Repeat count 1, with the two top bits saying that the key was down and is now released.
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        Pump(60);
    }
}

std::wstring ScreenshotFolder() {
    std::wstring bin = TestBinaryFolder();
    // Beside the binary folder, not in it: from C:\out\bin to C:\out\screenshots.
    std::wstring folder = bin.substr(0, bin.find_last_of(L'\\')) + L"\\screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

SavedRegValue::SavedRegValue(HKEY root, std::wstring key, std::wstring name)
    : root_(root), key_(std::move(key)), name_(std::move(name)) {
    DWORD size = 0;
    // Asks for type and size first. RRF_NOEXPAND keeps variables such as %SystemRoot% as written,
    // so the value can go back unchanged.
    if (RegGetValueW(root_, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type_, nullptr, &size) !=
        ERROR_SUCCESS)
        return;
    data_.resize(size);
    existed_ = RegGetValueW(root_, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type_,
                            data_.empty() ? nullptr : data_.data(), &size) == ERROR_SUCCESS;
    // The size query may report more than the value takes, so the buffer shrinks to the bytes
    // really read.
    data_.resize(size);
}

SavedRegValue::~SavedRegValue() {
    if (!existed_) {
        // A value that was not there is removed again; a key made meanwhile stays.
        DeleteRegValue(root_, key_, name_);
        return;
    }
    HKEY key = nullptr;
    // Creates the key anew if the test deleted it.
    if (RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name_.c_str(), 0, type_, data_.empty() ? nullptr : data_.data(),
                   static_cast<DWORD>(data_.size()));
    RegCloseKey(key);
}

void DeleteRegValue(HKEY root, const std::wstring& key, const std::wstring& name) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS)
        return;
    RegDeleteValueW(k, name.c_str());
    RegCloseKey(k);
}

} // namespace lvtest
