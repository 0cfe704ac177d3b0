/*
 * Reads, changes and restores the icon named in a shortcut or in a channel folder's profile file.
 * The setters record the earlier icon in the undo section before changing it, and the restores
 * need that section to have anything to put back. Channel changes go on to the folder icon
 * functions, which use the same record, so the order of record, channel entry and folder icon has
 * to be kept.
 */
#include "folders/FavoriteIcons.h"

#include "base/FileUtils.h"
#include "base/ProfileFile.h"
#include "folders/ProfileWrites.h"
#include "folders/FolderIcons.h"
#include "folders/ShellNotices.h"

namespace lv {

namespace {

constexpr wchar_t kShortcutSection[] = L"InternetShortcut";
constexpr wchar_t kIconFileKey[] = L"IconFile";
// A new key is written "Iconfile"; the shell reads it whatever its case.
constexpr IconKeys kShortcutIconKeys{kShortcutSection, L"Iconfile"};
constexpr wchar_t kIconIndexKey[] = L"IconIndex";
constexpr wchar_t kChannelSection[] = L"channel";
constexpr wchar_t kChannelIconKey[] = L"Icon";
constexpr wchar_t kUndoChannelKey[] = L"UndoIconChannel";
constexpr wchar_t kDeleteIconKey[] = L"DeleteIcon";

// Calling an empty std::function throws, hence the test.
void Redraw(const RedrawList& redrawList) {
    if (redrawList)
        redrawList();
}

} // namespace

void SetShortcutIcon(const std::wstring& shortcut, const std::wstring& iconFile, int iconIndex,
                     const RedrawList& redrawList) {
    // An exception skips the steps after it: if the icon cannot be written, the list is not
    // repainted and the folder is not marked.
    try {
        const ProfileFile file(shortcut);
        WriteIconKeepingRecord(file, kShortcutIconKeys, iconFile, iconIndex);
        Redraw(redrawList);
        MarkCustomised(FolderOfPath(shortcut), true);
    } catch (...) {
    }
}

void RestoreShortcutIcon(const std::wstring& shortcut, const RedrawList& redrawList) {
    const ProfileFile file(shortcut);
    if (!PathExists(shortcut) || !file.SectionExists(kUndoSection))
        return;
    // No exception is caught here, so a failed write reaches the caller before the repaint.
    WriteRecordBack(file, kShortcutIconKeys);
    Redraw(redrawList);
}

void ReadShortcutIcon(const std::wstring& shortcut, ChannelIcon& icon) {
    if (!PathExists(shortcut))
        return;
    const ProfileFile file(shortcut);
    // An existing file without these entries still overwrites icon, with an empty name and index
    // 0.
    icon.file = file.ReadString(kShortcutSection, kIconFileKey, L"");
    icon.index = file.ReadInteger(kShortcutSection, kIconIndexKey, 0);
}

void SetChannelIcon(const std::wstring& desktopIni, const std::wstring& iconFile, int iconIndex) {
    try {
        const ProfileFile file(desktopIni);
        const bool iconOrCursor = IsIconOrCursorFile(iconFile);
        const int index = iconOrCursor ? iconIndex : 0;
        // Has to come before the first write, which a read-only file would refuse.
        LetWriteReadOnly(desktopIni);

        // First change: the address part and index 0 go in as the folder icon's record, the whole
        // channel text beside them.
        if (!file.SectionExists(kUndoSection)) {
            const std::wstring channelIcon = file.ReadString(kChannelSection, kChannelIconKey, L"");
            WrittenOrStop(file.WriteString(kUndoSection, kUndoIconFileKey, ChannelAddressPart(channelIcon)));
            WrittenOrStop(file.WriteInteger(kUndoSection, kUndoIconIndexKey, 0));
            WrittenOrStop(file.WriteString(kUndoSection, kUndoChannelKey, channelIcon));
        } else if (!file.KeyExists(kChannelSection, kChannelIconKey)) {
            // The record is kept, but with no channel icon present now, a restore is to write back
            // an empty one.
            WrittenOrStop(file.WriteString(kUndoSection, kUndoChannelKey, L""));
        }
        // Written at each change, unlike the record, so it describes the icon being set now.
        WrittenOrStop(file.WriteBool(kUndoSection, kDeleteIconKey, !iconOrCursor));
        WrittenOrStop(file.WriteString(kChannelSection, kChannelIconKey, kFileAddressPrefix + iconFile));
        // Finds the record present and keeps it.
        SetFolderIcon(desktopIni, iconFile, index);
        MakeHiddenAlone(desktopIni);
        MarkCustomised(FolderOfPath(desktopIni), true);
    } catch (...) {
    }
}

void RestoreChannelIcon(const std::wstring& desktopIni, const RedrawList& redrawList) {
    const ProfileFile file(desktopIni);
    if (PathExists(desktopIni) && file.SectionExists(kUndoSection)) {
        // A refused write raises before the folder icon is touched.
        WrittenOrRaise(file.WriteString(kChannelSection, kChannelIconKey,
                                        file.ReadString(kUndoSection, kUndoChannelKey, L"")),
                       file);
        RestoreFolderIcon(desktopIni);
        Redraw(redrawList);
    }
    // Outside the test, so it is done even when there was no record to restore.
    MarkCustomised(FolderOfPath(desktopIni), true);
}

void ReadChannelIcon(const std::wstring& desktopIni, ChannelIcon& icon) {
    if (!PathExists(desktopIni))
        return;
    icon = SplitChannelIcon(ProfileFile(desktopIni).ReadString(kChannelSection, kChannelIconKey, L""));
}

} // namespace lv
