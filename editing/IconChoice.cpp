/*
 * Turns a page number into a set-up picture dialog and hands back the chosen file and icon index.
 * AskForIconSource takes title and filter from PictureDialogSetupFor, adds the start folder and
 * the background file written by SaveBackgroundPicture, and passes the setup to a chooser.
 * PictureDialogChooser copies it into a request for the user interface and leaves the caller's
 * choice untouched when the user cancels.
 */
#include "editing/IconChoice.h"

#include "catalogue/IconPage.h"
#include "controls/Bitmaps.h"
#include "base/FileUtils.h"
#include "controls/picture/PictureRequest.h"

namespace lv {

bool PictureDialogChooser::ChooseIconSource(const PictureDialogSetup& setup, PictureChoice& choice) {
    PictureRequest request;
    request.title = setup.title;
    request.filter = setup.filter;
    request.initialDir = setup.initialFolder;
    request.backgroundPicture = setup.backgroundFile;
    request.singleChoice = setup.singleIconChoice;
    if (!ui_.ChoosePicture(owner_, request))
        return false;
    choice.file = request.fileName;
    choice.index = request.MarkedTile();
    return true;
}

bool AskForIconSource(IconSourceChooser& chooser, int page, const std::wstring& iconDir,
                      const std::wstring& workDir, HBITMAP background, PictureChoice& choice) {
    PictureDialogSetup setup = PictureDialogSetupFor(page);
    setup.initialFolder = iconDir;
    // Empty when there is no picture or it could not be saved; the dialog is opened all the same.
    setup.backgroundFile = SaveBackgroundPicture(background, workDir);
    const bool accepted = chooser.ChooseIconSource(setup, choice);
    // The dialog deletes the picture; this covers a dialog that never got to it.
    if (!setup.backgroundFile.empty())
        DeleteFileW(setup.backgroundFile.c_str());
    return accepted;
}

PictureDialogSetup PictureDialogSetupFor(int page) {
    PictureDialogSetup setup;
    if (page == DesktopAnimationPage) {
        setup.title = kAnimationTitle;
        setup.filter = kAnimationFilter;
    } else if (page == CursorsPage) {
        setup.title = kCursorTitle;
        setup.filter = kCursorFilter;
    } else {
        setup.title = kIconTitle;
        setup.filter = kIconFilter;
    }
    return setup;
}

std::wstring SaveBackgroundPicture(HBITMAP picture, const std::wstring& workDir) {
    if (!picture)
        return {};
    NumberedFile file = NewNumberedFile(workDir, L"bmp");
    if (!file.created)
        return {};
    // The numbered file already exists here, so a failed save must delete it, or an unusable
    // ".bmp" would stay in the work directory.
    if (!SaveBitmapFile(picture, file.path)) {
        DeleteFileW(file.path.c_str());
        return {};
    }
    return file.path;
}

} // namespace lv
