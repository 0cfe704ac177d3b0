/*
 * Builds a private key for a test under HKEY_CURRENT_USER and can point predefined roots at
 * subkeys of it, through an override that holds for the current process only. Redirect notes the
 * roots it changed, and the destructor walks that list to restore them before deleting the tree.
 * The free functions open, use and close a key by root and path, so they follow a redirection like
 * any other registry call.
 */
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <atomic>

namespace lvtest {

namespace {
std::atomic<int> scratchCounter{0};
}

ScratchRegistry::ScratchRegistry() {
    path_ = L"Software\\LumivistaTest\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++scratchCounter);
    // Clears what an earlier process with the same id may have left, so the key starts empty.
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &scratch_, nullptr);
    EXPECT_EQ(rc, ERROR_SUCCESS) << "scratch key";
}

ScratchRegistry::~ScratchRegistry() {
    // Restoring comes first: a root must not still map into the tree when it is deleted. A null
    // key brings back the default mapping.
    for (HKEY root : redirected_)
        RegOverridePredefKey(root, nullptr);
    if (scratch_)
        RegCloseKey(scratch_);
    RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

void ScratchRegistry::Redirect(HKEY root) {
    std::wstring name = root == HKEY_CLASSES_ROOT    ? L"HKCR"
                        : root == HKEY_LOCAL_MACHINE ? L"HKLM"
                        : root == HKEY_USERS         ? L"HKU"
                                                     : L"Other";
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyExW(scratch_, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(root, sub), ERROR_SUCCESS);
    // The override keeps its own reference to the key, so this handle can be closed.
    RegCloseKey(sub);
    // Reached only when the override succeeded, as a failed ASSERT returns from the function.
    redirected_.push_back(root);
}

void SetRegString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    // An empty name stands for the key's default value. The size is in bytes and includes the
    // terminator: "ab" is stored as (2 + 1) * 2 = 6 bytes.
    RegSetValueExW(k, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>((value.size() + 1) * 2));
    RegCloseKey(k);
}

void SetRegDWord(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(k, name.empty() ? nullptr : name.c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(k);
}

// Opens without creating, so asking leaves the registry unchanged.
bool RegKeyExists(HKEY root, const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

std::wstring GetRegString(HKEY root, const std::wstring& key, const std::wstring& name) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return L"<absent>";
    DWORD type = 0, size = 0;
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    // With no buffer, the call reports only the type and the size in bytes. A missing value gives
    // the same text as a missing key.
    if (RegQueryValueExW(k, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        RegCloseKey(k);
        return L"<absent>";
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        RegCloseKey(k);
        return L"<type " + std::to_wstring(type) + L">";
    }
    // Stored strings need not end in a null, so there is room for one more. "ab" stored in 6 bytes
    // gets 4 characters, and the resize below cuts them to 2.
    std::wstring text(size / 2 + 1, L'\0');
    RegQueryValueExW(k, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    RegCloseKey(k);
    text.resize(wcslen(text.c_str()));
    return text;
}

} // namespace lvtest
