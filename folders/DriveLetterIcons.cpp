/*
 * Sets or clears the registry values behind a drive's own icon and, on XP, its label. Both
 * operations build their key names through the same letter key and work below HKEY_LOCAL_MACHINE.
 * The label step and the icon step catch registry errors separately, so a refused label does not
 * keep the icon from being written or deleted.
 */
#include "folders/DriveLetterIcons.h"

#include "base/RegIniFile.h"
#include "editing/LocationText.h"

namespace lv {

namespace {

std::wstring LetterKey(wchar_t letter) {
    return std::wstring(kDriveIconsKey) + letter;
}

// The key's default value, the key made when missing; a refused key or value is skipped.
void WriteDefaultValue(const std::wstring& key, const std::wstring& value) {
    try {
        TRegIniFile registry;
        registry.RootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKey(L"\\" + key, true))
            registry.WriteString(L"", L"", value);
    } catch (const RegistryError&) {
    }
}

} // namespace

std::wstring DriveIconKey(wchar_t letter) {
    return LetterKey(letter) + L"\\defaulticon";
}

std::wstring DriveLabelKey(wchar_t letter) {
    return LetterKey(letter) + L"\\defaultlabel";
}

void SetDriveLetterIcon(wchar_t letter, const std::wstring& iconFile, int iconIndex,
                        const WindowsVersionFlags& version) {
    if (version.isWinXP)
        WriteDefaultValue(DriveLabelKey(letter), kDriveLabel);
    if (version.IsNTFamily())
        WriteDefaultValue(DriveIconKey(letter), JoinLocation(iconFile, iconIndex));
}

void ResetDriveLetterIcon(wchar_t letter, const WindowsVersionFlags& version) {
    if (version.isWinXP)
        WriteDefaultValue(DriveLabelKey(letter), L"");
    // The label has been emptied by now, while the icon value is removed outright. A RegistryError
    // here ends the reset quietly.
    try {
        TRegIniFile registry;
        registry.RootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKey(L"\\" + DriveIconKey(letter), true))
            registry.DeleteValue(L"");
    } catch (const RegistryError&) {
    }
}

} // namespace lv
