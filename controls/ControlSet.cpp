#include "controls/ControlSet.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>

namespace lv {

namespace {

// What a drop-down list's window adds to its closed height for its open list.
constexpr int kOpenListHeight = 120;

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
    Entry& entry = entries_[spec.id];
    entry.kind = spec.kind;
    entry.onCloseUp = spec.onCloseUp;
    if (spec.kind == ControlKind::Slider)
        entry.lastSliderPos = spec.minValue;
    Held held;
    held.parent = parent;
    held.font = font;
    held.spec = spec;
    // The held control keeps its own copies: the caller's table need not outlive it.
    held.spec.caption = nullptr;
    held.spec.items = nullptr;
    held.text = spec.caption ? spec.caption : L"";
    held.visible = !spec.hidden;
    if (spec.items)
        for (const wchar_t* const* item = spec.items; *item; ++item)
            held.items.emplace_back(*item);
    entry.hwnd = nullptr;
    entry.held = std::move(held);
    auto deferred = deferred_.find(parent);
    if (deferred != deferred_.end()) {
        deferred->second.push_back({spec.id, {}});
        return nullptr;
    }
    MakeHeld(entry);
    return entry.hwnd;
}

HWND ControlSet::MakeWindow(const ControlSpec& spec, HWND parent, HFONT font, Entry& entry) {
    WindowKind kind = KindOf(spec.kind);
    DWORD style = kind.style;
    if (spec.hidden)
        style &= ~WS_VISIBLE;
    // A drop-down list's height includes its open list.
    int height = spec.kind == ControlKind::DropList ? spec.h + kOpenListHeight : spec.h;
    HWND hwnd = CreateWindowExW(kind.exStyle, kind.className, spec.caption, style, spec.x, spec.y, spec.w,
                                height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    entry.hwnd = hwnd;
    if (spec.kind == ControlKind::IconList)
        SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, 44);
    if (spec.kind == ControlKind::Slider) {
        SendMessageW(hwnd, TBM_SETRANGE, FALSE, MAKELPARAM(spec.minValue, spec.maxValue));
        SendMessageW(hwnd, TBM_SETPOS, TRUE, entry.lastSliderPos);
    }
    return hwnd;
}

// The window of a held control, showing what the program set meanwhile (at once for a
// parent that is not deferred).
void ControlSet::MakeHeld(Entry& entry) {
    Held held = std::move(*entry.held);
    entry.held.reset();
    ControlSpec spec = held.spec;
    spec.caption = held.text.c_str();
    spec.hidden = !held.visible;
    HWND hwnd = MakeWindow(spec, held.parent, held.font, entry);
    if (!hwnd)
        return;
    const bool dropList = spec.kind == ControlKind::DropList;
    for (const std::wstring& item : held.items)
        SendMessageW(hwnd, dropList ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (held.index >= 0)
        SendMessageW(hwnd, dropList ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(held.index), 0);
    if (held.checked)
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    if (!held.enabled)
        EnableWindow(hwnd, FALSE);
}

void ControlSet::Defer(HWND parent) {
    deferred_.try_emplace(parent);
}

bool ControlSet::IsDeferred(HWND parent) const {
    return deferred_.count(parent) != 0;
}

void ControlSet::CreateDeferred(HWND parent) {
    auto it = deferred_.find(parent);
    if (it == deferred_.end())
        return;
    // From here on the parent is made: what its steps declare on it is made at once.
    std::vector<DeferredStep> steps = std::move(it->second);
    deferred_.erase(it);
    for (DeferredStep& step : steps) {
        if (step.step) {
            step.step();
            continue;
        }
        auto entry = entries_.find(step.id);
        if (entry != entries_.end() && entry->second.held)
            MakeHeld(entry->second);
    }
}

void ControlSet::WhenCreated(HWND parent, std::function<void()> step) {
    auto it = deferred_.find(parent);
    if (it == deferred_.end())
        step();
    else
        it->second.push_back({0, std::move(step)});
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
    if (entry.held)
        entry.held->checked = checked;
    else
        SendMessageW(entry.hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire(entry);
}

void ControlSet::SetComboIndex(int id, int index) {
    Entry& entry = At(id);
    if (entry.held)
        // As the list itself: an index outside the items clears the choice.
        entry.held->index = index >= 0 && index < static_cast<int>(entry.held->items.size()) ? index : -1;
    else
        SendMessageW(entry.hwnd, entry.kind == ControlKind::DropList ? CB_SETCURSEL : LB_SETCURSEL,
                     static_cast<WPARAM>(index), 0);
    Fire(entry);
}

void ControlSet::SetSliderPos(int id, int position) {
    Entry& entry = At(id);
    int now = 0;
    if (entry.held) {
        // As the trackbar itself: the position stays within its range.
        const ControlSpec& spec = entry.held->spec;
        now = position < spec.minValue ? spec.minValue : position > spec.maxValue ? spec.maxValue : position;
    } else {
        SendMessageW(entry.hwnd, TBM_SETPOS, TRUE, position);
        now = static_cast<int>(SendMessageW(entry.hwnd, TBM_GETPOS, 0, 0));
    }
    if (now == entry.lastSliderPos)
        return;
    entry.lastSliderPos = now;
    Fire(entry);
}

void ControlSet::SetText(int id, const std::wstring& text) {
    Entry& entry = At(id);
    if (Text(id) == text)
        return;
    SetTextQuietly(id, text);
    Fire(entry);
}

void ControlSet::SetTextQuietly(int id, const std::wstring& text) {
    Entry& entry = At(id);
    if (entry.held) {
        entry.held->text = text;
        return;
    }
    ++settingText_;
    SetWindowTextW(entry.hwnd, text.c_str());
    --settingText_;
}

void ControlSet::SetSwatch(int id, int colour) {
    Entry& entry = At(id);
    entry.swatchColour = colour;
    entry.swatchBrush.reset();
    // A null window would ask every window to repaint.
    if (entry.hwnd)
        InvalidateRect(entry.hwnd, nullptr, TRUE);
}

bool ControlSet::Checked(int id) const {
    const Entry& entry = At(id);
    if (entry.held)
        return entry.held->checked;
    return SendMessageW(entry.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int ControlSet::ComboIndex(int id) const {
    const Entry& entry = At(id);
    if (entry.held)
        return entry.held->index;
    return static_cast<int>(
        SendMessageW(entry.hwnd, entry.kind == ControlKind::DropList ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::wstring ControlSet::ComboText(int id) const {
    const Entry& entry = At(id);
    if (entry.held)
        return entry.held->index >= 0 ? entry.held->items[static_cast<std::size_t>(entry.held->index)] : L"";
    HWND hwnd = entry.hwnd;
    int index = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return L"";
    int length = static_cast<int>(SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length <= 0)
        return L"";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int ControlSet::SliderPos(int id) const {
    const Entry& entry = At(id);
    if (entry.held)
        return entry.lastSliderPos;
    return static_cast<int>(SendMessageW(entry.hwnd, TBM_GETPOS, 0, 0));
}

std::wstring ControlSet::Text(int id) const {
    const Entry& entry = At(id);
    if (entry.held)
        return entry.held->text;
    HWND hwnd = entry.hwnd;
    int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

int ControlSet::Swatch(int id) const {
    return At(id).swatchColour;
}

void ControlSet::AddComboItem(int id, const std::wstring& text) {
    Entry& entry = At(id);
    if (entry.held)
        entry.held->items.push_back(text);
    else
        SendMessageW(entry.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ControlSet::Show(int id, bool visible) {
    Entry& entry = At(id);
    if (entry.held)
        entry.held->visible = visible;
    else
        ShowWindow(entry.hwnd, visible ? SW_SHOW : SW_HIDE);
}

void ControlSet::SetHeight(int id, int height) {
    Entry& entry = At(id);
    if (entry.held) {
        // The window's whole height, as for a made one (a drop-down list's counts its list).
        entry.held->spec.h = entry.kind == ControlKind::DropList ? height - kOpenListHeight : height;
        return;
    }
    HWND hwnd = entry.hwnd;
    RECT rc;
    GetWindowRect(hwnd, &rc);
    SetWindowPos(hwnd, nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlSet::Enable(int id, bool enabled) {
    Entry& entry = At(id);
    if (entry.held)
        entry.held->enabled = enabled;
    else
        EnableWindow(entry.hwnd, enabled ? TRUE : FALSE);
}

void ControlSet::SetFont(int id, HFONT font) {
    Entry& entry = At(id);
    if (entry.held)
        entry.held->font = font;
    else
        SendMessageW(entry.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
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
