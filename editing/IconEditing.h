// Change Icon, Undo and Restore Default on the icon pages (1 to 8). Pages 1 to 6 and 8 only
// change the entry in memory and mark the page changed; the commit writes them. The
// Desktop Animation page (7) writes its animation table at once.
#pragma once

#include "editing/EditingSession.h"
#include "editing/IconChoice.h"

namespace lv {

// The whole "Change Icon" press on an icon page: the dialog set up for the page (with the
// background picture, when given), and the choice applied. False when cancelled.
bool ChangeIcon(EditingSession& session, IconSourceChooser& chooser, int page, int row,
                HBITMAP background = nullptr);
// What follows an accepted dialog: flag, icon directory, the entry (or the animation table).
void ApplyIconChoice(EditingSession& session, int page, int row, const PictureChoice& choice);

// "&Undo" on an icon page: the entry and its undo location swap.
void UndoIcon(EditingSession& session, int page, int row);

// "Restore Default" on an icon page: the Windows default, by page.
void RestoreDefaultIcon(EditingSession& session, int page, int row);

// The location in force, as Undo records it: "file,index" when the file is empty or exists
// (its macros and environment variables resolved), the file alone otherwise.
std::wstring LocationInForce(const IconRec& entry, const IconPathContext& context);

// The animation table section below the settings key.
inline constexpr wchar_t kSettingsSection[] = L"Lumivista";

} // namespace lv
