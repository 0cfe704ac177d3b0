#include "base/SystemLibrary.h"

#include <string>

namespace lv {

HMODULE LoadSystemLibrary(const wchar_t* fileName) {
    // By its full path: the flag that limits the search to the system folder is unknown
    // before Windows 7 (and on 7 without an update), and loading a module already loaded
    // only counts it again.
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    if (path.back() != L'\\')
        path += L'\\';
    path += fileName;
    return LoadLibraryW(path.c_str());
}

} // namespace lv
