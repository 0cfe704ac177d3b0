/*
 * Turns a selected icon entry, folder, drive or favorite into a "file,index" parameter and a
 * working folder, then starts the icon editor with them. The three page handlers differ in how
 * they find the location, but all finish in Start, which records the attempt in an ExtractOutcome.
 * The Directories and Favorites handlers then pass that outcome to ReportFailedStart; the icon
 * page handler leaves a failure to its caller.
 */
#include "editing/ExtractIcon.h"

#include "base/CommandLine.h"
#include "base/FileUtils.h"
#include "catalogue/IconPicture.h"

#include <cwctype>

namespace lv {

namespace {

// Both strings must end together: "zIcon_1" against "zIcon_10" leaves the loop with a character
// remaining in b and is no match.
bool SameNameIgnoringCase(const std::wstring& a, const wchar_t* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return i == a.size() && b[i] == L'\0';
}

// Carried through the enumeration by pointer. It refers to the caller's name without copying it,
// so it may live only as long as that string.
struct IconNameSearch {
    const std::wstring& name;
    int position = 0;
    int found = -1;
};

// A resource identified by number has no string behind its name pointer, so IS_INTRESOURCE must be
// tested before the comparison. Such icons still advance the position, because an index counts
// them too. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK CountIconName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto* search = reinterpret_cast<IconNameSearch*>(param);
    if (!IS_INTRESOURCE(name) && SameNameIgnoringCase(search->name, name)) {
        search->found = search->position;
        return FALSE;
    }
    ++search->position;
    return TRUE;
}

std::wstring SystemFolderOf(const ExtractIconSetup& setup) {
    return JoinPath(setup.windowsDir, SystemFolderName(setup.version.IsNTFamily()));
}

// The start is moved into the outcome before the editor is launched, so the launch must read
// outcome.start; the parameter is empty by then.
ExtractOutcome Start(const ExtractIconSetup& setup, bool iconPage, EditorStart start) {
    ExtractOutcome outcome;
    outcome.attempted = true;
    outcome.editor = FindIconEditor({setup.editorDir, setup.programFolder, iconPage});
    outcome.start = std::move(start);
    outcome.started = StartIconEditor(outcome.editor, outcome.start);
    return outcome;
}

// An outcome that was never attempted stays silent: there was no icon to open, which is not an
// editor failure.
void ReportFailedStart(UserInterface& ui, const ExtractOutcome& outcome) {
    if (outcome.attempted && !outcome.started)
        ui.ShowAlert(kEditorErrorTitle, kEditorErrorText + outcome.editor);
}

// The location with its file in double quotes and the file's folder to work in.
EditorStart QuotedLocation(const std::wstring& location, const std::wstring& file) {
    return {QuotedArgument(location), FolderOfPath(file)};
}

} // namespace

// The null module makes BuiltInIconIndex search the running program's own resources.
ExtractIconSetup ExtractIconSetupOf(PageContext& context) {
    const ProgramDirectories& dirs = context.Directories();
    return {context.Version(), dirs.windows, dirs.programPath, dirs.programFolder, dirs.iconEditor, nullptr};
}

// Type 14 is RT_GROUP_ICON, so an icon with several sizes counts once. The call's own result is
// ignored since it also reports failure when the callback stops early; found stays -1 unless a
// name matched.
int BuiltInIconIndex(HMODULE module, const std::wstring& name) {
    IconNameSearch search{name};
    EnumResourceNamesW(module ? module : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(14), CountIconName,
                       reinterpret_cast<LONG_PTR>(&search));
    return search.found;
}

EditorStart IconPageEditorStart(const IconRec& entry, const std::wstring& systemFolder,
                                const std::wstring& programFile, std::optional<int> cursorRow,
                                HMODULE pictures) {
    // The index is appended before the folder is replaced, so it survives the change:
    // "%SystemRoot%\system32\shell32.dll" with index 4 becomes "shell32.dll,4" in the system
    // folder.
    std::wstring location = entry.IconFile + L"," + std::to_wstring(entry.IconIndex);
    const bool fileExists = FileExists(entry.IconFile);
    // A bare name, or a path whose macros are not expanded, is looked for in the system
    // folder; the index stays.
    if (!fileExists)
        location = JoinPath(systemFolder, FileNameOfPath(location));
    EditorStart start{QuotedArgument(location), FolderOfPath(location)};
    if (cursorRow && !fileExists) {
        // The Windows default cursor: the program's own copy of its picture.
        int row = *cursorRow < 0 ? 0 : *cursorRow;
        // Picture names count from 1 and rows from 0, so row 4 looks for number 5. A negative row
        // is taken as 0, and a picture that is not found falls back to the program's icon 0.
        int index = BuiltInIconIndex(pictures, kCursorPicturePrefix + std::to_wstring(row + 1));
        start.parameter = QuotedArgument(programFile + L"," + std::to_wstring(index < 0 ? 0 : index));
    }
    return start;
}

ExtractOutcome ExtractIconOnIconPage(const ExtractIconSetup& setup, const IconCatalogue& catalogue, int page,
                                     int row) {
    // No entry at this row gives an outcome with attempted false, and no editor is started.
    const IconRec* entry = catalogue.IconEntryAt(page, row);
    if (!entry)
        return {};
    std::optional<int> cursorRow;
    if (page == CursorsPage)
        cursorRow = row;
    return Start(
        setup, true,
        IconPageEditorStart(*entry, SystemFolderOf(setup), setup.programFile, cursorRow, setup.pictures));
}

ExtractOutcome ExtractIconOnDirectoriesPage(const ExtractIconSetup& setup, FolderIconSources& sources,
                                            UserInterface& ui, const std::wstring& selected,
                                            const std::wstring& currentDir) {
    ExtractOutcome outcome;
    // Up to three characters with a colon covers both "C:" and "C:\"; a longer path is a folder.
    // An empty selection has no colon and takes the folder branch.
    const bool driveSelected = selected.size() <= 3 && selected.find(L':') != std::wstring::npos;
    if (setup.version.IsNTFamily() && driveSelected) {
        std::wstring icon;
        // Without this flag the drive keys are not read, and the empty location leaves
        // "autorun.Inf" as the only source.
        if (setup.version.isWin2000XP)
            icon = sources.DriveIconLocation(selected[0]);
        const std::wstring autorun = JoinPath(currentDir, L"autorun.Inf");
        if (!FileExists(icon) && FileExists(autorun)) {
            // The shell looks for the file "autorun.Inf" names in the drive's root.
            icon = sources.AutorunIcon(autorun);
            if (!icon.empty() && !IsFullPath(icon))
                icon = JoinPath(currentDir, icon);
        }
        // A location with an index is not a file: only an icon file found opens the editor.
        if (!FileExists(icon))
            return outcome;
        outcome = Start(setup, false, QuotedLocation(icon, icon));
    } else {
        // Drives outside the NT family come here as well. This location is the default when
        // "Desktop.ini" is absent or names no icon.
        std::wstring icon = JoinPath(SystemFolderOf(setup), L"Shell32.dll,3");
        const std::wstring desktopIni = JoinPath(currentDir, L"Desktop.ini");
        if (FileExists(desktopIni)) {
            icon = sources.FolderIconFile(desktopIni, icon);
            outcome = Start(setup, false, QuotedLocation(icon, icon));
        } else {
            outcome = Start(setup, false, {BareArgument(icon), L""});
        }
    }
    ReportFailedStart(ui, outcome);
    return outcome;
}

// FileExists tells a shortcut file from a channel folder, whose icon is read from its
// "Desktop.Ini" instead.
ExtractOutcome ExtractIconOnFavoritesPage(const ExtractIconSetup& setup, FolderIconSources& sources,
                                          UserInterface& ui, const std::wstring& favorite,
                                          const std::wstring& favoritesDir) {
    const std::wstring target = favorite.empty() ? favoritesDir : favorite;
    // The readers leave both untouched when there is no icon, so these starting values are what
    // the code below then uses.
    std::wstring file;
    int index = 0;
    if (FileExists(target))
        sources.ReadShortcutIcon(target, file, index);
    else
        sources.ReadChannelIcon(JoinPath(target, L"Desktop.Ini"), file, index);
    // A file that cannot be found is still handed to the editor, but bare, without index or
    // working folder.
    EditorStart start{BareArgument(file), L""};
    if (FileExists(file))
        start = QuotedLocation(file + L"," + std::to_wstring(index), file);
    ExtractOutcome outcome = Start(setup, false, std::move(start));
    ReportFailedStart(ui, outcome);
    return outcome;
}

} // namespace lv
