// The "Directories" page (page 9): the folder tree, its status line and two notes. The
// four shared buttons act on the directory chosen in the tree.
#pragma once

#include "editing/IconPageFrame.h"
#include "editing/PageContext.h"

#include <string>

namespace lv {

class DirectoriesPage : public IconButtonsPage {
public:
    explicit DirectoriesPage(PageContext& context) : context_(context) {}
    void Create(HWND panel, HFONT font);

    // The list starts in folder (a trailing backslash is added when missing).
    void StartInFolder(const std::wstring& folder);
    // The list as a tree opened from the drive root down to its directory.
    void OpenTreeDownToDirectory();
    // The two notes take their final heights.
    void SetNoteHeights();

    void DirectoriesListClick();
    void ChangeIconClick() override;
    void ExtractIconClick() override;
    void RestoreDefaultClick() override;
    void UndoClick() override;

private:
    // The path of the list's selected row (a drive is its letter and ":"); empty for none.
    std::wstring SelectedPath() const;

    PageContext& context_;
    // The directory of the list.
    std::wstring directory_;
};

} // namespace lv
