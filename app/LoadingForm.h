// The loading window (Tloadingform), shown while the main window builds its pages: a
// borderless, always-on-top 440 x 83 window centred on the screen. Any key pressed on it
// cancels a run-then-exit start.
#pragma once

#include "base/Handles.h"
#include "app/StartFlags.h"
#include "controls/Skin.h"

#include <windows.h>

#include <string>

namespace lv {

inline constexpr wchar_t kLoadingFormClass[] = L"Tloadingform";

class TLoadingForm {
public:
    // skinFile: the stored skin (interfaceskin); used when its file exists, else the
    // built-in skin.
    TLoadingForm(StartFlags& flags, const std::wstring& skinFile);
    TLoadingForm(const TLoadingForm&) = delete;
    TLoadingForm& operator=(const TLoadingForm&) = delete;
    ~TLoadingForm();
    static void RegisterClasses(HINSTANCE instance);
    // Creates the window without an owner and shows it.
    void Show();
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    StartFlags& flags_;
    std::wstring skinFile_;
    // The window's own copy of the skin: the built-in one, or the stored file's.
    TSkin skin_;
    HWND hwnd_ = nullptr;
    UniqueFont font_;
};

} // namespace lv
