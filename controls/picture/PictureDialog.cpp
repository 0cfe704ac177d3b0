/*
 * Runs a modal dialog for choosing picture files, with a folder list, a file list narrowed by
 * wildcard patterns and a tile preview. Choosing a folder refills both lists, and the file
 * selected there fills the name field and the preview. Accept checks the name field and either
 * navigates, filters or writes the result into the caller's request and ends the modal loop. Size,
 * preview width, stretch and filter live in one static state, which Run reads before building the
 * controls and writes back before destroying the window.
 */
#include "controls/picture/PictureDialog.h"

#include "controls/WaitPointer.h"

#include "base/RegIniFile.h"
#include "controls/DialogParts.h"
#include "controls/picture/PictureFiles.h"
#include "controls/picture/TilePreview.h"

#include <algorithm>
#include <cwctype>
#include <optional>

namespace lv {

namespace {

// Also used to work out the minimum window size in WM_GETMINMAXINFO, so the frame measured there
// follows a change made here.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
// FillFolderList skips the real ".." folder, so this text in the list can only be the entry it
// adds itself.
constexpr wchar_t kParentEntry[] = L"[..]";

// The 10 by 10 size is provisional; ApplyLayout gives the control its place. The control does not
// own the font, which therefore has to outlive it: the dialog keeps it in font_.
HWND MakeControl(HWND parent, int id, const wchar_t* className, const wchar_t* text, DWORD style, HFONT font,
                 DWORD exStyle = 0) {
    HWND hwnd = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                nullptr);
    if (hwnd)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return hwnd;
}

// The explicit test for INVALID_FILE_ATTRIBUTES is needed because that value has all bits set, the
// directory bit included, and a missing path would pass as a folder.
bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// "C:\" and "a.ico" give "C:\a.ico" without a doubled backslash; an empty folder gives the name
// alone.
std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/')
        return folder + name;
    return folder + L"\\" + name;
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t buffer[MAX_PATH * 2];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 2, buffer, nullptr);
    // Zero means failure; a length of the buffer size or more means the path did not fit and the
    // buffer is not usable. Either way the caller gets its own text back.
    if (length == 0 || length >= MAX_PATH * 2)
        return path;
    return buffer;
}

// "C:\Art\a.ico" gives "C:\Art". "C:\a.ico" has its last separator at index 2 and gives "C:\",
// because a bare "C:" would mean the current folder of that drive. Without a separator the result
// is empty.
std::wstring FolderPart(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return {};
    if (slash == 2 && path[1] == L':')
        return path.substr(0, 3); // keep a drive root's backslash
    return path.substr(0, slash);
}

std::wstring NamePart(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, so the current folder is used instead.
    if (length == 0 || length >= MAX_PATH)
        return L".";
    return FolderPart(path);
}

bool NameLess(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_LESS_THAN;
}

std::wstring ListText(HWND list, int index) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        return {};
    // LB_GETTEXT also writes a terminating null, hence the extra character, which the resize below
    // removes again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

// One state for the whole process, so the next dialog opens the way the last one was left, whether
// accepted or cancelled.
PictureDialogState& KeptPictureDialogState() {
    static PictureDialogState state;
    return state;
}

// A missing key and a registry error both count as off, so the dialog opens without the setting.
bool ReadActualSizeSetting() {
    try {
        TRegIniFile registry;
        if (!registry.OpenKey(L"\\Software\\Oakhollow", false))
            return false;
        return registry.ReadBool(L"Glyphsmith7\\Browser", L"ActualSize", false);
    } catch (const RegistryError&) {
        return false;
    }
}

bool TOpenPictureDialog::Execute(HWND owner, PictureRequest& request) {
    // Emptied before the dialog opens, so a cancelled call does not leave the marks of an earlier
    // one in the request.
    request.resultList = EmptyResultList();
    TOpenPictureDialog dialog(request, ReadActualSizeSetting());
    return dialog.Run(owner);
}

TOpenPictureDialog::TOpenPictureDialog(PictureRequest& request, bool actualSize)
    : request_(request), actualSize_(actualSize), filters_(ParseFilter(request.filter)) {}

// The order matters: the kept preview width must be set before the first layout, the controls must
// exist before they are placed, and the filter box must have its selection before OpenFirstFolder
// lists files by it.
bool TOpenPictureDialog::Run(HWND owner) {
    if (!CreateDialogWindow(kClassName, kDialogStyle, owner))
        return false;
    PictureDialogState& kept = KeptPictureDialogState();
    previewWidth_ = kept.previewWidth;
    Build();
    SetWindowTextW(Handle(), request_.title.c_str());
    SizeAndCentre(Handle(), ClampPictureDialogSize(kept.client));
    ApplyLayout();
    OpenFirstFolder();
    SetFocus(GetDlgItem(Handle(), kFileListId));
    RunModal();

    // Read back after a cancel as well as after OK, and before DestroyDialogWindow, since the
    // check box and the filter box are asked for their state.
    RECT client{};
    GetClientRect(Handle(), &client);
    kept.client = ClampPictureDialogSize(Extent{client.right, client.bottom});
    kept.previewWidth = previewWidth_;
    kept.stretch = IsDlgButtonChecked(Handle(), kStretchId) == BST_CHECKED;
    const LRESULT filter = SendDlgItemMessageW(Handle(), kFilterId, CB_GETCURSEL, 0, 0);
    if (filter != CB_ERR)
        kept.filterIndex = static_cast<int>(filter) + 1;
    DestroyDialogWindow();
    return accepted_;
}

void TOpenPictureDialog::Build() {
    font_ = MakePixelFont(L"MS Sans Serif", 11, false);
    const HFONT font = font_.get();

    // The background picture is the caller's temporary file: load it, then remove it.
    EPanelOptions panelOptions;
    // The shared background serves unless the request names a picture that loads. The options hold
    // a pointer, so the replacement is a member of the dialog and not a local of this block.
    panelOptions.backImage = &SharedBackground();
    if (!request_.backgroundPicture.empty()) {
        UniqueBitmap picture = LoadPictureFile(request_.backgroundPicture);
        DeleteFileW(request_.backgroundPicture.c_str());
        if (picture) {
            background_.SetPicture(picture.get());
            panelOptions.backImage = &background_;
        }
    }
    panel_ = TEPanel::Create(Handle(), kPanelId, RECT{0, 0, 10, 10}, std::move(panelOptions));

    MakeControl(Handle(), kFolderLabelId, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, font);
    MakeControl(Handle(), kFolderListId, L"LISTBOX", L"",
                WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, font, WS_EX_CLIENTEDGE);
    // Extended selection changes how the list is driven: LB_SETSEL and LB_GETSELCOUNT work only in
    // such a list, which is why FillFileList and Accept test multiSelection too.
    const DWORD fileStyle = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                            (request_.multiSelection ? LBS_EXTENDEDSEL : 0);
    MakeControl(Handle(), kFileListId, L"LISTBOX", L"", fileStyle, font, WS_EX_CLIENTEDGE);
    MakeControl(Handle(), kFileNameLabelId, L"STATIC", L"File &name:", SS_LEFT, font);
    MakeControl(Handle(), kFileNameId, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, font, WS_EX_CLIENTEDGE);
    MakeControl(Handle(), kFilterLabelId, L"STATIC", L"Files of &type:", SS_LEFT, font);
    HWND filter =
        MakeControl(Handle(), kFilterId, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, font);
    preview_ = TTilePreview::Create(Handle(), kPreviewId, RECT{0, 0, 10, 10});
    MakeControl(Handle(), kStatusId, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, font);
    MakeControl(Handle(), kStretchId, L"BUTTON", L"&Stretch", WS_TABSTOP | BS_AUTOCHECKBOX, font);
    CreatePushButton(Handle(), kOkId, L"OK", Box{0, 0, 10, 10}, true, font);
    CreatePushButton(Handle(), kCancelId, L"Cancel", Box{0, 0, 10, 10}, false, font);
    // The panel covers the whole client area, so it goes to the bottom of the Z order, beneath the
    // controls that share the space.
    if (panel_)
        SetWindowPos(panel_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(Handle(), DM_SETDEFID, kOkId, 0);

    for (const FilterEntry& entry : filters_)
        SendMessageW(filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.description.c_str()));
    // The caller's index when it gives one; else the one last used.
    int index = request_.filterIndex > 0 ? request_.filterIndex : KeptPictureDialogState().filterIndex;
    // Indexes count from 1. A kept index of 5 with a filter of three entries falls back to 1. With
    // no entries the box stays without a selection and CurrentPatterns lists all files.
    if (index < 1 || index > static_cast<int>(filters_.size()))
        index = 1;
    SendMessageW(filter, CB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);

    // The request can switch stretching on but not off: a kept true wins over a false in the
    // request.
    const bool stretch = request_.stretchPicture || KeptPictureDialogState().stretch;
    CheckDlgButton(Handle(), kStretchId, stretch ? BST_CHECKED : BST_UNCHECKED);
    if (auto* tiles = ControlWindow::From<TTilePreview>(preview_)) {
        tiles->SetSingleChoice(request_.singleChoice);
        tiles->SetStretchPicture(stretch);
    }
}

void TOpenPictureDialog::ApplyLayout() {
    RECT client{};
    GetClientRect(Handle(), &client);
    const PictureDialogLayout layout =
        LayOutPictureDialog(Extent{client.right, client.bottom}, previewWidth_);
    if (panel_)
        PlaceControl(panel_, Box{0, 0, client.right, client.bottom});
    const std::pair<int, Box> places[] = {
        {kFolderLabelId, layout.folderLabel},
        {kFolderListId, layout.folderList},
        {kFileListId, layout.fileList},
        {kFileNameLabelId, layout.fileNameLabel},
        {kFileNameId, layout.fileName},
        {kFilterLabelId, layout.filterLabel},
        {kFilterId, layout.filter},
        {kPreviewId, layout.preview},
        {kStatusId, layout.status},
        {kStretchId, layout.stretch},
        {kOkId, layout.ok},
        {kCancelId, layout.cancel},
    };
    // A control that could not be created is passed over and the others are still placed.
    for (const auto& [id, box] : places)
        if (HWND control = GetDlgItem(Handle(), id))
            PlaceControl(control, box);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TOpenPictureDialog::OpenFirstFolder() {
    // The folder of the file given, with the file selected; else the initial folder;
    // else the program's own folder.
    const std::wstring given = request_.fileName.empty() ? std::wstring{} : FullPath(request_.fileName);
    // The folder counts only when the caller wrote one. FullPath would turn a plain "sun.ico" into
    // a path in the current folder; instead the initial folder is opened and "sun.ico" looked for
    // there.
    const std::wstring givenFolder =
        request_.fileName.find_first_of(L"\\/:") == std::wstring::npos ? std::wstring{} : FolderPart(given);
    if (!givenFolder.empty() && IsFolder(givenFolder)) {
        ShowFolder(givenFolder, NamePart(given));
        return;
    }
    if (!request_.initialDir.empty() && IsFolder(request_.initialDir)) {
        ShowFolder(FullPath(request_.initialDir), NamePart(request_.fileName));
        return;
    }
    ShowFolder(ProgramFolder(), NamePart(request_.fileName));
}

// folder_ is set first because both fill methods read it. An empty or unmatched select picks the
// first file.
void TOpenPictureDialog::ShowFolder(const std::wstring& folder, const std::wstring& select) {
    folder_ = folder;
    SetDlgItemTextW(Handle(), kFolderLabelId, folder_.c_str());
    FillFolderList();
    FillFileList(select);
}

void TOpenPictureDialog::FillFolderList() {
    HWND list = GetDlgItem(Handle(), kFolderListId);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> folders;
    WIN32_FIND_DATAW found{};
    UniqueFind find(FindFirstFileW(Join(folder_, L"*").c_str(), &found));
    // When the search fails, the list still gets the parent entry and the drives below, so the
    // user can move elsewhere.
    if (find) {
        do {
            const std::wstring name = found.cFileName;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
                folders.push_back(name);
        } while (FindNextFileW(find.get(), &found));
    }
    std::sort(folders.begin(), folders.end(), NameLess);
    // A drive root such as "C:\" has three characters and no parent; "C:\Art" has six and gets the
    // entry.
    if (folder_.size() > 3)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kParentEntry));
    for (const std::wstring& name : folders)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"[" + name + L"]").c_str()));
    // The call fills in null-terminated strings one after another, ended by an empty one. From
    // "C:\" the loop moves on 3 + 1 characters to the next drive. A length of 256 or more would
    // mean the buffer was too small.
    wchar_t drives[256] = {};
    const DWORD length = GetLogicalDriveStringsW(255, drives);
    for (const wchar_t* drive = drives; length > 0 && length < 256 && *drive; drive += wcslen(drive) + 1) {
        const std::wstring entry = std::wstring(L"[-") + static_cast<wchar_t>(towlower(drive[0])) + L"-]";
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Rows of the filter box and elements of filters_ correspond by index. The box has no sorting
// style, and Accept appends to both.
std::vector<std::wstring> TOpenPictureDialog::CurrentPatterns() const {
    const LRESULT index = SendDlgItemMessageW(Handle(), kFilterId, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR || index >= static_cast<LRESULT>(filters_.size()))
        return {L"*.*"};
    return filters_[static_cast<std::size_t>(index)].patterns;
}

void TOpenPictureDialog::FillFileList(const std::wstring& select) {
    HWND list = GetDlgItem(Handle(), kFileListId);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const std::vector<std::wstring> patterns = CurrentPatterns();
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found{};
    UniqueFind find(FindFirstFileW(Join(folder_, L"*").c_str(), &found));
    if (find) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && MatchesAny(found.cFileName, patterns))
                files.push_back(found.cFileName);
        } while (FindNextFileW(find.get(), &found));
    }
    std::sort(files.begin(), files.end(), NameLess);
    // The first file is the default and -1 stands for an empty list; a name equal to select,
    // ignoring case, replaces the default.
    int selected = files.empty() ? -1 : 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(files[i].c_str()));
        if (!select.empty() && CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, files[i].c_str(), -1,
                                              select.c_str(), -1) == CSTR_EQUAL)
            selected = static_cast<int>(i);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // Selecting by message sends no LBN_SELCHANGE, so FileSelected is called directly to fill the
    // name field and the preview. It reads the caret, which must be set before.
    if (selected >= 0) {
        if (request_.multiSelection)
            SendMessageW(list, LB_SETSEL, TRUE, selected);
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(selected), FALSE);
        FileSelected();
    } else {
        // With nothing to select, the old name, tiles and status would still describe a file of
        // the previous listing. The empty name also makes Accept beep.
        SetDlgItemTextW(Handle(), kFileNameId, L"");
        if (auto* tiles = ControlWindow::From<TTilePreview>(preview_))
            tiles->Clear();
        SetDlgItemTextW(Handle(), kStatusId, L"");
    }
}

void TOpenPictureDialog::FileSelected() {
    HWND list = GetDlgItem(Handle(), kFileListId);
    // The caret is used because in an extended selection several files may be marked, while the
    // name field and the preview show one.
    const LRESULT index = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    if (index == LB_ERR)
        return;
    const std::wstring name = ListText(list, static_cast<int>(index));
    SetDlgItemTextW(Handle(), kFileNameId, name.c_str());
    SetDlgItemTextW(Handle(), kStatusId, L"");
    auto* tiles = ControlWindow::From<TTilePreview>(preview_);
    if (!tiles)
        return;
    tiles->Clear();
    // Paints the emptied preview at once, so the old picture is not left standing while the next
    // file loads.
    UpdateWindow(preview_);
    RECT box{};
    GetWindowRect(preview_, &box);
    const PreviewKind kind = formats::PreviewKindOf(formats::UpperExtension(name));
    // The hourglass appears for these two kinds alone. The optional keeps it up until the method
    // returns, after LoadPreview and SetContent are done.
    std::optional<WaitPointer> wait;
    if (kind == PreviewKind::AnimatedCursor || kind == PreviewKind::IconSource)
        wait.emplace();
    tiles->SetContent(LoadPreview(Join(folder_, name), actualSize_, box.right - box.left));
}

// Turns the entry's text back into a path. In "C:\Art", "[..]" leads to "C:\", "[-d-]" to "D:\"
// and "[Old]" to "C:\Art\Old".
void TOpenPictureDialog::OpenFolderEntry() {
    HWND list = GetDlgItem(Handle(), kFolderListId);
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return;
    const std::wstring entry = ListText(list, static_cast<int>(index));
    std::wstring target;
    if (entry == kParentEntry) {
        target = FolderPart(folder_);
    } else if (entry.size() == 5 && entry.compare(0, 2, L"[-") == 0) {
        target = std::wstring(1, static_cast<wchar_t>(towupper(entry[2]))) + L":\\";
    } else if (entry.size() > 2) {
        target = Join(folder_, entry.substr(1, entry.size() - 2));
    }
    // A drive without a disk fails this test: the dialog beeps and stays in the folder it shows.
    if (!target.empty() && IsFolder(target))
        ShowFolder(target, {});
    else
        MessageBeep(MB_OK);
}

// Handles OK, Enter and a double-click on a file. The name field decides: a folder is opened, a
// pattern becomes a filter and an existing file ends the dialog. In the other cases it beeps and
// stays open.
void TOpenPictureDialog::Accept() {
    if (GetFocus() == GetDlgItem(Handle(), kFolderListId)) {
        OpenFolderEntry();
        return;
    }
    wchar_t typed[MAX_PATH * 2] = {};
    GetDlgItemTextW(Handle(), kFileNameId, typed, MAX_PATH * 2);
    std::wstring name = typed;
    if (name.empty()) {
        MessageBeep(MB_OK);
        return;
    }
    // A name with a drive or a leading separator stands on its own; others are taken relative to
    // the folder shown, not to the process's current folder.
    const bool rooted = name.find(L':') != std::wstring::npos || name[0] == L'\\' || name[0] == L'/';
    const std::wstring path = FullPath(rooted ? name : Join(folder_, name));
    if (IsFolder(path)) {
        ShowFolder(path, {});
        // ShowFolder has just put the first file's name here. Clearing it keeps a second Enter
        // from accepting a file the user did not choose.
        SetDlgItemTextW(Handle(), kFileNameId, L"");
        return;
    }
    if (name.find_first_of(L"*?") != std::wstring::npos) {
        // A pattern typed into the name field lists the files it matches.
        filters_.push_back(FilterEntry{name, {NamePart(name)}});
        HWND filter = GetDlgItem(Handle(), kFilterId);
        SendMessageW(filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // The new entry is the last in both places: with three filters before, filters_ now holds
        // four and row 3 is selected. CB_SETCURSEL sends no CBN_SELCHANGE, so the files are listed
        // by the call below.
        SendMessageW(filter, CB_SETCURSEL, filters_.size() - 1, 0);
        FillFileList({});
        return;
    }
    if (!IsFile(path)) {
        MessageBeep(MB_OK);
        return;
    }
    // From here on the request is written; the earlier exits leave it as it was.
    request_.fileName = path;
    request_.fileNames.clear();
    HWND list = GetDlgItem(Handle(), kFileListId);
    if (request_.multiSelection) {
        const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
        // A single selected file is covered by the path from the name field, so the list is read
        // only for two or more.
        if (count > 1) {
            std::vector<int> items(static_cast<std::size_t>(count));
            SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                         reinterpret_cast<LPARAM>(items.data()));
            for (int item : items)
                request_.fileNames.push_back(Join(folder_, ListText(list, item)));
        }
    }
    // After an accepted dialog fileNames holds at least one path, with or without multiple
    // selection.
    if (request_.fileNames.empty())
        request_.fileNames.push_back(path);
    if (auto* tiles = ControlWindow::From<TTilePreview>(preview_))
        request_.resultList = ResultListFor(tiles->MarkedTiles());
    const LRESULT filter = SendDlgItemMessageW(Handle(), kFilterId, CB_GETCURSEL, 0, 0);
    // The request's filter is parsed again because filters_ may have grown by typed patterns. Such
    // a row has no place in the caller's filter, so the caller's index is left alone.
    if (filter != CB_ERR && filter < static_cast<LRESULT>(ParseFilter(request_.filter).size()))
        request_.filterIndex = static_cast<int>(filter) + 1;
    accepted_ = true;
    EndModal();
}

bool TOpenPictureDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        // A command without a control handle counts as well, such as one sent from the keyboard
        // and not by the button.
        if (id == kOkId && (code == BN_CLICKED || lParam == 0)) {
            Accept();
            return true;
        }
        if (id == kCancelId && (code == BN_CLICKED || lParam == 0)) {
            EndModal();
            return true;
        }
        if (id == kFileListId && code == LBN_SELCHANGE) {
            FileSelected();
            return true;
        }
        if (id == kFileListId && code == LBN_DBLCLK) {
            Accept();
            return true;
        }
        if (id == kFolderListId && code == LBN_DBLCLK) {
            OpenFolderEntry();
            return true;
        }
        if (id == kFilterId && code == CBN_SELCHANGE) {
            FillFileList({});
            return true;
        }
        if (id == kStretchId && code == BN_CLICKED) {
            if (auto* tiles = ControlWindow::From<TTilePreview>(preview_))
                tiles->SetStretchPicture(IsDlgButtonChecked(Handle(), kStretchId) == BST_CHECKED);
            return true;
        }
        if (id == kPreviewId && code == kPreviewTileClicked) {
            if (auto* tiles = ControlWindow::From<TTilePreview>(preview_))
                SetDlgItemTextW(Handle(), kStatusId, tiles->StatusText().c_str());
            return true;
        }
        return false;
    }
    case WM_SIZE:
        // Sizes can arrive while the window is being created, before Build has made the controls;
        // Run does the first layout itself.
        if (wParam != SIZE_MINIMIZED && GetDlgItem(Handle(), kOkId))
            ApplyLayout();
        return true;
    case WM_GETMINMAXINFO: {
        RECT frame{0, 0, kPictureDialogMinimum.width, kPictureDialogMinimum.height};
        AdjustWindowRectEx(&frame, kDialogStyle, FALSE, WS_EX_DLGMODALFRAME);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // The minimum is given for the client area. AdjustWindowRectEx moves left and top below
        // zero to make room for the frame, so the outer size is the difference of the edges.
        info->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
        return true;
    }
    case WM_CLOSE:
        // Ends the loop without destroying the window, which Run still has to read; accepted_
        // stays false, so this counts as a cancel.
        EndModal();
        return true;
    default:
        return false;
    }
}

} // namespace lv
