// The "Directories" page (page 9): the folder tree, its status line and two notes. A press
// on a folder opens it (or closes it when it is the open, selected one); "Change Icon" and
// "Restore Default" act on the folder last opened, or on the selected drive, at once.
#pragma once

#include "editing/IconPageFrame.h"
#include "editing/PageContext.h"
#include "folders/TreeFileList.h"

#include <memory>
#include <string>

namespace lv {

class DirectoriesPage : public IconButtonsPage {
public:
    explicit DirectoriesPage(PageContext& context);
    ~DirectoriesPage() override;
    void Create(HWND panel, HFONT font);

    // The list starts in folder (at the settings load: the program's folder); a list not
    // yet made starts there when it is.
    void StartInFolder(const std::wstring& folder);
    // The list as a tree opened from the drive root down to its directory (first show);
    // likewise once made.
    void OpenTreeDownToDirectory();
    // The two notes take their final heights.
    void SetNoteHeights();

    // The list's events.
    void tspskintreefilelist1MouseDown(int row);
    void tspskintreefilelist1DblClick(int row);

    void ChangeIconClick() override;
    void ExtractIconClick() override;
    void RestoreDefaultClick() override;
    void UndoClick() override;

    tspskintreefilelist* List() const { return list_.get(); }

private:
    // What a double click on the row does: a drive shows its root's tree anew, a folder
    // opens (or closes), a file does nothing.
    void OpenEntry(int row);
    void CreateList(HWND panel, HFONT font);
    void OpenTree();
    std::wstring SelectedPath() const;

    PageContext& context_;
    std::unique_ptr<tspskintreefilelist> list_;
    std::wstring startFolder_;
    bool treeOpened_ = false;
    // The row the last press acted on: the double click that follows it is that press's.
    int pressedRow_ = -1;
};

} // namespace lv
