#include "folders/FavoritesPage.h"

#include "base/ControlIds.h"
#include "base/RegIniFile.h"
#include "folders/FolderIconReaders.h"

namespace lv {

void FavoritesPage::Create(HWND panel, HFONT font) {
    ControlSet& controls = context_.Controls();
    // The file tree list is a plain list box until the tree control takes its place.
    CreateIconPageFrame(controls, panel, kFavoritesPage, ControlKind::ListBox, font);
    const ControlSpec specs[] = {
        {.id = ctl::spSkinStdLabel5, .kind = ControlKind::Label, .x = 11, .y = 430, .w = 446, .h = 25},
    };
    controls.CreateAll(panel, specs, font);
    controls.OnChange(ctl::tspskintreefilelist2, [this] { FavoritesListClick(); });
}

void FavoritesPage::FindFavoritesFolder() {
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer", false))
            root_ = explorer.ReadString(L"Shell Folders", L"Favorites", L"");
    } catch (const RegistryError&) {
    }
}

void FavoritesPage::RootInFavoritesFolder() {
    // Filled by the file tree list once it takes the list's place.
    if (!root_.empty() && root_.back() != L'\\')
        root_ += L'\\';
    selectedFavorite_.clear();
}

// Selecting a favorite and its icon come with the file tree list.
void FavoritesPage::FavoritesListClick() {}
void FavoritesPage::ChangeIconClick() {}
void FavoritesPage::ExtractIconClick() {
    FolderIconReaders readers;
    ExtractIconOnFavoritesPage(ExtractIconSetupOf(context_), readers, context_.UI(), selectedFavorite_,
                               root_);
}
void FavoritesPage::RestoreDefaultClick() {}
void FavoritesPage::UndoClick() {}

} // namespace lv
