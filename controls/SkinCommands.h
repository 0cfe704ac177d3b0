// "Load Skin" and "Restore Default Skin", and the stored skin taken at start. Each changes
// the skin and the name of the skin file kept in the settings ("interfaceskin"); the
// caller then tiles the skin's background picture behind its panels again.
#pragma once

#include "base/SettingsTable.h"
#include "controls/Skin.h"
#include "controls/UserInterface.h"

#include <string>

namespace lv {

inline constexpr wchar_t kSkinDialogTitle[] = L"Select an Interface Skin";
inline constexpr wchar_t kSkinDialogFilter[] = L"Skin files|*.SKN|All files (*.*)|*.*";
inline constexpr wchar_t kSkinsFolder[] = L"Skins";
// The skin file that was refused (unreadable, not a skin, beyond the skin budget), kept
// beside "interfaceskin" in the program's settings key: the start leaves that file alone,
// so that a skin that fails is reported once, not at every start.
inline constexpr wchar_t kRefusedSkinValue[] = L"refusedskin";

struct SkinSetting {
    TSkin& skin;
    std::wstring& interfaceSkin; // the skin file in use; empty for the built-in skin
};

// Puts the current background picture in a new numbered ".bmp" of workDir for the dialog
// to tile, asks for a skin file (first in the current skin's folder, else the program's
// "Skins" folder) and loads the file chosen; its name becomes the stored skin even when
// it cannot be loaded. A file that cannot be loaded leaves the skin as it was, is named to
// the user through ui, and is marked as refused under settingsKey; one that loads clears
// the mark. False when cancelled.
bool LoadSkin(UserInterface& ui, HWND owner, SkinSetting setting, const std::wstring& workDir,
              const std::wstring& programFolder, const std::wstring& settingsKey = kSettingsKey);

// The built-in skin again, with the default positions; no stored skin.
void RestoreDefaultSkin(SkinSetting setting);

// At start: the stored skin file, when it exists and is not the one marked as refused,
// replaces the built-in skin. A file that cannot be loaded leaves the built-in skin in
// force, is reported through the program's alert (ShowErrorText) and marked as refused,
// so that the next start does not try it again. Runs inside the error boundary: nothing
// thrown leaves it, and a file whose loading threw is reported and marked all the same.
// True when a file was loaded.
bool LoadStoredSkin(TSkin& skin, const std::wstring& interfaceSkin,
                    const std::wstring& settingsKey = kSettingsKey);

} // namespace lv
