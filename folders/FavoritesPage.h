// The "Internet Favorites" page (page 10): the favorites list, rooted in the user's
// Favorites folder, and its status line. The four shared buttons act on the favorite
// chosen in the list.
#pragma once

#include "editing/IconPageFrame.h"
#include "editing/PageContext.h"

#include <string>

namespace lv {

class FavoritesPage : public IconButtonsPage {
public:
    explicit FavoritesPage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // Reads where the user's Favorites folder is (its "Shell Folders" entry).
    void FindFavoritesFolder();
    // The list is rooted in that folder; no favorite is chosen yet.
    void RootInFavoritesFolder();

    void FavoritesListClick();
    void ChangeIconClick() override;
    void ExtractIconClick() override;
    void RestoreDefaultClick() override;
    void UndoClick() override;

private:
    PageContext& context_;
    // The Favorites folder: root and directory of the list.
    std::wstring root_;
    std::wstring selectedFavorite_;
};

} // namespace lv
