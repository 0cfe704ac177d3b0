// LVStartBtn.dll loaded into the test process, its seventeen exports bound by name as
// the program binds them, with the settings the tests write taken away afterwards.
#pragma once

#include "StandinShell.h"

#include "companion/LVStartBtn.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lvtest {

inline constexpr wchar_t kStore[] = L"Software\\Oakhollow\\Lumivista";
inline constexpr wchar_t kPositions[] = L"Software\\Oakhollow\\Lumivista\\Desktop Position";

// The seventeen exports, bound by name as the program binds them.
struct Companion {
    lvcompanion::VoidFn SetHookProc, RemoveHookProc, HideDesktop, ShowDesktop, HideStartBtn, ShowStartBtn,
        SetStartBtn, LoadFirstAniIcons, ReloadAniIcons;
    lvcompanion::CheckDesktopFn CheckDesktop;
    lvcompanion::SlotFn SaveIconPos, restoreiconpos, DelAniIcon, ResetAniTimer, GetIconFromList;
    lvcompanion::GetColorsFn GetIconTextColor;
    lvcompanion::SetColorsFn SetIconTextColor;
};

// Looks up one export by its plain name. The cast goes through void* because compilers may warn
// about casting one function pointer type straight to another. When the export is missing, fn is
// left null.
template <typename Fn> bool Bind(HMODULE dll, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    return fn != nullptr;
}

// All seventeen bound; false when one is missing (or exported decorated).
inline bool BindCompanion(HMODULE dll, Companion& c) {
    // A single & evaluates both sides where && would stop at the first failure, so one missing
    // export does not keep the others from being bound.
    return Bind(dll, "SetHookProc", c.SetHookProc) & Bind(dll, "RemoveHookProc", c.RemoveHookProc) &
           Bind(dll, "HideDesktop", c.HideDesktop) & Bind(dll, "ShowDesktop", c.ShowDesktop) &
           Bind(dll, "CheckDesktop", c.CheckDesktop) & Bind(dll, "HideStartBtn", c.HideStartBtn) &
           Bind(dll, "ShowStartBtn", c.ShowStartBtn) & Bind(dll, "SetStartBtn", c.SetStartBtn) &
           Bind(dll, "SaveIconPos", c.SaveIconPos) & Bind(dll, "restoreiconpos", c.restoreiconpos) &
           Bind(dll, "GetIconTextColor", c.GetIconTextColor) &
           Bind(dll, "SetIconTextColor", c.SetIconTextColor) &
           Bind(dll, "LoadFirstAniIcons", c.LoadFirstAniIcons) &
           Bind(dll, "ReloadAniIcons", c.ReloadAniIcons) & Bind(dll, "DelAniIcon", c.DelAniIcon) &
           Bind(dll, "ResetAniTimer", c.ResetAniTimer) & Bind(dll, "GetIconFromList", c.GetIconFromList);
}

class CompanionShell : public testing::Test {
protected:
    void SetUp() override {
        dll_ = LoadLibraryW(L"LVStartBtn.dll");
        // A failed assertion here skips the test body, but TearDown still runs, which is why it
        // checks dll_ for null.
        ASSERT_TRUE(dll_) << GetLastError();
        bool all = BindCompanion(dll_, c);
        ASSERT_TRUE(all) << "an export is missing or decorated";
        // Slots left by an earlier run would otherwise let a test find a saved position it never
        // wrote.
        RegDeleteTreeW(HKEY_CURRENT_USER, kPositions);
    }
    void TearDown() override {
        if (dll_) {
            // The hook has to go before FreeLibrary, because the pointers in c may lead nowhere
            // once the library is released.
            c.RemoveHookProc();
            FreeLibrary(dll_);
        }
        // A name set twice is listed twice; the second delete finds nothing and its result is
        // ignored.
        for (const std::wstring& name : written_)
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kStore, name.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kPositions);
    }
    void Set(const std::wstring& name, const std::wstring& value) {
        lvtest::SetRegString(HKEY_CURRENT_USER, kStore, name, value);
        written_.push_back(name);
    }
    static std::wstring Get(const std::wstring& key, const std::wstring& name) {
        return lvtest::GetRegString(HKEY_CURRENT_USER, key, name);
    }
    // Polls the stand-in until pred holds or about five seconds pass.
    template <typename Pred> static bool Eventually(Pred pred) {
        // 100 rounds of 50 ms give the five seconds, plus the time pred itself takes. The check
        // after the loop catches a change during the last sleep.
        for (int i = 0; i < 100; ++i) {
            if (pred())
                return true;
            Sleep(50);
        }
        return pred();
    }

    Companion c{};
    HMODULE dll_ = nullptr;
    std::vector<std::wstring> written_;
};

// The order is the index order the tests use, so Notes is item 2. The four colours differ, so a
// pixel tells which item it came from, and the last label holds a letter outside ASCII.
inline std::vector<DesktopItem> FourItems() {
    return {{L"My Computer", 20, 20, L"#ff0000"},
            {L"Recycle Bin", 20, 120, L"#00ff00"},
            {L"Notes", 120, 20, L"#0000ff"},
            {L"Caf\u00e9", 120, 120, L"#ffff00"}};
}

} // namespace lvtest
