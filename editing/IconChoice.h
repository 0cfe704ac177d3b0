// The choice of an icon source through the picture dialog: how the dialog is set up for a
// page, and the seam through which the handlers ask for it.
#pragma once

#include "controls/UserInterface.h"

#include <windows.h>

#include <string>

namespace lv {

struct PictureDialogSetup {
    std::wstring title;
    std::wstring filter; // pairs of description and patterns, all separated by "|"
    std::wstring initialFolder;
    // A picture the dialog shows as its background and deletes afterwards; may be empty.
    std::wstring backgroundFile;
    bool singleIconChoice = true; // every icon of the file as a tile, one may be marked
};

struct PictureChoice {
    std::wstring file; // full path
    int index = 0;     // the marked icon, 0 when none is marked
};

// Asks the user for an icon source; false when cancelled.
class IconSourceChooser {
public:
    virtual ~IconSourceChooser() = default;
    virtual bool ChooseIconSource(const PictureDialogSetup& setup, PictureChoice& choice) = 0;
};

inline constexpr wchar_t kAnimationTitle[] = L"Select an Animation";
inline constexpr wchar_t kAnimationFilter[] = L"Animation Files (ANI)|*.ANI|All files (*.*)|*.*";
inline constexpr wchar_t kCursorTitle[] = L"Select a Cursor";
inline constexpr wchar_t kCursorFilter[] = L"Cursor Files (CUR, ANI)|*.ICO;*.CUR;*.ANI|All files (*.*)|*.*";
inline constexpr wchar_t kIconTitle[] = L"Select an Icon";
inline constexpr wchar_t kIconFilter[] =
    L"Icon files|*.ICO;*.CUR;*.EXE;*.DLL;*.SKL;*.ICL;*.NIL;*.CUL;*.CPL;*.DRV;*.OCX;*.VBX|Icon File "
    L"(ICO)|*.ICO|Cursor File (CUR)|*.CUR|Icon Library (ICL)|*.ICL;*.NIL;*.CUL|System "
    L"files|*.Exe;*.DLL;*.CPL;*.VBX;*.OCX;*.DRV|All files (*.*)|*.*";

// The icon source chosen in the program's picture dialog, reached through the user
// interface (which tests script).
class PictureDialogChooser : public IconSourceChooser {
public:
    PictureDialogChooser(UserInterface& ui, HWND owner) : ui_(ui), owner_(owner) {}
    bool ChooseIconSource(const PictureDialogSetup& setup, PictureChoice& choice) override;

private:
    UserInterface& ui_;
    HWND owner_;
};

// Title and filter by page (1 to 10); the folder and background are left empty.
PictureDialogSetup PictureDialogSetupFor(int page);

// The dialog set up for the page: its title and filter, opening in the icon directory,
// with the background picture saved for it in the work directory (and deleted after).
// False when cancelled.
bool AskForIconSource(IconSourceChooser& chooser, int page, const std::wstring& iconDir,
                      const std::wstring& workDir, HBITMAP background, PictureChoice& choice);

// Saves the background tile as a new numbered ".bmp" in the work directory; empty when
// there is no picture or no file could be made.
std::wstring SaveBackgroundPicture(HBITMAP picture, const std::wstring& workDir);

} // namespace lv
