#include "folders/FavoritesPage.h"

#include "base/ControlIds.h"
#include "base/PathText.h"
#include "base/RegIniFile.h"
#include "folders/FolderIconReaders.h"
#include "folders/PageIconActions.h"
#include "folders/PageIconChoice.h"

namespace lv {

FavoritesPage::FavoritesPage(PageContext& context) : context_(context) {}

FavoritesPage::~FavoritesPage() = default;

void FavoritesPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    CreateIconPageButtons(controls, panel, kFavoritesPage, font);
    controls.WhenCreated(panel, [this, panel, font] { CreateList(panel, font); });
    const ControlSpec specs[] = {
        {.id = ctl::spSkinStdLabel5, .kind = ControlKind::Label, .x = 11, .y = 430, .w = 446, .h = 25},
    };
    controls.CreateAll(panel, specs, font);
}

void FavoritesPage::FindFavoritesFolder() {
    try {
        TRegIniFile explorer;
        // With false the key is not created; if it cannot be opened, root_ keeps its earlier
        // value, empty at first.
        if (explorer.OpenKey(L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer", false))
            root_ = explorer.ReadString(L"Shell Folders", L"Favorites", L"");
    } catch (const RegistryError&) {
    }
}

// A list made after the settings load is rooted as the load asked.
void FavoritesPage::CreateList(HWND panel, HFONT font) {
    list_ = std::make_unique<tspskintreefilelist>(panel, ctl::tspskintreefilelist2, 12, 10, 277, 418, font);
    list_->SetOnMouseDown([this](int row) { tspskintreefilelist2MouseDown(row); });
    list_->SetOnDblClick([this](int row) { tspskintreefilelist2DblClick(row); });
    if (rootWanted_)
        RootList();
}

void FavoritesPage::RootInFavoritesFolder() {
    rootWanted_ = true;
    selectedFavorite_.clear();
    if (list_)
        RootList();
}

void FavoritesPage::RootList() {
    list_->SetAllowLeaveRoot(false);
    if (root_.empty()) {
        // No Favorites folder: the list stays empty.
        list_->SetListDrives(false);
        list_->Clear();
        return;
    }
    root_ = WithTrailingBackslash(root_);
    list_->SetRootDirectory(root_);
    // The folder is entered while drives may still be changed (it may lie on another drive
    // than the one the program started in); then drives go and the list is read again.
    list_->SetDirectory(root_);
    list_->SetListDrives(false);
    list_->Refresh();
    selectedFavorite_ = list_->Model().FullPathAt(0);
    list_->SetItemIndex(0);
}

void FavoritesPage::tspskintreefilelist2MouseDown(int row) {
    // A row outside the list gives an empty path, which empties the choice and the status line.
    selectedFavorite_ = list_->Model().FullPathAt(row);
    context_.Controls().SetTextQuietly(ctl::spSkinStdLabel5, selectedFavorite_);
}

void FavoritesPage::tspskintreefilelist2DblClick(int row) {
    const FileListModel& model = list_->Model();
    const int top = list_->TopIndex();
    const int selected = list_->ItemIndex();
    switch (model.KindAt(row)) {
    case kDriveEntry:
        list_->SetDirectory(DriveRootOf(model.PathAt(row)));
        break;
    case kFolderEntry:
    case kParentEntry:
    case kRootEntry:
        list_->SetDirectory(model.PathAt(row));
        break;
    default:
        break;
    }
    list_->Refresh();
    list_->SetTopIndex(top);
    list_->SetItemIndex(selected);
}

void FavoritesPage::ReadListAgain() {
    const int top = list_->TopIndex();
    const int selected = list_->ItemIndex();
    list_->Refresh();
    list_->SetTopIndex(top);
    list_->SetItemIndex(selected);
}

void FavoritesPage::ChangeIconClick() {
    PictureChoice choice;
    if (!list_ || !ChooseIconForBrowsingPage(context_, kFavoritesPage, choice))
        return;
    // The selected row decides which entry changes, not the last press.
    selectedFavorite_ = list_->Model().FullPathAt(list_->ItemIndex());
    RunReportingErrors([&] {
        // The call returns the path to keep as the choice; if it throws, the path taken from the
        // row stays.
        selectedFavorite_ =
            ChangeFavoriteIcon(selectedFavorite_, list_->Directory(), choice, [this] { list_->Redraw(); });
    });
    list_->Redraw();
}

void FavoritesPage::RestoreDefaultClick() {
    LeavePageUnchanged(context_, kFavoritesPage);
    if (!list_)
        return;
    RunReportingErrors(
        [&] { RestoreFavoriteIcon(selectedFavorite_, list_->Directory(), [this] { list_->Redraw(); }); });
    // The list is read from disk again here, where a change of icon just repaints it.
    ReadListAgain();
}

void FavoritesPage::ExtractIconClick() {
    FolderIconReaders readers;
    // Before the list exists, the Favorites folder stands in for its directory.
    ExtractIconOnFavoritesPage(ExtractIconSetupOf(context_), readers, context_.UI(), selectedFavorite_,
                               list_ ? list_->Directory() : root_);
}

// The page's "&Undo" button is hidden and does nothing.
void FavoritesPage::UndoClick() {}

} // namespace lv
