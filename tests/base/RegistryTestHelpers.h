// What the tests of the registry class share: raw reads and writes past the class, keys the
// class cannot open or create, and the message of a raised error.
#pragma once

#include "base/RegIniFile.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <string>
#include <vector>

namespace lvtest::registry {

using lv::RegistryError;
using lv::TRegIniFile;
using lvtest::GetRegString;
using lvtest::ScratchRegistry;
using lvtest::SetRegDWord;
using lvtest::SetRegString;

inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

inline void SetRegValue(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                        const void* data, DWORD size) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(k, name.c_str(), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(k);
}

inline void SetRegText(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                       const std::wstring& text) {
    SetRegValue(root, key, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Type and raw bytes of a value; type REG_NONE with no bytes and exists false when absent.
struct Raw {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
inline Raw GetRaw(HKEY root, const std::wstring& key, const std::wstring& name) {
    Raw raw;
    DWORD size = 0;
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &raw.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return raw;
    raw.data.resize(size);
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &raw.type,
                     raw.data.empty() ? nullptr : raw.data.data(), &size) == ERROR_SUCCESS) {
        raw.exists = true;
        raw.data.resize(size);
    }
    return raw;
}

inline bool KeyPresent(HKEY root, const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

// The message of the RegistryError the call raises; "<none>" when it raises nothing.
template <typename F> std::wstring ErrorOf(F&& call) {
    try {
        call();
    } catch (const RegistryError& e) {
        return e.Message();
    }
    return L"<none>";
}

// A key of the scratch area whose access list lets everyone read it and nothing more, so
// that opening it for full access is refused. The access list is put back at the end so
// the scratch area can be removed.
class ReadOnlyKey {
public:
    ReadOnlyKey(const std::wstring& path) : path_(path) {
        SetRegString(HKEY_CURRENT_USER, path_ + L"\\Inner", L"Name", L"inside");
        SetRegString(HKEY_CURRENT_USER, path_, L"Name", L"value");
        SetAccess(L"D:P(A;OICI;KR;;;WD)");
    }
    ~ReadOnlyKey() { SetAccess(L"D:P(A;OICI;KA;;;WD)"); }

private:
    void SetAccess(const wchar_t* sddl) {
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_TRUE(
            ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr));
        HKEY k = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, WRITE_DAC, &k), ERROR_SUCCESS);
        EXPECT_EQ(RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
        RegCloseKey(k);
        LocalFree(sd);
    }
    std::wstring path_;
};

// A volatile key: the registry refuses to create a lasting key below it, which makes key
// creation fail on demand.
inline void MakeVolatileKey(const std::wstring& path) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(k);
}

} // namespace lvtest::registry
