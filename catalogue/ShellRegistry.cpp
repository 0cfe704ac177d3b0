/*
 * Looks up icon locations as text in several registry homes, trying each in turn until one gives a
 * non-empty string. Both class lookups go through ReadUserHome for HKEY_CURRENT_USER and end at
 * HKEY_CLASSES_ROOT. The text itself comes from ReadRegistryText, which turns a RegistryError into
 * an empty string. Nothing is kept between calls.
 */
#include "catalogue/ShellRegistry.h"

#include "base/RegIniFile.h"

namespace lv {

namespace {

// Both prefixes end in a backslash, so a class id is appended to them directly.
constexpr const wchar_t* kUserExplorerClasses =
    L"Software\\microsoft\\windows\\currentversion\\explorer\\CLSID\\";
constexpr const wchar_t* kUserClasses = L"Software\\Classes\\CLSID\\";

std::wstring JoinKey(const std::wstring& key, const std::wstring& subkey) {
    if (subkey.empty())
        return key;
    return key + L"\\" + subkey;
}

// A per-user home is tried only when its class key exists.
std::wstring ReadUserHome(const std::wstring& classKey, const std::wstring& subkey,
                          const std::wstring& value) {
    TRegIniFile reg;
    reg.RootKey(HKEY_CURRENT_USER);
    if (!reg.KeyExists(classKey))
        return {};
    return ReadRegistryText(HKEY_CURRENT_USER, JoinKey(classKey, subkey), value);
}

} // namespace

std::wstring ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& value) {
    TRegIniFile reg;
    reg.RootKey(root);
    // Only RegistryError is swallowed; any other exception reaches the caller.
    try {
        return reg.ReadString(key, value, L"");
    } catch (const RegistryError&) {
        return {};
    }
}

std::wstring ReadClassIconThreeHomes(const std::wstring& classId, const std::wstring& subkey,
                                     const std::wstring& value) {
    std::wstring text = ReadUserHome(kUserExplorerClasses + classId, subkey, value);
    // A missing class key, a missing value and a blank one all arrive here as empty, so a per-user
    // key without an icon does not hide the next home.
    if (text.empty())
        text = ReadUserHome(kUserClasses + classId, subkey, value);
    if (text.empty())
        text = ReadRegistryText(HKEY_CLASSES_ROOT, JoinKey(L"CLSID\\" + classId, subkey), value);
    return text;
}

std::wstring ReadClassIconTwoHomes(const std::wstring& classId) {
    std::wstring text = ReadUserHome(kUserClasses + classId, L"defaulticon", L"");
    if (text.empty())
        text = ReadRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + classId + L"\\defaulticon", L"");
    return text;
}

bool ExplorerKeyOpens() {
    TRegIniFile reg;
    reg.RootKey(HKEY_LOCAL_MACHINE);
    return reg.OpenKey(kExplorerKey, false);
}

std::wstring ReadShellIcon(int n) {
    // The value name is the number in decimal: n = 3 reads the value "3".
    return ReadRegistryText(HKEY_LOCAL_MACHINE, std::wstring(kExplorerKey) + L"\\Shell Icons",
                            std::to_wstring(n));
}

} // namespace lv
