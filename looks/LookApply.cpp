/*
 * Carries out the parts of a look that are written at once: first its files, then its folder,
 * drive and favorite icons and theme values. Both steps gather what failed in a list and carry on
 * where they can, so one bad item does not stop the rest. Icon items are written one by one in the
 * order given, while theme values are held back and written together at the end. An empty value
 * means that the item's icon is restored instead of changed.
 */
#include "looks/LookApply.h"

#include "base/FileErrors.h"
#include "base/PathText.h"
#include "base/SystemChanges.h"
#include "base/Utf8.h"
#include "catalogue/IconLocation.h"
#include "editing/PageTable.h"
#include "folders/PageIconActions.h"
#include "looks/LookThemeValues.h"

namespace lv {

// Also names the theme values' change group when the look has no theme name, so the text serves
// both steps.
std::wstring LookFilesGroup(const Look& look) {
    return L"Look \"" + look.name + L"\"";
}

// A look without files succeeds without its folder being made.
bool UnpackLookFiles(const LookPlan& plan, std::vector<std::wstring>& failed) {
    if (plan.files.empty())
        return true;
    // Opened before the folder is made and alive until the return, so that the folder and the
    // files fall under one name.
    ChangeGroup group(LookFilesGroup(plan.look));
    // Without the folder no file could be written, so only the folder is reported.
    if (!MakeFolder(plan.folder)) {
        failed.push_back(plan.folder);
        return false;
    }
    for (const formats::LookFileEntry& file : plan.files) {
        // The reader let through plain file names only: each lands in the look's folder.
        const std::wstring name = FromUtf8(file.name);
        const std::wstring path = JoinPath(plan.folder, name);
        // A name with a separator or colon could lead out of the folder, so it is reported as
        // failed and not written. The loop goes on, and the caller gets every failed path at once.
        if (name.find_first_of(L"\\/:") != std::wstring::npos || !WriteFileWhole(path, file.bytes))
            failed.push_back(path);
    }
    return failed.empty();
}

bool IsImmediateItem(const LookItem& item) {
    return item.kind == LookItemKind::Folder || item.kind == LookItemKind::Drive ||
           item.kind == LookItemKind::Favorite || item.kind == LookItemKind::ThemeValue;
}

void ApplyImmediateItems(const Look& look, const std::vector<const PlannedItem*>& items,
                         const ImmediateItemsSetting& setting, std::vector<std::wstring>& failed) {
    // Points into the planned items, which must stay alive and unmoved until the theme values are
    // written below.
    std::vector<const LookItem*> themeValues;
    for (const PlannedItem* planned : items) {
        const LookItem& item = planned->item;
        if (item.kind == LookItemKind::ThemeValue) {
            themeValues.push_back(&item);
            continue;
        }
        // Items that belong to the pages and the commit may stand in the same list; they are
        // passed over and not counted as failures.
        if (!IsImmediateItem(item))
            continue;
        const SplitLocation location = SplitIconLocation(item.value, 0);
        const PictureChoice choice{location.path, location.index};
        // The try block is inside the loop, so an item that throws is recorded by its title and
        // the next one is still applied.
        try {
            switch (item.kind) {
            case LookItemKind::Folder:
                if (item.value.empty())
                    RestoreDirectoryIcon(item.key, item.key, setting.version);
                else
                    ChangeDirectoryIcon(item.key, item.key, choice, setting.version,
                                        setting.refreshShellIcons, {});
                break;
            case LookItemKind::Drive: {
                // The key is the bare letter: "C" becomes "C:" as the first argument and "C:\" as
                // the second.
                const std::wstring drive = item.key + L":";
                if (item.value.empty())
                    RestoreDirectoryIcon(drive, drive + L"\\", setting.version);
                else
                    ChangeDirectoryIcon(drive, drive + L"\\", choice, setting.version,
                                        setting.refreshShellIcons, {});
                break;
            }
            case LookItemKind::Favorite: {
                // The key is relative to the favorites folder, unlike a folder item's key, which
                // is passed on as it stands.
                const std::wstring favorite = JoinPath(setting.favoritesFolder, item.key);
                if (item.value.empty())
                    RestoreFavoriteIcon(favorite, setting.favoritesFolder, {});
                else
                    ChangeFavoriteIcon(favorite, setting.favoritesFolder, choice, {});
                break;
            }
            default:
                break;
            }
        } catch (const std::exception&) {
            failed.push_back(ItemTitle(item));
        }
    }
    // Returning here avoids opening a change group with nothing to put in it.
    if (themeValues.empty())
        return;
    ChangeGroup group(ChangeGroupName(kThemesPage, look.theme.empty() ? LookFilesGroup(look) : look.theme));
    std::vector<std::wstring> names;
    ApplyThemeValues(themeValues, names);
    // The names that come back are put under the themes page's title, so they read apart from the
    // icon items in the same list.
    for (const std::wstring& name : names)
        failed.push_back(ChangeGroupName(kThemesPage, name));
}

} // namespace lv
