// The main window's controls, created from tables, and the one way the program sets them:
// a value set by the program runs the same handler as the user's own action (check boxes
// and combo boxes always, sliders and edit fields when the value changes). Loading the
// settings relies on this to put options back in force.
//
// A parent's controls may be deferred: declared with their handlers, but made only when the
// parent is first needed. Until then the set keeps what each control would show (check
// mark, text, items and choice, slider position, visibility, size, font) and reads and sets
// that, firing the same handlers; the controls are made from it, in declaration order, with
// the steps a page asked to run once its windows exist.
#pragma once

#include "base/Handles.h"

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

    // Creates the controls of a table on parent, in table order (the tab order); on a
    // deferred parent, declares them.
    void CreateAll(HWND parent, std::span<const ControlSpec> specs, HFONT font);
    // The control's window; null while its parent is deferred.
    HWND Create(HWND parent, const ControlSpec& spec, HFONT font);
    void OnChange(int id, Handler handler);

    // Controls declared on parent from now on are made by CreateDeferred.
    void Defer(HWND parent);
    // Makes parent's deferred controls and runs its waiting steps, in declaration order;
    // nothing when parent is not deferred, or made already.
    void CreateDeferred(HWND parent);
    bool IsDeferred(HWND parent) const;
    // Runs step once parent's windows exist: at once, or in its place among them when
    // they are made.
    void WhenCreated(HWND parent, std::function<void()> step);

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
    // The font the control draws its text in (owned by the caller, which keeps it alive).
    void SetFont(int id, HFONT font);

    // Routes a notification from a control (WM_COMMAND, WM_HSCROLL, WM_VSCROLL) to its
    // handler; true when it belonged to one of the set's controls.
    bool Route(UINT message, WPARAM wParam, LPARAM lParam);
    // Brush for a swatch's colour, or null when id is no swatch (WM_CTLCOLORSTATIC).
    HBRUSH SwatchBrush(HWND control);

private:
    // What a control not yet made shows, as it will be made.
    struct Held {
        HWND parent = nullptr;
        HFONT font = nullptr;
        ControlSpec spec;
        std::wstring text;
        std::vector<std::wstring> items;
        int index = -1;
        bool checked = false;
        bool visible = true;
        bool enabled = true;
    };
    struct Entry {
        HWND hwnd = nullptr;
        ControlKind kind = ControlKind::Label;
        bool onCloseUp = false;
        Handler handler;
        int lastSliderPos = 0;
        int swatchColour = 0;
        UniqueBrush swatchBrush;
        std::optional<Held> held;
    };
    // One step of a deferred parent's creation: a control, or a page's own step.
    struct DeferredStep {
        int id = 0;
        std::function<void()> step;
    };
    void Fire(const Entry& entry) const;
    Entry& At(int id);
    const Entry& At(int id) const;
    HWND MakeWindow(const ControlSpec& spec, HWND parent, HFONT font, Entry& entry);
    void MakeHeld(Entry& entry);

    std::map<int, Entry> entries_;
    std::map<HWND, std::vector<DeferredStep>> deferred_;
    // Edit fields report the program's own SetWindowText as a change: the setter fires
    // the handler itself and ignores that report.
    int settingText_ = 0;
};

// A colour number as the program stores it, in the form GDI draws: a system colour
// (0x80000000 + index) becomes that colour now in force.
COLORREF DisplayColour(int colour);

} // namespace lv
