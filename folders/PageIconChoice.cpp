/*
 * Joins the picture dialog, the program's icon directory and the page's changed-flag for pages
 * that write at once, and turns exceptions from their actions into error reports.
 */
#include "folders/PageIconChoice.h"

#include "base/FileUtils.h"
#include "controls/ErrorReporting.h"

namespace lv {

void LeavePageUnchanged(PageContext& context, int page) {
    context.ChangedPages().SetPageChanged(page, true);
    context.ChangedPages().SetPageChanged(page, false);
}

bool ChooseIconForBrowsingPage(PageContext& context, int page, PictureChoice& choice) {
    ProgramDirectories& dirs = context.Directories();
    PictureDialogChooser chooser(context.UI(), context.Window());
    // A cancelled dialog returns before the flag and the icon directory are touched.
    if (!AskForIconSource(chooser, page, dirs.icon, dirs.work, context.BackgroundPicture(), choice))
        return false;
    LeavePageUnchanged(context, page);
    dirs.icon = FolderOfPath(choice.file);
    return true;
}

void RunReportingErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        ReportError(std::current_exception());
    }
}

} // namespace lv
