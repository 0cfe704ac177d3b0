/*
 * Copies chosen registry branches into a snapshot and lists how two snapshots differ. Each branch
 * is opened and walked recursively, storing key names in a set and values in a map under full
 * names that start with the root's name. The skip list is matched against those same full names,
 * so its entries must be spelled from the root as well. Comparing needs no registry access, as the
 * snapshots hold their own copies of the data.
 */
#include "RegistrySnapshot.h"

#include <algorithm>
#include <cwctype>

namespace lvtest {

namespace {

std::wstring RootName(HKEY root) {
    if (root == HKEY_CURRENT_USER)
        return L"HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE)
        return L"HKEY_LOCAL_MACHINE";
    if (root == HKEY_USERS)
        return L"HKEY_USERS";
    if (root == HKEY_CLASSES_ROOT)
        return L"HKEY_CLASSES_ROOT";
    return L"?";
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// True for a listed key and everything below it, ignoring case. The character after the prefix
// must be a backslash or the end: "A\Wine" covers "a\wine\Drivers" but not "A\WineX".
bool Skipped(const std::wstring& name, const std::vector<std::wstring>& skipped) {
    const std::wstring lower = Lower(name);
    for (const std::wstring& s : skipped) {
        const std::wstring prefix = Lower(s);
        if (lower.compare(0, prefix.size(), prefix) == 0 &&
            (lower.size() == prefix.size() || lower[prefix.size()] == L'\\'))
            return true;
    }
    return false;
}

// Needs a key opened for reading, which the caller closes. A skipped key returns before it is
// recorded, so neither it nor its subkeys leave a trace in the snapshot.
void Walk(HKEY key, const std::wstring& name, const std::vector<std::wstring>& skipped,
          RegistrySnapshot& snapshot) {
    if (Skipped(name, skipped))
        return;
    snapshot.keys.insert(name);
    // A value name has at most 16,383 characters, so this holds the longest with its terminator;
    // only the data buffer ever has to grow.
    std::vector<wchar_t> valueName(16384);
    std::vector<BYTE> data(1 << 16);
    for (DWORD i = 0;; ++i) {
        // Both lengths are set again on every pass, because the call overwrites them with what it
        // found.
        DWORD nameLength = static_cast<DWORD>(valueName.size());
        DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        LONG rc = RegEnumValueW(key, i, valueName.data(), &nameLength, nullptr, &type, data.data(), &size);
        if (rc == ERROR_MORE_DATA) {
            data.resize(size > data.size() ? size : data.size() * 2);
            // Steps back so that the loop's increment retries the same value with the larger
            // buffer. At index 0 the unsigned counter wraps to its maximum and the increment
            // brings it back to 0.
            --i;
            continue;
        }
        if (rc != ERROR_SUCCESS)
            break;
        // The line break keeps key path and value name apart within one map key; a default value
        // has nothing after it. Only the bytes reported are copied, not the whole buffer.
        snapshot.values[name + L"\n" + std::wstring(valueName.data(), nameLength)] = {
            type, std::vector<BYTE>(data.begin(), data.begin() + size)};
    }
    std::vector<std::wstring> subkeys;
    for (DWORD i = 0;; ++i) {
        wchar_t sub[512];
        DWORD length = 512;
        if (RegEnumKeyExW(key, i, sub, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.emplace_back(sub, length);
    }
    for (const std::wstring& sub : subkeys) {
        HKEY child = nullptr;
        // A subkey that cannot be opened is passed over and does not appear among the keys.
        if (RegOpenKeyExW(key, sub.c_str(), 0, KEY_READ, &child) != ERROR_SUCCESS)
            continue;
        Walk(child, name + L"\\" + sub, skipped, snapshot);
        RegCloseKey(child);
    }
}

// Strings are shown as text with their size in bytes, other types as hex. A REG_SZ of "ab" with
// its terminator reads: type 1 "ab" (6 bytes).
std::wstring Describe(const RegistrySnapshot::Value& value) {
    std::wstring text = L"type " + std::to_wstring(value.type) + L" ";
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && value.data.size() % 2 == 0) {
        std::wstring s(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / 2);
        // c_str() stops at the first null, which keeps the stored terminator out of the message.
        return text + L"\"" + s.c_str() + L"\" (" + std::to_wstring(value.data.size()) + L" bytes)";
    }
    wchar_t hex[4];
    // Shows at most 32 bytes; longer data ends in "...".
    for (std::size_t i = 0; i < value.data.size() && i < 32; ++i) {
        swprintf(hex, 4, L"%02x", value.data[i]);
        text += hex;
    }
    return text + (value.data.size() > 32 ? L"..." : L"");
}

} // namespace

RegistrySnapshot TakeRegistrySnapshot(const std::vector<RegistryPart>& parts,
                                      const std::vector<std::wstring>& skipped) {
    RegistrySnapshot snapshot;
    for (const RegistryPart& part : parts) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(part.root, part.key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        // An empty subkey adds no backslash, so names below the root still match the skip list.
        Walk(key, RootName(part.root) + (part.key.empty() ? L"" : L"\\" + part.key), skipped, snapshot);
        RegCloseKey(key);
    }
    return snapshot;
}

// Lists removed keys, added keys, removed or changed values, then added values. A removed key also
// gives one line for each value it held.
std::vector<std::wstring> RegistryDifferences(const RegistrySnapshot& before, const RegistrySnapshot& after) {
    std::vector<std::wstring> differences;
    for (const std::wstring& key : before.keys)
        if (!after.keys.count(key))
            differences.push_back(L"key removed: " + key);
    for (const std::wstring& key : after.keys)
        if (!before.keys.count(key))
            differences.push_back(L"key added: " + key);
    auto place = [](const std::wstring& name) {
        std::wstring text = name;
        std::replace(text.begin(), text.end(), L'\n', L',');
        return text;
    };
    for (const auto& [name, value] : before.values) {
        auto found = after.values.find(name);
        if (found == after.values.end())
            differences.push_back(L"value removed: " + place(name) + L": " + Describe(value));
        else if (!(found->second == value))
            differences.push_back(L"value changed: " + place(name) + L": " + Describe(value) + L" -> " +
                                  Describe(found->second));
    }
    for (const auto& [name, value] : after.values)
        if (!before.values.count(name))
            differences.push_back(L"value added: " + place(name) + L": " + Describe(value));
    return differences;
}

// Characters outside ASCII become "?", so the text fits a narrow string.
std::string DifferencesText(const std::vector<std::wstring>& differences) {
    std::string text;
    for (const std::wstring& line : differences) {
        for (wchar_t c : line)
            text += c < 128 ? static_cast<char>(c) : '?';
        text += '\n';
    }
    return text;
}

RegistrySnapshot MachineRegistry() {
    return TakeRegistrySnapshot(
        {{HKEY_CURRENT_USER, L""}, {HKEY_LOCAL_MACHINE, L"Software"}, {HKEY_USERS, L".DEFAULT"}},
        {L"HKEY_CURRENT_USER\\Software\\Oakhollow", L"HKEY_CURRENT_USER\\Software\\Wine",
         L"HKEY_LOCAL_MACHINE\\Software\\Wine", L"HKEY_USERS\\.DEFAULT\\Software\\Wine",
         L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32"});
}

} // namespace lvtest
