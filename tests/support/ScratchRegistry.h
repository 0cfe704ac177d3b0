// A throwaway registry area for one test: a key of its own under HKEY_CURRENT_USER, and
// optionally the predefined roots redirected into it, so the code under test reads and
// writes "HKEY_CLASSES_ROOT" or "HKEY_LOCAL_MACHINE" without touching the prefix's own.
// Everything is removed and the roots restored when the object goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lvtest {

class ScratchRegistry {
public:
    ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;
    ~ScratchRegistry();

    // Path below HKEY_CURRENT_USER of the scratch key, e.g. "Software\LumivistaTest\1234-1".
    const std::wstring& Path() const { return path_; }
    // Redirects root (HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS) to an empty subkey.
    void Redirect(HKEY root);

private:
    std::wstring path_;
    std::vector<HKEY> redirected_;
    HKEY scratch_ = nullptr;
};

// Writes a string value, creating the key: test set-up in one line.
void SetRegString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value);
void SetRegDWord(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value);
// Reads a string value; "<absent>" when it is not there, "<type N>" for another type.
std::wstring GetRegString(HKEY root, const std::wstring& key, const std::wstring& name);
// Whether the key opens (for reading).
bool RegKeyExists(HKEY root, const std::wstring& key);

} // namespace lvtest
