/*
 * Fills a picture request from the page's context, runs the dialog and returns the chosen path,
 * leaving the field itself to the caller.
 */
#include "settings/ImageChoice.h"

#include "base/ControlIds.h"
#include "base/FileUtils.h"
#include "editing/IconChoice.h"

namespace lv {

std::optional<std::wstring> ChooseImageFile(PageContext& context, const std::wstring& fieldText) {
    PictureRequest request;
    request.title = kImageChoiceTitle;
    request.filter = kImageChoiceFilter;
    request.initialDir = FolderOfPath(context.Controls().Text(ctl::Edit1));
    request.fileName = fieldText;
    request.backgroundPicture =
        SaveBackgroundPicture(context.BackgroundPicture(), context.Directories().work);
    if (!context.UI().ChoosePicture(context.Window(), request))
        return std::nullopt;
    // fileName went in as the field's text and comes back as the choice.
    return request.fileName;
}

} // namespace lv
