#include "folders/DirectoriesPage.h"

#include "base/ControlIds.h"
#include "base/PathText.h"
#include "folders/FolderIconReaders.h"
#include "editing/EditingCompanion.h"
#include "editing/ShellRefresh.h"
#include "folders/PageIconActions.h"
#include "folders/PageIconChoice.h"

namespace lv {

namespace {

constexpr wchar_t kDesktopUpdateNote[] =
    L"In order to change the Icon associated with the selected directory you must be using the Windows "
    L"active "
    L"desktop update feature. You must also have at least \"Win98\",  \"Win95+IE4\", or \"NT4+IE4\".";
constexpr wchar_t kDriveRestartNote[] =
    L"Note: If you change the drive icon you will need to restart your computer before the change takes "
    L"effect.";

} // namespace

DirectoriesPage::DirectoriesPage(PageContext& context) : context_(context) {}

DirectoriesPage::~DirectoriesPage() = default;

void DirectoriesPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    CreateIconPageButtons(controls, panel, kDirectoriesPage, font);
    controls.WhenCreated(panel, [this, panel, font] { CreateList(panel, font); });

    const ControlSpec specs[] = {
        {.id = ctl::spSkinStdLabel6, .kind = ControlKind::Label, .x = 12, .y = 430, .w = 445, .h = 15},
        {.id = ctl::spSkinStdLabel7,
         .kind = ControlKind::WrapLabel,
         .caption = kDesktopUpdateNote,
         .x = 296,
         .y = 80,
         .w = 172,
         .h = 115},
        {.id = ctl::spSkinStdLabel8,
         .kind = ControlKind::WrapLabel,
         .caption = kDriveRestartNote,
         .x = 296,
         .y = 205,
         .w = 172,
         .h = 85},
    };
    controls.CreateAll(panel, specs, font);
}

// The list reads its folders when it is made, where the page was told to start.
void DirectoriesPage::CreateList(HWND panel, HFONT font) {
    list_ = std::make_unique<tspskintreefilelist>(panel, ctl::tspskintreefilelist1, 12, 10, 277, 418, font);
    // Folders and drives, no files; masks, case, search and columns as the list starts.
    list_->SetListDetails(ldsDrives | ldsSystemDirectories | ldsDirectories);
    list_->SetOnMouseDown([this](int row) { tspskintreefilelist1MouseDown(row); });
    list_->SetOnDblClick([this](int row) { tspskintreefilelist1DblClick(row); });
    if (!startFolder_.empty())
        list_->SetDirectory(startFolder_);
    if (treeOpened_)
        OpenTree();
}

void DirectoriesPage::StartInFolder(const std::wstring& folder) {
    startFolder_ = folder;
    if (list_)
        list_->SetDirectory(folder);
}

void DirectoriesPage::OpenTreeDownToDirectory() {
    treeOpened_ = true;
    if (list_)
        OpenTree();
}

void DirectoriesPage::OpenTree() {
    list_->SetTreeView(true);
    list_->Clear();
    list_->RebuildTree();
}

void DirectoriesPage::SetNoteHeights() {
    // These are the heights given in Create; change both places together.
    context_.Controls().SetHeight(ctl::spSkinStdLabel7, 115);
    context_.Controls().SetHeight(ctl::spSkinStdLabel8, 85);
}

// A single press opens: the status line shows the entry, then its double-click action runs.
void DirectoriesPage::tspskintreefilelist1MouseDown(int row) {
    context_.Controls().SetTextQuietly(ctl::spSkinStdLabel6, list_->Model().FullPathAt(row));
    // Remembered before OpenEntry, which may replace the rows, so the number refers to the row as
    // it was pressed.
    pressedRow_ = row;
    OpenEntry(row);
}

// Every double click comes after a press on the same row, which already opened (or
// closed) the folder; running the action again would undo it at once.
void DirectoriesPage::tspskintreefilelist1DblClick(int row) {
    if (row == pressedRow_) {
        // Forgetting the row lets one press cancel only one double click.
        pressedRow_ = -1;
        return;
    }
    OpenEntry(row);
}

void DirectoriesPage::OpenEntry(int row) {
    const FileListModel& model = list_->Model();
    switch (model.KindAt(row)) {
    case kDriveEntry: {
        const std::wstring drive = model.PathAt(row);
        list_->Clear();
        list_->SetDepth(0);
        list_->SetDirectory(DriveRootOf(drive));
        // The drive pressed stays the selected entry of the new tree, so that the buttons
        // act on it.
        for (int listed = 0; listed < model.Count(); ++listed)
            if (model.KindAt(listed) == kDriveEntry && model.PathAt(listed) == drive)
                list_->SetItemIndex(listed);
        break;
    }
    case kFolderEntry:
    case kParentEntry:
    case kRootEntry:
        if (model.options.treeView && model.KindAt(row) == kFolderEntry)
            list_->SetDepth(model.LevelAt(row) + 1);
        list_->SetDirectory(model.PathAt(row));
        break;
    default:
        break;
    }
}

std::wstring DirectoriesPage::SelectedPath() const {
    return list_ ? list_->Model().PathAt(list_->ItemIndex()) : std::wstring();
}

void DirectoriesPage::ChangeIconClick() {
    PictureChoice choice;
    // Without a list the choice dialog is not even opened, and a false result ends the click with
    // nothing changed.
    if (!list_ || !ChooseIconForBrowsingPage(context_, kDirectoriesPage, choice))
        return;
    RunReportingErrors([&] {
        ChangeDirectoryIcon(
            SelectedPath(), list_->Directory(), choice, context_.Version(),
            [this] {
                // The companion wrapper lives just for this callback; RefreshShellIcons has
                // restored the hook and icon positions by the time it returns.
                LibraryEditingCompanion companion(context_.Companion());
                RefreshShellIcons(companion);
            },
            [this] { list_->Redraw(); });
    });
    list_->Redraw();
}

void DirectoriesPage::RestoreDefaultClick() {
    // Done ahead of the list test, so it happens even when there is nothing to restore.
    LeavePageUnchanged(context_, kDirectoriesPage);
    if (!list_)
        return;
    RunReportingErrors([&] { RestoreDirectoryIcon(SelectedPath(), list_->Directory(), context_.Version()); });
    list_->Redraw();
}

void DirectoriesPage::ExtractIconClick() {
    if (!list_)
        return;
    FolderIconReaders readers;
    ExtractIconOnDirectoriesPage(ExtractIconSetupOf(context_), readers, context_.UI(), SelectedPath(),
                                 list_->Directory());
}

// The page's "&Undo" button is hidden and does nothing.
void DirectoriesPage::UndoClick() {}

} // namespace lv
