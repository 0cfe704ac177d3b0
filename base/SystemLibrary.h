// A library of Windows loaded when first needed, from the system folder only (never from
// the program's folder or the current one, where a file of the same name could stand in
// for it), and kept for the program's life.
#pragma once

#include <windows.h>

namespace lv {

// The module, or nullptr when it cannot be loaded. Each call counts the module once more:
// callers keep what they take (a static) rather than asking again.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

// An entry of a system library, as the function type the caller gives; nullptr when the
// library or the entry is missing.
template <typename Function> Function SystemLibraryEntry(const wchar_t* fileName, const char* entryName) {
    HMODULE module = LoadSystemLibrary(fileName);
    FARPROC proc = module ? GetProcAddress(module, entryName) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(proc));
}

} // namespace lv
