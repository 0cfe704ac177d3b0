// The companion shell library LVStartBtn.DLL, bound from the program's own folder when the
// program starts. A missing file or function leaves that call doing nothing: the program
// still runs, and the desktop features that need the library have no effect.
#pragma once

#include "base/Handles.h"
#include "companion/LVStartBtn.h"

#include <string>

namespace lv {

inline constexpr wchar_t kCompanionFileName[] = L"LVStartBtn.DLL";

class CompanionLibrary {
public:
    CompanionLibrary() = default;
    CompanionLibrary(const CompanionLibrary&) = delete;
    CompanionLibrary& operator=(const CompanionLibrary&) = delete;

    // Loads the library from folder (no trailing backslash needed) and binds the
    // seventeen functions by name.
    void Load(const std::wstring& folder);

    // Empty when everything is bound; otherwise the text telling the user which file or
    // which functions are missing.
    const std::wstring& MissingReport() const { return missing_; }
    bool IsLoaded() const { return static_cast<bool>(module_); }

    void SetHookProc() const { Call(setHookProc_); }
    void RemoveHookProc() const { Call(removeHookProc_); }
    void HideDesktop() const { Call(hideDesktop_); }
    void ShowDesktop() const { Call(showDesktop_); }
    // Visible stays as it is when the library cannot answer.
    void CheckDesktop(bool& visible) const;
    void HideStartBtn() const { Call(hideStartBtn_); }
    void ShowStartBtn() const { Call(showStartBtn_); }
    void SetStartBtn() const { Call(setStartBtn_); }
    void SaveIconPos(int slot) const { Call(saveIconPos_, slot); }
    void RestoreIconPos(int slot) const { Call(restoreIconPos_, slot); }
    // Both colours 0 when the library cannot answer.
    void GetIconTextColor(int& text, int& background) const;
    void SetIconTextColor(int text, int background) const;
    void LoadFirstAniIcons() const { Call(loadFirstAniIcons_); }
    void ReloadAniIcons() const { Call(reloadAniIcons_); }
    void DelAniIcon(int desktopIconIndex) const { Call(delAniIcon_, desktopIconIndex); }
    void ResetAniTimer(int speed) const { Call(resetAniTimer_, speed); }
    void GetIconFromList(int desktopIconIndex) const { Call(getIconFromList_, desktopIconIndex); }

private:
    static void Call(lvcompanion::VoidFn fn) {
        if (fn)
            fn();
    }
    static void Call(lvcompanion::SlotFn fn, int n) {
        if (fn)
            fn(n);
    }

    UniqueModule module_;
    std::wstring missing_;
    lvcompanion::VoidFn setHookProc_ = nullptr;
    lvcompanion::VoidFn removeHookProc_ = nullptr;
    lvcompanion::VoidFn hideDesktop_ = nullptr;
    lvcompanion::VoidFn showDesktop_ = nullptr;
    lvcompanion::CheckDesktopFn checkDesktop_ = nullptr;
    lvcompanion::VoidFn hideStartBtn_ = nullptr;
    lvcompanion::VoidFn showStartBtn_ = nullptr;
    lvcompanion::VoidFn setStartBtn_ = nullptr;
    lvcompanion::SlotFn saveIconPos_ = nullptr;
    lvcompanion::SlotFn restoreIconPos_ = nullptr;
    lvcompanion::GetColorsFn getIconTextColor_ = nullptr;
    lvcompanion::SetColorsFn setIconTextColor_ = nullptr;
    lvcompanion::VoidFn loadFirstAniIcons_ = nullptr;
    lvcompanion::VoidFn reloadAniIcons_ = nullptr;
    lvcompanion::SlotFn delAniIcon_ = nullptr;
    lvcompanion::SlotFn resetAniTimer_ = nullptr;
    lvcompanion::SlotFn getIconFromList_ = nullptr;
};

} // namespace lv
