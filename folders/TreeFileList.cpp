#include "folders/TreeFileList.h"

#include "controls/ModalLoop.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

namespace lv {

namespace {

constexpr UINT_PTR kSubclassId = 0x7472; // "tr"
// The control behind a list box window, found again by FromHandle.
constexpr wchar_t kControlProperty[] = L"tspskintreefilelist";
constexpr int kPictureSize = 16;
constexpr int kPictureLeft = 4;
constexpr int kTextLeft = 25;
constexpr int kTextTop = 3;
// Root and parent entries sit 2 pixels higher than the others.
constexpr int kUpEntryLift = 2;
// Titles, flags and kColumnWidths are read with the same index, so the three must keep the same
// order and length.
constexpr wchar_t kColumnTitles[][8] = {L"Name", L"Size", L"Date", L"Time", L"Attr"};
constexpr unsigned kColumnFlags[] = {fdsName, fdsSize, fdsDate, fdsTime, fdsAttr};

// These pictures come from the program's resources first and from the shell only when the resource
// fails to load. Other files and folders are tried the other way round.
bool UsesOwnPicture(int image) {
    return image == image::kArchive || image == image::kHiddenFolder || image == image::kOpenFolder ||
           image == image::kHiddenOpenFolder;
}

std::wstring WithThousands(unsigned long long size) {
    std::wstring digits = std::to_wstring(size);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes "1234,567" and then "1,234,567". With three digits or fewer the loop does
    // not run.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, L',');
    return digits;
}

// The packed DOS date and time as the user's short date and time; "?" before 1980.
std::wstring DateText(DWORD packed, bool time) {
    FILETIME file;
    SYSTEMTIME system;
    if (packed == 0 || !DosDateTimeToFileTime(HIWORD(packed), LOWORD(packed), &file) ||
        !FileTimeToSystemTime(&file, &system) || system.wYear < 1980)
        return L"?";
    wchar_t text[64] = {};
    const int n = time ? GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &system, nullptr, text, 64)
                       : GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &system, nullptr, text, 64);
    return n > 0 ? std::wstring(text) : L"?";
}

std::wstring AttributeLetters(DWORD attributes) {
    std::wstring letters;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        letters += L'R';
    if (attributes & FILE_ATTRIBUTE_HIDDEN)
        letters += L'H';
    if (attributes & FILE_ATTRIBUTE_SYSTEM)
        letters += L'S';
    if (attributes & FILE_ATTRIBUTE_ARCHIVE)
        letters += L'A';
    return letters;
}

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void DrawClipped(HDC dc, const std::wstring& text, int left, int top, int right, int bottom) {
    RECT box{left, top, right, bottom};
    // DT_NOPREFIX keeps an ampersand in a file name visible instead of underlining the next
    // letter; a text too long for its column ends in dots.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace

tspskintreefilelist::tspskintreefilelist(HWND parent, int id, int x, int y, int w, int h, HFONT font) {
    // LBS_HASSTRINGS makes the list box keep a text for each row although the rows are
    // owner-drawn. LBS_SORT is left out, so rows stay where the model puts them.
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY |
                                LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            x, y, w, h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        return;
    if (font)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The parent answers the measuring of every owner-drawn list alike; the rows here are 20.
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, kTreeFileListRowHeight);
    SetPropW(hwnd_, kControlProperty, this);
    // The object's address is stored with the window here and in the property above, so the object
    // must stay at one place in memory while the window lives.
    SetWindowSubclass(hwnd_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

tspskintreefilelist::~tspskintreefilelist() {
    if (hwnd_) {
        // The subclass goes first, so that the messages DestroyWindow sends no longer reach an
        // object being destroyed. If the parent destroyed the window earlier, hwnd_ is null
        // already and nothing is left to do.
        RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
        RemovePropW(hwnd_, kControlProperty);
        DestroyWindow(hwnd_);
    }
}

tspskintreefilelist* tspskintreefilelist::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<tspskintreefilelist*>(GetPropW(hwnd, kControlProperty)) : nullptr;
}

LRESULT CALLBACK tspskintreefilelist::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                   UINT_PTR, DWORD_PTR self) {
    auto* list = reinterpret_cast<tspskintreefilelist*>(self);
    // The last message a window gets. Clearing hwnd_ here keeps the destructor and later calls
    // from using a dead handle; the local hwnd still serves for the default handling.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
        RemovePropW(hwnd, kControlProperty);
        list->hwnd_ = nullptr;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return list->HandleMessage(message, wParam, lParam);
}

// A press selects its row first (the list box's own handling) and is then reported, also
// when the row was selected already: pressing the open, selected folder closes it.
LRESULT tspskintreefilelist::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The list box handles the message first, so ItemIndex already gives the pressed row when the
    // owner's handler runs.
    const LRESULT result = DefSubclassProc(hwnd_, message, wParam, lParam);
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return result;
    const LRESULT hit = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, lParam);
    // LB_ITEMFROMPOINT names the nearest row even for a point outside and flags that case in the
    // high word, so the flag must be tested before the row is believed.
    const int row = HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
    const RowEvent& event = message == WM_LBUTTONDOWN ? onMouseDown_ : onDblClick_;
    if (row >= 0 && row < model_.Count() && event) {
        try {
            event(row);
        } catch (...) {
            // The owner's handlers report their own errors; none may cross the list box.
        }
    }
    return result;
}

void tspskintreefilelist::TakeSelection() {
    // A click moves the selection in the list box alone; this brings the model up to date before
    // it works from the selected row. With nothing selected it passes -1.
    model_.Select(ItemIndex());
}

void tspskintreefilelist::ShowModel() {
    if (hwnd_) {
        // Shell icons are cached by path and may be out of date after a new reading, so they are
        // fetched afresh as rows are painted.
        shellPictures_.clear();
        // Painting is held back while the rows are replaced, which avoids flicker and repeated
        // scroll bar updates. It must be switched on again below, or the list would stay frozen.
        SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
        // Reserves memory at about 96 characters a row, so 100 rows ask for 19200 bytes. It is
        // only an estimate; longer texts still fit.
        SendMessageW(hwnd_, LB_INITSTORAGE, static_cast<WPARAM>(model_.Count()),
                     static_cast<LPARAM>(model_.Count()) * 96 * sizeof(wchar_t));
        for (int row = 0; row < model_.Count(); ++row) {
            const std::wstring text = model_.TextAt(row);
            SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        // Selecting scrolls the row into view (after "..", the folder just left).
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(model_.Selected()), 0);
        SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
        UpdateScrollRange();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    // Reported even without a window, since the model has changed all the same.
    if (onChange_)
        onChange_();
}

void tspskintreefilelist::SetDirectory(const std::wstring& path) {
    WaitPointer wait;
    TakeSelection();
    // When the model answers false the rows are left alone and onChange_ is not called.
    if (model_.SetDirectory(path))
        ShowModel();
}

void tspskintreefilelist::Refresh() {
    WaitPointer wait;
    TakeSelection();
    model_.Refresh();
    ShowModel();
}

void tspskintreefilelist::RebuildTree() {
    WaitPointer wait;
    // Unlike Refresh, this does not hand the list box's selection over first; the row selected
    // afterwards is the one the model holds.
    model_.RebuildTree();
    ShowModel();
}

void tspskintreefilelist::Clear() {
    model_.Clear();
    ShowModel();
}

void tspskintreefilelist::SetFileMask(const std::wstring& mask) {
    WaitPointer wait;
    TakeSelection();
    model_.SetFileMask(mask);
    ShowModel();
}

void tspskintreefilelist::SetTextCase(TTextCase textCase) {
    WaitPointer wait;
    TakeSelection();
    model_.SetTextCase(textCase);
    ShowModel();
}

void tspskintreefilelist::SetResourceIconsOnly(bool only) {
    // Affects painting alone, so the rows are neither read again nor refilled.
    resourceIconsOnly_ = only;
    Redraw();
}

void tspskintreefilelist::EnableDrive(wchar_t letter, bool enabled) {
    const wchar_t upper =
        (letter >= L'a' && letter <= L'z') ? static_cast<wchar_t>(letter - L'a' + L'A') : letter;
    if (upper < L'A' || upper > L'Z')
        return;
    // One bit for each letter, A lowest: "c" becomes C and gives bit 2, value 4. Only the option
    // changes here; the rows on show stay as they are.
    const std::uint32_t bit = 1u << (upper - L'A');
    model_.options.enabledDrives =
        enabled ? (model_.options.enabledDrives | bit) : (model_.options.enabledDrives & ~bit);
}

int tspskintreefilelist::ItemIndex() const {
    // LB_GETCURSEL answers -1 when no row is selected, the same value as without a window.
    return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)) : -1;
}

void tspskintreefilelist::SetItemIndex(int row) {
    // Model and list box are set together. A row of -1 clears the selection in the list box, and
    // LB_SETCURSEL sends the parent no selection notice.
    model_.Select(row);
    if (hwnd_)
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

int tspskintreefilelist::TopIndex() const {
    return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0)) : 0;
}

void tspskintreefilelist::SetTopIndex(int row) {
    if (hwnd_)
        SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
}

void tspskintreefilelist::MarkOpen(int row, bool open) {
    model_.MarkOpen(row, open);
    if (!hwnd_ || row < 0 || row >= model_.Count())
        return;
    // The item's text follows the entry (the list box keeps the selection by row).
    const int selected = ItemIndex();
    const std::wstring text = model_.TextAt(row);
    // A list box has no message for changing a text in place, so the row is taken out and put back
    // at the same index. Deleting the selected row drops the selection, which is why it was noted
    // before and is set again after.
    SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void tspskintreefilelist::Redraw() {
    shellPictures_.clear();
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, TRUE);
}

void tspskintreefilelist::SetHeader(HWND header) {
    header_ = header;
    // Builds the columns in the new header from the details already chosen; with a null header
    // only the list itself is updated.
    SetFileDetails(fileDetails_);
}

void tspskintreefilelist::SetFileDetails(unsigned details) {
    // The name column cannot be switched off, so fileDetails_ equal to fdsName means a plain list
    // without columns.
    fileDetails_ = details | fdsName;
    if (header_) {
        // Deletes the first column until none is left, as the others move up each time. The count
        // is -1 on failure, which also ends the loop.
        while (SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0) > 0)
            SendMessageW(header_, HDM_DELETEITEM, 0, 0);
        int index = 0;
        for (std::size_t i = 0; i < std::size(kColumnFlags); ++i) {
            if (!(fileDetails_ & kColumnFlags[i]))
                continue;
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.cxy = kColumnWidths[i];
            item.pszText = const_cast<wchar_t*>(kColumnTitles[i]);
            // index counts the columns inserted so far, while i runs over all possible ones. With
            // name and date chosen, date has i 2 but goes in at position 1.
            SendMessageW(header_, HDM_INSERTITEMW, static_cast<WPARAM>(index++),
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    UpdateScrollRange();
    Redraw();
}

// Columns scroll by their whole width; a name alone by the first name wider than the list.
void tspskintreefilelist::UpdateScrollRange() {
    if (!hwnd_)
        return;
    int extent = 0;
    if (fileDetails_ != fdsName) {
        for (std::size_t i = 0; i < std::size(kColumnFlags); ++i)
            if (fileDetails_ & kColumnFlags[i])
                extent += kColumnWidths[i];
    } else {
        RECT client{};
        GetClientRect(hwnd_, &client);
        WindowDc dc(hwnd_);
        // A fresh device context holds the system's default font; measuring with it would give
        // widths that differ from the painted names.
        SelectInDc font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        for (int row = 0; row < model_.Count(); ++row) {
            const int indent = model_.options.treeView ? kTreeIndent * model_.LevelAt(row) : 0;
            const int width = indent + kTextLeft + TextWidth(dc.get(), model_.NameAt(row));
            // A name that needs 300 pixels in a list 250 wide sets the extent to 320 and ends the
            // search, which saves measuring the remaining rows. If all names fit, the extent stays
            // 0 and there is nothing to scroll.
            if (width > client.right) {
                extent = width + 20;
                break;
            }
        }
    }
    SendMessageW(hwnd_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

HICON tspskintreefilelist::OwnPicture(int number) {
    if (number < image::kFirstResource || number > image::kLastResource)
        return nullptr;
    auto found = ownPictures_.find(number);
    if (found == ownPictures_.end()) {
        const std::wstring name = L"ZICON" + std::to_wstring(number);
        UniqueIcon icon(static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, kPictureSize, kPictureSize, 0)));
        // A failed load is stored as well, so a missing resource is looked for once and not at
        // each painting. The map keeps the icon; callers must not destroy the handle they get.
        found = ownPictures_.emplace(number, std::move(icon)).first;
    }
    return found->second.get();
}

int tspskintreefilelist::ShellPicture(const std::wstring& path) {
    auto found = shellPictures_.find(path);
    if (found == shellPictures_.end()) {
        SHFILEINFOW info{};
        const auto list = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
        if (list)
            systemPictures_ = list;
        found = shellPictures_.emplace(path, list ? info.iIcon : -1).first;
    }
    return found->second;
}

void tspskintreefilelist::DrawShellPicture(HDC dc, int index, int x, int y) const {
    int width = 0, height = 0;
    ImageList_GetIconSize(systemPictures_, &width, &height);
    if (width == kPictureSize && height == kPictureSize) {
        ImageList_Draw(systemPictures_, index, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    // Small pictures are larger than 16 at a higher resolution: scaled, through an icon
    // held only while it is drawn.
    UniqueIcon icon(ImageList_GetIcon(systemPictures_, index, ILD_TRANSPARENT));
    DrawIconEx(dc, x, y, icon.get(), kPictureSize, kPictureSize, 0, nullptr, DI_NORMAL);
}

tspskintreefilelist::RowPicture tspskintreefilelist::PictureFor(int row) {
    const TreeEntry* entry = model_.At(row);
    if (!entry)
        return {};
    int number = entry->image;
    const bool folder = entry->kind == kFolderEntry;
    const bool openInTree = folder && entry->inTree && (entry->open || model_.OnWayToDirectory(row));
    if (openInTree)
        number = image::kOpenFolder;
    if (entry->attributes & FILE_ATTRIBUTE_HIDDEN) {
        if (folder)
            number = openInTree ? image::kHiddenOpenFolder : image::kHiddenFolder;
        else if (number == image::kProgram)
            number = image::kHiddenProgram;
        else if (entry->kind == kFileEntry)
            number = image::kHiddenFile;
    }
    switch (entry->kind) {
    case kNewFileEntry:
        return {OwnPicture(image::kUnknownFile)};
    case kDesktopEntry:
        return {OwnPicture(image::kDesktop)};
    case kComputerEntry:
    case kNamespaceEntry:
        return {OwnPicture(entry->kind == kComputerEntry ? image::kLastResource : image::kAnyEntry)};
    case kRootEntry:
    case kParentEntry: {
        HICON own = OwnPicture(entry->kind == kRootEntry ? image::kRoot : image::kParent);
        return own ? RowPicture{own} : RowPicture{nullptr, ShellPicture(model_.Directory())};
    }
    case kDriveEntry:
        return {nullptr, ShellPicture(entry->path + L"\\")};
    default:
        break;
    }
    if (resourceIconsOnly_)
        return {OwnPicture(image::kAnyEntry)};
    if (UsesOwnPicture(number))
        if (HICON own = OwnPicture(number))
            return {own};
    if (const int shell = ShellPicture(entry->path); shell >= 0)
        return {nullptr, shell};
    return {OwnPicture(number)};
}

void tspskintreefilelist::DrawEntry(int row, HDC dc, const RECT& rect) {
    PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
    const TreeEntry* entry = model_.At(row);
    if (!entry)
        return;
    const bool indented = entry->inTree && entry->kind != kDesktopEntry && entry->kind != kComputerEntry &&
                          entry->kind != kNamespaceEntry;
    const int left = rect.left + (indented ? kTreeIndent * entry->level : 0);
    int pictureTop = rect.top + (rect.bottom - rect.top - kPictureSize) / 2;
    if (entry->kind == kRootEntry || entry->kind == kParentEntry)
        pictureTop -= kUpEntryLift;
    const RowPicture picture = PictureFor(row);
    if (picture.own)
        DrawIconEx(dc, left + kPictureLeft, pictureTop, picture.own, kPictureSize, kPictureSize, 0, nullptr,
                   DI_NORMAL);
    else if (picture.shellIndex >= 0)
        DrawShellPicture(dc, picture.shellIndex, left + kPictureLeft, pictureTop);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const std::wstring name = EntryName(*entry);
    if (fileDetails_ == fdsName)
        TextOutW(dc, left + kTextLeft, rect.top + kTextTop, name.c_str(), static_cast<int>(name.size()));
    else
        DrawColumns(row, dc, rect, left);
    SetBkMode(dc, oldMode);
}

void tspskintreefilelist::DrawColumns(int row, HDC dc, const RECT& rect, int nameLeft) {
    // Dereferenced without a test because DrawEntry, the caller, has already found the entry of
    // this row.
    const TreeEntry& entry = *model_.At(row);
    const bool hasFileData = entry.kind == kFolderEntry || entry.kind == kFileEntry;
    // Declared before the selection below so that it is destroyed after it: a pen must not be
    // deleted while a device context still holds it.
    UniquePen grey(CreatePen(PS_SOLID, 1, RGB(128, 128, 128)));
    SelectInDc pen(dc, grey.get());
    int x = rect.left;
    for (std::size_t i = 0; i < std::size(kColumnFlags); ++i) {
        if (!(fileDetails_ & kColumnFlags[i]))
            continue;
        const int right = x + kColumnWidths[i];
        std::wstring text;
        int textLeft = x + 2;
        switch (kColumnFlags[i]) {
        case fdsName:
            text = EntryName(entry);
            // Only the name follows the tree's indentation; the other columns start at their own
            // left edge, so their values line up under the header.
            textLeft = nameLeft + kTextLeft;
            break;
        case fdsSize:
            // Folders and the special entries get an empty text, but their column line is still
            // drawn.
            text = entry.kind == kFileEntry ? WithThousands(entry.size) : L"";
            break;
        case fdsDate:
        case fdsTime:
            text = hasFileData ? DateText(entry.date, kColumnFlags[i] == fdsTime) : L"";
            break;
        default:
            text = hasFileData ? AttributeLetters(entry.attributes) : L"";
            break;
        }
        // The text stops two pixels before the column's edge, which keeps it off the line drawn at
        // right - 1.
        DrawClipped(dc, text, textLeft, rect.top + kTextTop, right - 2, rect.bottom);
        MoveToEx(dc, right - 1, rect.top, nullptr);
        LineTo(dc, right - 1, rect.bottom);
        x = right;
    }
}

void tspskintreefilelist::DrawItem(const DRAWITEMSTRUCT& item) {
    // The system sends -1 when the list is empty and only the focus changes; there is no row to
    // draw then.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int background = selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    // Saves brush, colours and modes at once, so whatever onDrawItem_ or DrawEntry selects is
    // undone by RestoreDC below.
    const int savedState = SaveDC(item.hDC);
    // A system colour brush belongs to the system and must not be deleted. The owner's drawing
    // handler also receives the device context with this brush and both colours set.
    SelectObject(item.hDC, GetSysColorBrush(background));
    SetBkColor(item.hDC, GetSysColor(background));
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int row = static_cast<int>(item.itemID);
    if (onDrawItem_)
        onDrawItem_(row, item.hDC, item.rcItem, selected);
    else
        DrawEntry(row, item.hDC, item.rcItem);
    RestoreDC(item.hDC, savedState);
}

} // namespace lv
