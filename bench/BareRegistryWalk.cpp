/*
 * Counts icons with plain registry calls: an outer loop goes through the classes root, an inner
 * one through the children of "clsid", and both leave the opening and reading of a key to
 * ReadDefaultIcon.
 */
#include "BareRegistryWalk.h"

#include <windows.h>

namespace lvbench {

namespace {

bool ReadDefaultIcon(HKEY parent, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool found = false;
    HKEY icon = nullptr;
    if (RegOpenKeyExW(key, L"defaulticon", 0, KEY_READ, &icon) == ERROR_SUCCESS) {
        wchar_t value[1024];
        DWORD size = sizeof value;
        // Any value type counts, but data over the buffer's 2048 bytes fails with ERROR_MORE_DATA
        // and is left out, as is an unset default value.
        found = RegQueryValueExW(icon, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
                ERROR_SUCCESS;
        RegCloseKey(icon);
    }
    RegCloseKey(key);
    return found;
}

} // namespace

int BareRegistryWalk() {
    int found = 0;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // The call overwrites length with the found name's length, so the buffer's full size is
        // set again for each key.
        DWORD length = 256;
        if (RegEnumKeyExW(HKEY_CLASSES_ROOT, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // Case is ignored, as in registry names.
        if (_wcsicmp(name, L"clsid") != 0) {
            found += ReadDefaultIcon(HKEY_CLASSES_ROOT, name) ? 1 : 0;
            continue;
        }
        HKEY classes = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name, 0, KEY_READ, &classes) != ERROR_SUCCESS)
            continue;
        wchar_t classId[256];
        for (DWORD j = 0;; ++j) {
            DWORD classLength = 256;
            if (RegEnumKeyExW(classes, j, classId, &classLength, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            found += ReadDefaultIcon(classes, classId) ? 1 : 0;
        }
        RegCloseKey(classes);
    }
    return found;
}

} // namespace lvbench
