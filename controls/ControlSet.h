// The main window's controls, created from tables, and the one way the program sets them:
// a value set by the program runs the same handler as the user's own action (check boxes
// and combo boxes always, sliders and edit fields when the value changes). Loading the
// settings relies on this to put options back in force.
#pragma once

#include "base/Handles.h"

#include <windows.h>

#include <functional>
#include <map>
#include <span>
#include <string>

namespace lv {

enum class ControlKind {
    Button,    // push button; handler on click
    CheckBox,  // auto check box; handler on click and on every SetChecked
    GroupBox,  // frame with a heading
    Label,     // static text
    WrapLabel, // static text broken into lines
    Edit,      // single-line edit field; handler on change
    DropList,  // drop-down list; handler on selection (or on close-up, see ControlSpec)
    ListBox,   // plain list box; handler on selection
    IconList,  // owner-drawn list box with fixed 44-pixel rows
    Slider,    // trackbar; handler when the position changes
    Swatch,    // a colour shown as a filled static
    Picture,   // a framed area where a picture is drawn
};

struct ControlSpec {
    int id = 0;
    ControlKind kind = ControlKind::Label;
    const wchar_t* caption = L"";
    int x = 0, y = 0, w = 0, h = 0;
    bool hidden = false;
    // Drop-down lists: run the handler when the list closes, also without a new choice.
    bool onCloseUp = false;
    const wchar_t* const* items = nullptr; // list items, ended by nullptr
    int minValue = 0, maxValue = 100;      // sliders
};

class ControlSet {
public:
    using Handler = std::function<void()>;

    ControlSet() = default;
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;
    ~ControlSet();

    // Creates the controls of a table on parent, in table order (the tab order).
    void CreateAll(HWND parent, std::span<const ControlSpec> specs, HFONT font);
    HWND Create(HWND parent, const ControlSpec& spec, HFONT font);
    void OnChange(int id, Handler handler);

    HWND Get(int id) const;
    bool Has(int id) const { return entries_.count(id) != 0; }

    // Set by the program, running the control's handler as the user's action would.
    void SetChecked(int id, bool checked);
    void SetComboIndex(int id, int index);
    void SetSliderPos(int id, int position);
    void SetText(int id, const std::wstring& text);
    // Set without any handler: labels, swatches, and fields the program only shows.
    void SetTextQuietly(int id, const std::wstring& text);
    void SetSwatch(int id, int colour);

    bool Checked(int id) const;
    int ComboIndex(int id) const;
    std::wstring ComboText(int id) const;
    int SliderPos(int id) const;
    std::wstring Text(int id) const;
    int Swatch(int id) const;
    void AddComboItem(int id, const std::wstring& text);
    void Show(int id, bool visible);
    void SetHeight(int id, int height);
    void Enable(int id, bool enabled);

    // Routes a notification from a control (WM_COMMAND, WM_HSCROLL, WM_VSCROLL) to its
    // handler; true when it belonged to one of the set's controls.
    bool Route(UINT message, WPARAM wParam, LPARAM lParam);
    // Brush for a swatch's colour, or null when id is no swatch (WM_CTLCOLORSTATIC).
    HBRUSH SwatchBrush(HWND control);

private:
    struct Entry {
        HWND hwnd = nullptr;
        ControlKind kind = ControlKind::Label;
        bool onCloseUp = false;
        Handler handler;
        int lastSliderPos = 0;
        int swatchColour = 0;
        UniqueBrush swatchBrush;
    };
    void Fire(const Entry& entry) const;
    Entry& At(int id);
    const Entry& At(int id) const;

    std::map<int, Entry> entries_;
    // Edit fields report the program's own SetWindowText as a change: the setter fires
    // the handler itself and ignores that report.
    int settingText_ = 0;
};

// A colour number as the program stores it, in the form GDI draws: a system colour
// (0x80000000 + index) becomes that colour now in force.
COLORREF DisplayColour(int colour);

} // namespace lv
