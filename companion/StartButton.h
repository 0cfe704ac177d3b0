// The Start button's changed look, applied inside the shell's process: the caption, a
// font, and the button drawn by this library in the chosen colours with an optional
// picture (decoded by the caller, StartPicture.h). Everything taken over is given back by
// Restore (and by the destructor).
#pragma once

#include "base/Handles.h"
#include "companion/CompanionSettings.h"
#include "formats/Image.h"

#include <string>

namespace lvcompanion {

// COLORREF of a stored colour number: RGB, or 0x80000000 + a system colour index.
COLORREF ResolveColor(int stored);

class StartButtonLook {
public:
    StartButtonLook() = default;
    StartButtonLook(const StartButtonLook&) = delete;
    StartButtonLook& operator=(const StartButtonLook&) = delete;
    ~StartButtonLook() { Restore(); }

    // Must run on the button's own thread. settings.use: the changed look, with picture
    // (none when empty); otherwise the button's own. settings.hide hides the button
    // (showing is ShowStartBtn's).
    void Apply(HWND button, const StartButtonSettings& settings, const lv::formats::Image& picture);
    // The button's own caption, font and drawing back.
    void Restore();
    // GDI objects the look holds (its own count).
    int GdiObjects() const;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id);
    void Paint(HDC dc) const;
    void Forget();

    HWND button_ = nullptr;
    std::wstring originalText_;
    HFONT originalFont_ = nullptr;
    bool subclassed_ = false;
    StartButtonSettings settings_;
    lv::UniqueFont font_;
    lv::UniqueBitmap picture_;
};

} // namespace lvcompanion
