// The registry homes discovery reads the icons in force from. Every read goes through
// TRegIniFile; an absent key or value reads as empty, and so does a value of a type other
// than text (a binary or double-word "DefaultIcon" is no location), so no value can stop
// start-up.
#pragma once

#include <windows.h>

#include <string>

namespace lv {

// A text value of root\key ("" = the default value); empty when absent or not text.
std::wstring ReadRegistryText(HKEY root, const std::wstring& key, const std::wstring& value);

// The three homes of a class, first non-empty wins: the per-user Explorer CLSID key and the
// per-user Classes key (each only when the class key exists there), then HKEY_CLASSES_ROOT.
// subkeyAndValue: the subkey of the class key and the value read there.
std::wstring ReadClassIconThreeHomes(const std::wstring& classId, const std::wstring& subkey,
                                     const std::wstring& value);

// The two homes of a class (per-user Classes when it exists, then HKEY_CLASSES_ROOT),
// default value of "defaulticon", first non-empty wins.
std::wstring ReadClassIconTwoHomes(const std::wstring& classId);

// The Explorer key of HKEY_LOCAL_MACHINE whose "Shell Icons" subkey lists the shell's own
// icon overrides.
constexpr const wchar_t* kExplorerKey = L"software\\microsoft\\windows\\currentversion\\Explorer";
bool ExplorerKeyOpens();
// Shell Icons number n; empty when absent.
std::wstring ReadShellIcon(int n);

} // namespace lv
