#include "base/RegistryValue.h"

#include <cstring>
#include <string_view>

namespace lv {

RegistryValueState ReadRegistryValue(HKEY key, const std::wstring& name) {
    RegistryValueState value;
    // Most values are short: one read into a first buffer, and a larger one only when the
    // value does not fit (each call is a round trip to the registry server under Wine). The
    // value can grow between two reads: retry until it fits.
    DWORD size = 512;
    for (;;) {
        value.data.resize(size);
        DWORD got = size;
        const LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &got);
        if (rc == ERROR_SUCCESS) {
            value.data.resize(got);
            value.exists = true;
            return value;
        }
        if (rc != ERROR_MORE_DATA)
            return {};
        size = got > size ? got : size * 2;
    }
}

std::vector<BYTE> StringValueData(const std::wstring& text) {
    std::vector<BYTE> data((text.size() + 1) * sizeof(wchar_t), 0);
    if (!text.empty())
        std::memcpy(data.data(), text.data(), text.size() * sizeof(wchar_t));
    return data;
}

std::wstring TextOfValueData(const std::vector<BYTE>& data) {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    const std::size_t end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    return text;
}

bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

bool WriteChangesNothing(const RegistryValueState& now, DWORD type, const std::vector<BYTE>& data) {
    if (!now.exists || now.type != type)
        return false;
    if (IsStringType(type))
        return TextOfValueData(now.data) == TextOfValueData(data);
    return now.data == data;
}

namespace {

struct NamedRoot {
    HKEY root;
    const wchar_t* name;
};

const NamedRoot kRoots[] = {{HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},
                            {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
                            {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},
                            {HKEY_USERS, L"HKEY_USERS"}};

} // namespace

const wchar_t* RootKeyName(HKEY root) {
    for (const NamedRoot& named : kRoots)
        if (named.root == root)
            return named.name;
    return nullptr;
}

HKEY RootKeyOfName(std::wstring_view name) {
    for (const NamedRoot& named : kRoots)
        if (name == named.name)
            return named.root;
    return nullptr;
}

} // namespace lv
