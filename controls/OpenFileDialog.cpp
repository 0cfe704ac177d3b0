/*
 * Runs the system's open or save dialog with a tiled picture painted behind its controls. The
 * request's background file becomes a pattern brush, which travels through lCustData to the hook.
 * At WM_INITDIALOG the hook subclasses the dialog's windows, which then erase themselves and
 * colour their controls with that brush. Without a brush nothing is subclassed and the dialog
 * keeps its normal look.
 */
#include "controls/OpenFileDialog.h"

#include "base/Handles.h"
#include "controls/CommonDialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace lv {

namespace {

constexpr UINT_PTR kBackgroundSubclassId = 0x6266; // "bf"

// The dialog's own window tiles the picture behind its controls.
LRESULT CALLBACK TiledBackgroundProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) {
    const auto brush = reinterpret_cast<HBRUSH>(data);
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    // Static texts and buttons ask their parent for a background brush; answering with the same
    // tiles and transparent text keeps plain boxes from covering the picture.
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(brush);
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, TiledBackgroundProc, kBackgroundSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The hook's only work: the background, set up once the dialog exists.
UINT_PTR CALLBACK BackgroundHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return 0;
    const auto* dialog = reinterpret_cast<const OPENFILENAMEW*>(lParam);
    const auto brush = reinterpret_cast<HBRUSH>(dialog->lCustData);
    if (brush) {
        // With OFN_EXPLORER the hook receives a child window of the real dialog, so the parent has
        // to be subclassed as well as the child.
        SetWindowSubclass(GetParent(hook), TiledBackgroundProc, kBackgroundSubclassId,
                          reinterpret_cast<DWORD_PTR>(brush));
        SetWindowSubclass(hook, TiledBackgroundProc, kBackgroundSubclassId,
                          reinterpret_cast<DWORD_PTR>(brush));
    }
    return 0;
}

// Reads the background file and deletes it; an unreadable one gives no brush.
UniqueBrush TakeBackground(const std::wstring& file) {
    if (file.empty())
        return UniqueBrush();
    UniqueBitmap picture(
        static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    // Runs whether or not the load worked; the bitmap is in memory by now, so the brush no longer
    // needs the file.
    DeleteFileW(file.c_str());
    if (!picture)
        return UniqueBrush();
    // The brush keeps its own copy of the picture.
    return UniqueBrush(CreatePatternBrush(picture.get()));
}

} // namespace

std::wstring DialogFilter(const std::wstring& filter) {
    std::wstring out = filter;
    for (wchar_t& c : out)
        if (c == L'|')
            c = L'\0';
    // The list has to end with an empty string, hence two NULs. "All|*.*" gets both here;
    // "All|*.*|" has one from its last bar and gets one more; an empty filter becomes just two
    // NULs.
    if (out.empty() || out.back() != L'\0')
        out += L'\0';
    out += L'\0';
    return out;
}

bool ShowOpenFileDialog(HWND owner, OpenFileRequest& request) {
    // The brush, the filter and the file buffer must outlive the modal call, because the dialog is
    // given only raw pointers and handles to them.
    const UniqueBrush background = TakeBackground(request.backgroundFile);
    const std::wstring filter = DialogFilter(request.filter);
    std::vector<wchar_t> file(32768, L'\0');
    // Copies at most 32767 characters, so the zero-filled buffer keeps its terminating NUL.
    if (request.forSaving)
        request.fileName.copy(file.data(), std::min(request.fileName.size(), file.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = request.initialDir.empty() ? nullptr : request.initialDir.c_str();
    dialog.lpstrTitle = request.title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   (request.forSaving ? OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN : OFN_FILEMUSTEXIST);
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.lpfnHook = BackgroundHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(background.get());
    if (!(request.forSaving ? ShowSaveFileNameDialog(dialog) : ShowOpenFileNameDialog(dialog)))
        return false;
    request.fileName = file.data();
    return true;
}

} // namespace lv
