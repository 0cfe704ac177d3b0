// The Start button's changed look, applied inside the shell's process: the caption, a
// font, and the button drawn by this library in the chosen colours with an optional
// picture. Everything taken over is given back by Restore (and by the destructor).
#pragma once

#include "base/Handles.h"
#include "companion/CompanionSettings.h"

#include <cstdint>
#include <string>

namespace lvcompanion {

// Limits on the picture, which is read inside the shell's process: larger files and
// pictures are not drawn. What is kept is at most kMaxStartPictureSide on its longer side.
inline constexpr std::uint64_t kMaxStartPictureFileBytes = 8ull << 20;
inline constexpr std::uint64_t kMaxStartPicturePixels = 1ull << 20;
inline constexpr int kMaxStartPictureSide = 64;

// COLORREF of a stored colour number: RGB, or 0x80000000 + a system colour index.
COLORREF ResolveColor(int stored);

class StartButtonLook {
public:
    StartButtonLook() = default;
    StartButtonLook(const StartButtonLook&) = delete;
    StartButtonLook& operator=(const StartButtonLook&) = delete;
    ~StartButtonLook() { Restore(); }

    // Must run on the button's own thread. settings.use: the changed look; otherwise
    // the button's own. settings.hide hides the button (showing is ShowStartBtn's).
    void Apply(HWND button, const StartButtonSettings& settings);
    // The button's own caption, font and drawing back.
    void Restore();
    // GDI objects the look holds (its own count).
    int GdiObjects() const;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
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
