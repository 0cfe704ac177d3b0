/*
 * Creates standard child controls from a table of specs and keeps them by id in entries_, each
 * with its kind and one change handler. User actions arrive through Route; the setters for checks,
 * lists, sliders and text call the same handler themselves, so a change made by the program has
 * the same effects as one made by the user. A control must be created before its handler is set or
 * its value used, since At throws for an unknown id.
 */
#include "controls/ControlSet.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

namespace lv {

namespace {

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(ControlKind kind) {
    const DWORD child = WS_CHILD | WS_VISIBLE;
    switch (kind) {
    case ControlKind::Button:
        return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::CheckBox:
        return {L"BUTTON", child | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0};
    case ControlKind::GroupBox:
        return {L"BUTTON", child | BS_GROUPBOX, 0};
    case ControlKind::Label:
        return {L"STATIC", child | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::WrapLabel:
        return {L"STATIC", child | SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::Edit:
        return {L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::DropList:
        return {L"COMBOBOX", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::ListBox:
        // Without LBS_NOINTEGRALHEIGHT the list would shrink to a whole number of rows and miss
        // its given height.
        return {L"LISTBOX", child | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE};
    case ControlKind::IconList:
        // Owner-drawn without LBS_HASSTRINGS: the list keeps the pointers it is given, not copies,
        // so the item strings must outlive it.
        return {L"LISTBOX",
                child | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED,
                WS_EX_CLIENTEDGE};
    case ControlKind::Slider:
        return {TRACKBAR_CLASSW, child | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0};
    case ControlKind::Swatch:
        return {L"STATIC", child | SS_NOTIFY, WS_EX_CLIENTEDGE};
    case ControlKind::Picture:
        return {L"STATIC", child | SS_ETCHEDFRAME, 0};
    }
    return {L"STATIC", child, 0};
}

} // namespace

// A set top bit marks a system colour with its index in the low byte: 0x8000000F gives
// GetSysColor(15), the button face. Other values are plain colours and lose their top byte.
COLORREF DisplayColour(int colour) {
    unsigned value = static_cast<unsigned>(colour);
    if (value & 0x80000000u)
        return GetSysColor(static_cast<int>(value & 0xff));
    return value & 0x00ffffffu;
}

ControlSet::~ControlSet() = default;

void ControlSet::CreateAll(HWND parent, std::span<const ControlSpec> specs, HFONT font) {
    // The order of the specs is also the tab order.
    for (const ControlSpec& spec : specs)
        Create(parent, spec, font);
}

HWND ControlSet::Create(HWND parent, const ControlSpec& spec, HFONT font) {
    WindowKind kind = KindOf(spec.kind);
    DWORD style = kind.style;
    if (spec.hidden)
        style &= ~WS_VISIBLE;
    // A drop-down list's height includes its open list.
    int height = spec.kind == ControlKind::DropList ? spec.h + 120 : spec.h;
    // The id travels in the menu argument and comes back in the low word of WM_COMMAND, so it must
    // fit 16 bits. A drop list with h 24 is made 144 high to leave room for its open part.
    HWND hwnd = CreateWindowExW(kind.exStyle, kind.className, spec.caption, style, spec.x, spec.y, spec.w,
                                height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Ids must be unique, as a second control with the same id would take over this entry. Until
    // the handle is stored, Route does not recognise the control, so messages sent during creation
    // fire nothing.
    Entry& entry = entries_[spec.id];
    entry.hwnd = hwnd;
    entry.kind = spec.kind;
    entry.onCloseUp = spec.onCloseUp;
    if (spec.kind == ControlKind::IconList)
        SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, 44);
    if (spec.items) {
        // The array ends with a null pointer; a null array means no items.
        for (const wchar_t* const* item = spec.items; *item; ++item)
            SendMessageW(hwnd, spec.kind == ControlKind::DropList ? CB_ADDSTRING : LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(*item));
    }
    if (spec.kind == ControlKind::Slider) {
        // Both limits are packed into one LPARAM, 16 bits each. The redraw is left to TBM_SETPOS.
        SendMessageW(hwnd, TBM_SETRANGE, FALSE, MAKELPARAM(spec.minValue, spec.maxValue));
        SendMessageW(hwnd, TBM_SETPOS, TRUE, spec.minValue);
        entry.lastSliderPos = spec.minValue;
    }
    return hwnd;
}

// Replaces any earlier handler; there is one for each control.
void ControlSet::OnChange(int id, Handler handler) {
    At(id).handler = std::move(handler);
}

ControlSet::Entry& ControlSet::At(int id) {
    auto it = entries_.find(id);
    if (it == entries_.end())
        throw std::out_of_range("no control with id " + std::to_string(id));
    return it->second;
}

const ControlSet::Entry& ControlSet::At(int id) const {
    auto it = entries_.find(id);
    if (it == entries_.end())
        throw std::out_of_range("no control with id " + std::to_string(id));
    return it->second;
}

// Unlike At, this answers an unknown id with null, so it can test whether a control exists.
HWND ControlSet::Get(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.hwnd;
}

void ControlSet::Fire(const Entry& entry) const {
    if (entry.handler)
        entry.handler();
}

void ControlSet::SetChecked(int id, bool checked) {
    Entry& entry = At(id);
    // BM_SETCHECK sends no BN_CLICKED, hence the call to Fire, which happens even when the state
    // was the same before.
    SendMessageW(entry.hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire(entry);
}

void ControlSet::SetComboIndex(int id, int index) {
    Entry& entry = At(id);
    SendMessageW(entry.hwnd, entry.kind == ControlKind::DropList ? CB_SETCURSEL : LB_SETCURSEL,
                 static_cast<WPARAM>(index), 0);
    // Setting a selection by message sends no notification either. An index of -1 clears the
    // selection and fires as well.
    Fire(entry);
}

void ControlSet::SetSliderPos(int id, int position) {
    Entry& entry = At(id);
    SendMessageW(entry.hwnd, TBM_SETPOS, TRUE, position);
    // Read back because the slider clamps: with a range of 0 to 10, asking for 15 gives 10, and
    // nothing fires if it already stood there.
    int now = static_cast<int>(SendMessageW(entry.hwnd, TBM_GETPOS, 0, 0));
    if (now == entry.lastSliderPos)
        return;
    // Stored before firing, so a handler that sets the same position again ends at the test above.
    entry.lastSliderPos = now;
    Fire(entry);
}

void ControlSet::SetText(int id, const std::wstring& text) {
    Entry& entry = At(id);
    if (Text(id) == text)
        return;
    // SetWindowTextW makes an edit box send EN_CHANGE before it returns. Route ignores that while
    // the count is above zero, so the handler runs once, from Fire below. A count rather than a
    // flag lets such calls nest.
    ++settingText_;
    SetWindowTextW(entry.hwnd, text.c_str());
    --settingText_;
    Fire(entry);
}

// Lets a handler correct a field without starting the handler again.
void ControlSet::SetTextQuietly(int id, const std::wstring& text) {
    ++settingText_;
    SetWindowTextW(At(id).hwnd, text.c_str());
    --settingText_;
}

void ControlSet::SetSwatch(int id, int colour) {
    Entry& entry = At(id);
    entry.swatchColour = colour;
    // The old brush has the old colour; SwatchBrush makes a new one when next asked.
    entry.swatchBrush.reset();
    InvalidateRect(entry.hwnd, nullptr, TRUE);
}

bool ControlSet::Checked(int id) const {
    return SendMessageW(At(id).hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int ControlSet::ComboIndex(int id) const {
    const Entry& entry = At(id);
    return static_cast<int>(
        SendMessageW(entry.hwnd, entry.kind == ControlKind::DropList ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::wstring ControlSet::ComboText(int id) const {
    HWND hwnd = At(id).hwnd;
    int index = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return L"";
    int length = static_cast<int>(SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length <= 0)
        return L"";
    // One character more for the terminator that CB_GETLBTEXT writes; the resize below cuts it
    // off.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ControlSet::SliderPos(int id) const {
    return static_cast<int>(SendMessageW(At(id).hwnd, TBM_GETPOS, 0, 0));
}

std::wstring ControlSet::Text(int id) const {
    HWND hwnd = At(id).hwnd;
    int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(hwnd, text.data(), length + 1);
    // The length reported beforehand may exceed the real one, so the count actually copied
    // decides.
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

int ControlSet::Swatch(int id) const {
    return At(id).swatchColour;
}

void ControlSet::AddComboItem(int id, const std::wstring& text) {
    SendMessageW(At(id).hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ControlSet::Show(int id, bool visible) {
    ShowWindow(At(id).hwnd, visible ? SW_SHOW : SW_HIDE);
}

void ControlSet::SetHeight(int id, int height) {
    HWND hwnd = At(id).hwnd;
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // Screen coordinates do no harm here, as only the width is taken from them and SWP_NOMOVE
    // ignores the position.
    SetWindowPos(hwnd, nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlSet::Enable(int id, bool enabled) {
    EnableWindow(At(id).hwnd, enabled ? TRUE : FALSE);
}

// Takes the parent's WM_COMMAND and scroll messages and runs the matching handler. True means the
// message came from a control of this set, even if no handler ran; false leaves it to the parent.
bool ControlSet::Route(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND from = reinterpret_cast<HWND>(lParam);
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        for (auto& [id, entry] : entries_) {
            if (entry.hwnd != from || entry.kind != ControlKind::Slider)
                continue;
            // One drag sends many scroll messages, and not all carry a position, so the slider is
            // asked and only a real change fires.
            int now = static_cast<int>(SendMessageW(entry.hwnd, TBM_GETPOS, 0, 0));
            if (now != entry.lastSliderPos) {
                entry.lastSliderPos = now;
                Fire(entry);
            }
            return true;
        }
        return false;
    }
    // Menus and accelerators send WM_COMMAND with no window handle.
    if (message != WM_COMMAND || !from)
        return false;
    auto it = entries_.find(LOWORD(wParam));
    // The handle is compared too, so a foreign control with the same id is not mistaken for ours.
    if (it == entries_.end() || it->second.hwnd != from)
        return false;
    const Entry& entry = it->second;
    UINT code = HIWORD(wParam);
    switch (entry.kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
        if (code == BN_CLICKED)
            Fire(entry);
        break;
    case ControlKind::Edit:
        if (code == EN_CHANGE && settingText_ == 0)
            Fire(entry);
        break;
    case ControlKind::DropList:
        // With onCloseUp the handler waits until the list closes, so moving through the open list
        // does not fire at every step. Closing fires even if the choice is unchanged.
        if ((entry.onCloseUp && code == CBN_CLOSEUP) || (!entry.onCloseUp && code == CBN_SELCHANGE))
            Fire(entry);
        break;
    case ControlKind::ListBox:
    case ControlKind::IconList:
        if (code == LBN_SELCHANGE)
            Fire(entry);
        break;
    default:
        break;
    }
    return true;
}

HBRUSH ControlSet::SwatchBrush(HWND control) {
    for (auto& [id, entry] : entries_) {
        if (entry.hwnd != control || entry.kind != ControlKind::Swatch)
            continue;
        // Made on first use and kept for later paints. The entry owns the brush, so the caller
        // must not delete it, and it is valid until the next SetSwatch.
        if (!entry.swatchBrush)
            entry.swatchBrush.reset(CreateSolidBrush(DisplayColour(entry.swatchColour)));
        return entry.swatchBrush.get();
    }
    return nullptr;
}

} // namespace lv
