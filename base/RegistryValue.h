// One registry value as the registry holds it: whether it is there, its type and its bytes.
// What the journal of changes records before a value changes, and what puts it back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lv {

struct RegistryValueState {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const RegistryValueState&) const = default;
};

// The value of an open key; absent when it is not there or cannot be read.
RegistryValueState ReadRegistryValue(HKEY key, const std::wstring& name);
// A string value's bytes: the text and one terminator.
std::vector<BYTE> StringValueData(const std::wstring& text);
// The text of a string value's bytes, up to the first terminator (registry strings need not
// be terminated, and may carry several terminators).
std::wstring TextOfValueData(const std::vector<BYTE>& data);
// Whether writing (type, data) over what is there would change nothing: the same type and
// the same bytes, strings compared by their text (a terminator more or less is no change).
bool WriteChangesNothing(const RegistryValueState& now, DWORD type, const std::vector<BYTE>& data);
bool IsStringType(DWORD type);

// "HKEY_CURRENT_USER" and the like, and back; nullptr for a name the program does not use.
const wchar_t* RootKeyName(HKEY root);
HKEY RootKeyOfName(std::wstring_view name);

} // namespace lv
