// What the two browsing pages share around their buttons: the icon chosen in the picture
// dialog, and the report of a write the system refused.
#pragma once

#include "editing/IconChoice.h"
#include "editing/PageContext.h"

#include <functional>

namespace lv {

// The picture dialog for the page. On acceptance the page's changed-flag is set and
// cleared again (these pages write at once and never take part in a commit) and the icon
// directory follows the chosen file. False when cancelled: then nothing changes.
bool ChooseIconForBrowsingPage(PageContext& context, int page, PictureChoice& choice);

// Runs a button's action; a failure it raises ("Unable to write to ...") ends the action
// and is shown to the user.
void RunReportingErrors(const std::function<void()>& action);

// The page's changed-flag set and cleared again, as every button of these pages leaves it.
void LeavePageUnchanged(PageContext& context, int page);

} // namespace lv
