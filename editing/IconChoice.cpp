#include "editing/IconChoice.h"

#include "catalogue/IconPage.h"
#include "controls/Bitmaps.h"
#include "base/FileSystem.h"

namespace lv {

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
    if (!SaveBitmapFile(picture, file.path)) {
        DeleteFileW(file.path.c_str());
        return {};
    }
    return file.path;
}

} // namespace lv
