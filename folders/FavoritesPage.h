// The "Internet Favorites" page (page 10): the favorites list, rooted in the user's
// Favorites folder, and its status line. A press chooses a favorite; "Change Icon" and
// "Restore Default" act on it at once (a shortcut's icon, or a folder's as a channel).
#pragma once

#include "editing/IconPageFrame.h"
#include "editing/PageContext.h"
#include "folders/TreeFileList.h"

#include <memory>
#include <string>

namespace lv {

class FavoritesPage : public IconButtonsPage {
public:
    explicit FavoritesPage(PageContext& context);
    ~FavoritesPage() override;
    void Create(HWND panel, HFONT font);

    // Reads where the user's Favorites folder is (its "Shell Folders" entry).
    void FindFavoritesFolder();
    // The list is rooted in that folder and never leaves it; its first entry is chosen. A
    // list not yet made is rooted when it is.
    void RootInFavoritesFolder();

    // The list's events.
    void tspskintreefilelist2MouseDown(int row);
    void tspskintreefilelist2DblClick(int row);

    void ChangeIconClick() override;
    void ExtractIconClick() override;
    void RestoreDefaultClick() override;
    void UndoClick() override;

    // The full path of the favorites entry last pressed or changed.
    const std::wstring& SelectedFavorite() const { return selectedFavorite_; }
    tspskintreefilelist* List() const { return list_.get(); }

private:
    // The list read again with its first visible row and selected row kept.
    void ReadListAgain();
    void CreateList(HWND panel, HFONT font);
    void RootList();

    PageContext& context_;
    std::unique_ptr<tspskintreefilelist> list_;
    // The Favorites folder: root and first directory of the list.
    std::wstring root_;
    bool rootWanted_ = false;
    std::wstring selectedFavorite_;
};

} // namespace lv
