// Pieces the question, alert and picture dialogs use to build and size themselves.
#pragma once

#include "base/Handles.h"
#include "controls/Balloon.h"
#include "controls/DialogSizing.h"

#include <string>

namespace lv {

// A font of the given face and character height in pixels.
UniqueFont MakePixelFont(const wchar_t* face, int pixels, bool bold);

// The size a label without word wrap takes for text: widest line by number of lines,
// "&" shown as it is.
Extent MeasureLabel(HWND label, HFONT font, const std::wstring& text);

// Moves and sizes a child to a box of its parent's client area.
void PlaceControl(HWND control, const Box& box);

// Gives a top-level window this client size and centres it on the screen's work area.
void SizeAndCentre(HWND window, Extent client);

// The design rectangle of a box, for creating a control.
RECT ToRect(const Box& box);

// A push button (the system's BUTTON class) on parent with the given id and text.
HWND CreatePushButton(HWND parent, int id, const wchar_t* text, const Box& box, bool isDefault, HFONT font);

// The picture of an answer button. The system's push button shows a picture beside its
// text only with the version 6 common controls; the picture is kept on the button in any
// case (a window property) so that the button carries it wherever it is drawn.
constexpr wchar_t kButtonPictureProperty[] = L"LumivistaButtonPicture";
void SetButtonPicture(HWND button, HBITMAP picture);
HBITMAP ButtonPicture(HWND button);

// The mascot picture of the current skin.
HBITMAP SkinMascot();

// What the question and the alert dialog both stand on: the background panel (under
// every other control, showing the shared tile), the balloon with the message, the
// skin's mascot beside it, and a hidden label that measures the message.
struct BalloonPartsDesign {
    const char* dialogName; // for the error text: "question", "alert"
    RECT panel;
    Box prompt;
    BalloonStyle balloon;
    Box image;
    POINT testAt;
    HFONT promptFont;
    HFONT testFont;
};
struct BalloonParts {
    HWND panel = nullptr;
    HWND prompt = nullptr;
    HWND image = nullptr;
    HWND test = nullptr;
};
enum : int { kBalloonPanelId = 100, kBalloonPromptId = 101, kBalloonImageId = 102, kBalloonTestId = 103 };
// Throws std::runtime_error ("Cannot create the <name> dialog's <part>") when a part
// cannot be made.
BalloonParts CreateBalloonParts(HWND dialog, const BalloonPartsDesign& design);
// The same error for the dialog's other parts.
void RequirePart(HWND part, const char* dialogName, const char* what);

} // namespace lv
