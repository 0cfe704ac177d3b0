/*
 * Forwards each editing call to the companion library the object was constructed with. Only a
 * reference is kept, so that library must outlive the object; slots and desktop icon indexes are
 * passed on as given, and no result comes back.
 */
#include "editing/EditingCompanion.h"

#include "companion/CompanionLibrary.h"

namespace lv {

void LibraryEditingCompanion::SetHookProc() {
    library_.SetHookProc();
}
void LibraryEditingCompanion::RemoveHookProc() {
    library_.RemoveHookProc();
}
void LibraryEditingCompanion::SaveIconPos(int slot) {
    library_.SaveIconPos(slot);
}
void LibraryEditingCompanion::RestoreIconPos(int slot) {
    library_.RestoreIconPos(slot);
}
void LibraryEditingCompanion::ReloadAniIcons() {
    library_.ReloadAniIcons();
}
void LibraryEditingCompanion::DelAniIcon(int desktopIconIndex) {
    library_.DelAniIcon(desktopIconIndex);
}
void LibraryEditingCompanion::GetIconFromList(int desktopIconIndex) {
    library_.GetIconFromList(desktopIconIndex);
}
void LibraryEditingCompanion::SetStartBtn() {
    library_.SetStartBtn();
}

} // namespace lv
