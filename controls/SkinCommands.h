// "Load Skin" and "Restore Default Skin", and the stored skin taken at start. Each changes
// the skin and the name of the skin file kept in the settings ("interfaceskin"); the
// caller then tiles the skin's background picture behind its panels again.
#pragma once

#include "controls/Skin.h"
#include "controls/UserInterface.h"

#include <string>

namespace lv {

inline constexpr wchar_t kSkinDialogTitle[] = L"Select an Interface Skin";
inline constexpr wchar_t kSkinDialogFilter[] = L"Skin files|*.SKN|All files (*.*)|*.*";
inline constexpr wchar_t kSkinsFolder[] = L"Skins";

struct SkinSetting {
    TSkin& skin;
    std::wstring& interfaceSkin; // the skin file in use; empty for the built-in skin
};

// Puts the current background picture in a new numbered ".bmp" of workDir for the dialog
// to tile, asks for a skin file (first in the current skin's folder, else the program's
// "Skins" folder) and loads the file chosen; its name becomes the stored skin even when
// the engine cannot read it (the skin then stays as it was). False when cancelled.
bool LoadSkin(UserInterface& ui, HWND owner, SkinSetting setting, const std::wstring& workDir,
              const std::wstring& programFolder);

// The built-in skin again, with the default positions; no stored skin.
void RestoreDefaultSkin(SkinSetting setting);

// At start: the stored skin file, when it exists, replaces the built-in skin. True when
// a file was loaded.
bool LoadStoredSkin(TSkin& skin, const std::wstring& interfaceSkin);

} // namespace lv
