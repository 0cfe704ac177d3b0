#include "editing/IconEditing.h"

#include "base/ChoiceOrder.h"
#include "base/FileSystem.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"
#include "catalogue/HandOverFiles.h"
#include "catalogue/IconPicture.h"
#include "base/MessagePump.h"
#include "base/PathText.h"
#include "editing/LocationText.h"

#include <shellapi.h>

#include <algorithm>

namespace lv {

namespace {

// The entry holds a change of the user's, the latest one so far.
void MarkChanged(IconRec& entry) {
    entry.Modified = true;
    entry.ChosenAt = NextChoiceNumber();
}

// The pages whose changes wait in memory for the commit. The animation page lies inside the range
// but writes its own table, so it is taken out by name.
bool IsHeldPage(int page) {
    return page >= DesktopIconsPage && page <= SystemIconsPage && page != DesktopAnimationPage;
}

void Redraw(EditingSession& session, int page) {
    // The callback is optional; a session without one changes its entries and repaints nothing.
    if (session.redraw)
        session.redraw(page);
}

UniqueIcon ExtractPicture(const std::wstring& path, int index) {
    if (path.empty() || !IsFile(path))
        return UniqueIcon();
    HICON large = nullptr;
    if (ExtractIconExW(path.c_str(), index, &large, nullptr, 1) == 0 || !large)
        return UniqueIcon();
    return UniqueIcon(large);
}

// The cursor's own built-in picture: row 0 shows "zicon_1".
UniqueIcon CursorDefaultPicture(EditingSession& session, int row) {
    int count = session.catalogue.Count(CursorsPage);
    // A row outside the list is moved to the nearest end: with 20 cursors, row 25 becomes 19 and
    // the name ends in 20.
    if (row < 0)
        row = 0;
    if (row >= count)
        row = count - 1;
    return LoadBuiltInPicture(kCursorPicturePrefix + std::to_wstring(row + 1),
                              session.catalogue.PictureModule());
}

std::wstring AniName(int k) {
    return SettingName(Setting::AniIconName, k);
}
std::wstring AniRow(int k) {
    return SettingName(Setting::DesktopIconIndex, k);
}
const std::wstring kAniCount = SettingName(Setting::NumofAnis);

// Page 7: the record of the desktop row gets the new file, or a new record is added.
void WriteAnimationRecord(const std::wstring& settingsKey, int row, const std::wstring& file) {
    TRegIniFile store(settingsKey);
    int n = store.ReadInteger(kSettingsSection, kAniCount, 0);
    bool matched = false;
    for (int k = 1; k <= n; ++k) {
        if (store.ReadInteger(kSettingsSection, AniRow(k), -2) == row) {
            store.WriteString(kSettingsSection, AniName(k), file);
            matched = true;
        }
    }
    if (!matched) {
        ++n;
        store.WriteInteger(kSettingsSection, kAniCount, n);
        store.WriteString(kSettingsSection, AniName(n), file);
        store.WriteInteger(kSettingsSection, AniRow(n), row);
    }
}

// Page 7: drops every record of the desktop row and closes the gaps, keeping the order.
void CompactAnimationTable(const std::wstring& settingsKey, int row) {
    TRegIniFile store(settingsKey);
    int n = store.ReadInteger(kSettingsSection, kAniCount, 0);
    int w = 1;
    for (int k = 1; k <= n; ++k) {
        if (store.ReadInteger(kSettingsSection, AniRow(k), -2) == row) {
            store.DeleteKey(kSettingsSection, AniName(k));
            store.DeleteKey(kSettingsSection, AniRow(k));
            continue;
        }
        if (k != w) {
            store.WriteString(kSettingsSection, AniName(w),
                              store.ReadString(kSettingsSection, AniName(k), L""));
            store.WriteInteger(kSettingsSection, AniRow(w),
                               store.ReadInteger(kSettingsSection, AniRow(k), 0));
        }
        ++w;
    }
    // Several records of one row are all removed (the program never writes such a table,
    // but a hand-edited one must not leave stale records behind): every number from the
    // new count up is cleared, not only the last.
    for (int k = w; k <= n; ++k) {
        store.DeleteKey(kSettingsSection, AniName(k));
        store.DeleteKey(kSettingsSection, AniRow(k));
    }
    store.WriteInteger(kSettingsSection, kAniCount, w - 1);
}

void ChangeAnimation(EditingSession& session, int row, const PictureChoice& choice) {
    IconRec* entry = session.catalogue.IconEntryAt(DesktopAnimationPage, row);
    if (!entry)
        return;
    // The record names the desktop row of the entry that changed (the first or the last
    // when the selection is outside the list), never a row that does not exist.
    row = std::clamp(row, 0, session.catalogue.Count(DesktopAnimationPage) - 1);
    PauseWithMessages(0);
    session.flags.SetPageChanged(DesktopAnimationPage, false);
    try {
        entry->UndoLocation = JoinLocation(entry->IconFile, entry->IconIndex);
        entry->IconFile = choice.file;
        entry->IconIndex = 0;
        entry->Icon.reset();
        MarkChanged(*entry);
        WriteAnimationRecord(session.settingsKey, row, choice.file);
        session.companion.ReloadAniIcons();
    } catch (...) {
        Redraw(session, DesktopAnimationPage);
        throw;
    }
    Redraw(session, DesktopAnimationPage);
}

} // namespace

std::wstring LocationInForce(const IconRec& entry, const IconPathContext& context) {
    // An empty source is kept as such (",0" splits back into an empty path): "%1" in its place
    // would be written at the commit, as a cursor file or a file type's icon.
    if (entry.IconFile.empty() || NamesExistingFile(entry.IconFile, context))
        return JoinLocation(entry.IconFile, entry.IconIndex);
    return entry.IconFile;
}

bool ChangeIcon(EditingSession& session, IconSourceChooser& chooser, int page, int row, HBITMAP background) {
    PictureChoice choice;
    if (!AskForIconSource(chooser, page, session.iconDir, session.workDir, background, choice))
        return false;
    ApplyIconChoice(session, page, row, choice);
    return true;
}

void ApplyIconChoice(EditingSession& session, int page, int row, const PictureChoice& choice) {
    session.flags.SetPageChanged(page, true);
    session.iconDir = FolderOfPath(choice.file);
    if (page == DesktopAnimationPage) {
        ChangeAnimation(session, row, choice);
        return;
    }
    if (!IsHeldPage(page))
        return;
    IconRec* entry = session.catalogue.IconEntryAt(page, row);
    if (!entry)
        return;
    entry->UndoLocation = JoinLocation(entry->IconFile, entry->IconIndex);
    MarkChanged(*entry);
    entry->IconFile = choice.file;
    entry->IconIndex = choice.index;
    // The row's picture follows the new source (loaded when the row is drawn).
    entry->Icon.reset();
    Redraw(session, page);
}

void UndoIcon(EditingSession& session, int page, int row) {
    if (!IsHeldPage(page)) {
        session.flags.SetPageChanged(page, true);
        return;
    }
    IconRec* entry = session.catalogue.IconEntryAt(page, row);
    // An entry never changed has nothing to undo: it stays as found, and nothing is written.
    if (!entry || entry->UndoLocation.empty())
        return;
    session.flags.SetPageChanged(page, true);
    StoredLocation previous = SplitStoredLocation(entry->UndoLocation);
    entry->UndoLocation = LocationInForce(*entry, session.catalogue.Paths());
    MarkChanged(*entry);
    entry->IconFile = previous.path;
    entry->IconIndex = previous.index;
    if (page == CursorsPage && !NamesExistingFile(previous.path, session.catalogue.Paths()))
        entry->Icon = CursorDefaultPicture(session, row);
    else
        entry->Icon.reset();
    Redraw(session, page);
}

void RestoreDefaultIcon(EditingSession& session, int page, int row) {
    session.flags.SetPageChanged(page, true);
    if (page == CursorsPage) {
        IconRec* entry = session.catalogue.IconEntryAt(page, row);
        if (!entry)
            return;
        entry->UndoLocation = entry->IconFile;
        entry->IconFile.clear();
        entry->Icon = CursorDefaultPicture(session, row);
        MarkChanged(*entry);
        Redraw(session, page);
        return;
    }
    if (page == DesktopAnimationPage) {
        session.flags.SetPageChanged(page, false);
        session.companion.DelAniIcon(row);
        CompactAnimationTable(session.settingsKey, row);
        const std::wstring& home = session.catalogue.HomeDir();
        const bool handedOver = HandOverDesktopItem(home, [&] { session.companion.GetIconFromList(row); });
        if (row >= 0 && row < session.catalogue.Count(page)) {
            IconRec* entry = session.catalogue.IconEntryAt(page, row);
            // An item not handed over keeps the picture its row shows: the file left there is
            // another item's, or none.
            if (handedOver)
                entry->Icon = ExtractPicture(JoinPath(home, kHandOverIconFile), 0);
            MarkChanged(*entry);
            Redraw(session, page);
        }
        return;
    }
    if (!IsHeldPage(page))
        return;
    IconRec* entry = session.catalogue.IconEntryAt(page, row);
    if (!entry || entry->DefaultLocation.empty())
        return;
    StoredLocation standard = SplitStoredLocation(entry->DefaultLocation);
    std::wstring expanded = ExpandIconPath(standard.path, session.catalogue.Paths());
    entry->UndoLocation = JoinLocation(entry->IconFile, entry->IconIndex);
    entry->IconFile = expanded;
    entry->IconIndex = standard.index;
    entry->Icon.reset();
    MarkChanged(*entry);
    Redraw(session, page);
}

} // namespace lv
