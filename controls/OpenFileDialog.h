// The system's dialog for choosing a file to open, or a name to save a file as, with the
// program's tiled background behind its contents.
#pragma once

#include <windows.h>

#include <string>

namespace lv {

struct OpenFileRequest {
    std::wstring title;
    // Pairs of name and pattern, each part ended by "|": "Skin files|*.SKN|All files|*.*".
    std::wstring filter;
    std::wstring initialDir;
    // A ".bmp" file tiled behind the dialog's contents; the dialog deletes it once it has
    // read it. Empty: the plain face colour.
    std::wstring backgroundFile;
    std::wstring fileName; // on acceptance: the file chosen; for saving, also the name offered
    // The save dialog: a file that need not exist (one that does is replaced only when the
    // user agrees), and the extension added to a name typed without one.
    bool forSaving = false;
    std::wstring defaultExtension;
};

// The filter in the form the system's dialog takes: every "|" a NUL, two NULs at the end.
std::wstring DialogFilter(const std::wstring& filter);

// Modal; false when cancelled (fileName unchanged then). The save dialog with forSaving.
bool ShowOpenFileDialog(HWND owner, OpenFileRequest& request);

} // namespace lv
