// TOpenPictureDialog: the one dialog through which the program asks for a picture or
// icon file. Beside the folder list, file list, file-name field and filter box it has a
// preview panel that shows a picture as a picture and an icon source as tiles, of which
// the user marks one (or several). Made anew for each use; what the user changed about
// its size and look is kept for the next use.
#pragma once

#include "base/Handles.h"
#include "controls/EPanel.h"
#include "controls/ModalDialog.h"
#include "controls/picture/FileFilter.h"
#include "controls/picture/PictureDialogLayout.h"
#include "controls/picture/PictureRequest.h"

#include <string>
#include <vector>

namespace lv {

// What the dialog keeps from one use to the next, for the life of the program.
struct PictureDialogState {
    Extent client = kPictureDialogFirstSize;
    int previewWidth = kPreviewFirstWidth;
    bool stretch = false;
    int filterIndex = 1;
};
PictureDialogState& KeptPictureDialogState();

// HKEY_CURRENT_USER "Software\Oakhollow\" section "Glyphsmith7\Browser", "ActualSize";
// false when absent or unreadable. The icon editor writes it; the program never does.
bool ReadActualSizeSetting();

class TOpenPictureDialog : public ModalDialog {
public:
    static constexpr wchar_t kClassName[] = L"TOpenPictureDialog";
    enum : int {
        kPanelId = 100,
        kFolderLabelId = 101,
        kFolderListId = 102,
        kFileListId = 103,
        kFileNameLabelId = 104,
        kFileNameId = 105,
        kFilterLabelId = 106,
        kFilterId = 107,
        kPreviewId = 108,
        kStatusId = 109,
        kStretchId = 110,
        kOkId = IDOK,
        kCancelId = IDCANCEL,
    };

    // Shows the dialog modally. True when the user accepted: request.fileName,
    // fileNames, resultList and filterIndex then hold the choice. On cancel the request
    // is left as it was, except that its result list is reset.
    static bool Execute(HWND owner, PictureRequest& request);

private:
    TOpenPictureDialog(PictureRequest& request, bool actualSize);
    TOpenPictureDialog(const TOpenPictureDialog&) = delete;
    TOpenPictureDialog& operator=(const TOpenPictureDialog&) = delete;

    bool Run(HWND owner);
    void Build();
    void ApplyLayout();
    void OpenFirstFolder();
    void ShowFolder(const std::wstring& folder, const std::wstring& select);
    void FillFolderList();
    void FillFileList(const std::wstring& select);
    void FileSelected();
    void OpenFolderEntry();
    void Accept();
    std::vector<std::wstring> CurrentPatterns() const;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    PictureRequest& request_;
    bool actualSize_;
    std::vector<FilterEntry> filters_;
    std::wstring folder_;
    int previewWidth_ = kPreviewFirstWidth;
    bool accepted_ = false;
    HWND panel_ = nullptr;
    HWND preview_ = nullptr;
    TEBackImage background_;
    UniqueFont font_;
};

} // namespace lv
