// "Extract Icon": the icon of the selected item, directory or favorite opened in the icon
// editor. Works out where the icon lives (file and index) and hands that location to the
// editor as its one parameter. Writes nothing and marks no page changed.
#pragma once

#include "base/WindowsVersion.h"
#include "catalogue/IconCatalogue.h"
#include "controls/UserInterface.h"
#include "editing/IconEditor.h"
#include "editing/PageContext.h"

#include <windows.h>

#include <optional>
#include <string>

namespace lv {

inline constexpr wchar_t kEditorErrorTitle[] = L"Error in Editing Icon";
inline constexpr wchar_t kEditorErrorText[] = L"Unable to find ";

// What the Directories and Internet Favorites pages read their icons from: the folder
// and shortcut files and the drive keys. The pages' own readers answer; tests answer with
// plain values.
class FolderIconSources {
public:
    virtual ~FolderIconSources() = default;
    // The default value of the drive letter's "DriveIcons" "defaulticon" key; empty when
    // there is none.
    virtual std::wstring DriveIconLocation(wchar_t letter) = 0;
    // "Icon" of section "autorun" of an existing "autorun.Inf"; empty when missing.
    virtual std::wstring AutorunIcon(const std::wstring& autorunInf) = 0;
    // "IconFile" of section ".ShellClassInfo" of an existing "Desktop.Ini"; def when missing.
    virtual std::wstring FolderIconFile(const std::wstring& desktopIni, const std::wstring& def) = 0;
    // An Internet shortcut's icon file and index; both left as they are when the file
    // has none.
    virtual void ReadShortcutIcon(const std::wstring& shortcut, std::wstring& file, int& index) = 0;
    // A channel folder's icon file and index from its "Desktop.Ini"; both left as they are
    // when it has none.
    virtual void ReadChannelIcon(const std::wstring& desktopIni, std::wstring& file, int& index) = 0;
};

// What the handler works with besides the page's own selection.
struct ExtractIconSetup {
    WindowsVersionFlags version;
    std::wstring windowsDir;    // the Windows directory
    std::wstring programFile;   // the program's own file (built-in cursor pictures)
    std::wstring programFolder; // the program's folder
    std::wstring editorDir;     // the icon editor directory ("RegDir" of "Glyphsmith7")
    HMODULE pictures = nullptr; // module of the built-in pictures; null: the program
};

// What the main window's context gives: the version, the Windows directory, the program's
// file and folder and the icon editor directory; the program's own pictures.
ExtractIconSetup ExtractIconSetupOf(PageContext& context);

// What one press did: whether the editor was to be started, with what, and whether the
// shell started it.
struct ExtractOutcome {
    bool attempted = false;
    bool started = false;
    std::wstring editor;
    EditorStart start;
};

// Icon pages 1 to 8: the entry at the page list's selected row. Failures are not reported.
ExtractOutcome ExtractIconOnIconPage(const ExtractIconSetup& setup, const IconCatalogue& catalogue, int page,
                                     int row);
// The Directories page: `selected` is the selected row's path (a drive is its letter and
// ":"), `currentDir` the list's current directory. A failed start is reported with the
// alert "Unable to find " and the editor's path.
ExtractOutcome ExtractIconOnDirectoriesPage(const ExtractIconSetup& setup, FolderIconSources& sources,
                                            UserInterface& ui, const std::wstring& selected,
                                            const std::wstring& currentDir);
// The Internet Favorites page: the selected favorite (a shortcut file or a folder); when
// it is empty, the favorites list's current directory, as "Change Icon" takes it.
ExtractOutcome ExtractIconOnFavoritesPage(const ExtractIconSetup& setup, FolderIconSources& sources,
                                          UserInterface& ui, const std::wstring& favorite,
                                          const std::wstring& favoritesDir);

// The parameter and working folder for an icon page's entry (steps 2 to 4). cursorRow is
// the row on the Cursors page (its built-in picture is "zIcon_" + row + 1), nullopt on
// the other pages.
EditorStart IconPageEditorStart(const IconRec& entry, const std::wstring& systemFolder,
                                const std::wstring& programFile, std::optional<int> cursorRow,
                                HMODULE pictures);

// The position of the named icon among the module's icon resources, in the order Windows
// lists them (and counts them when an icon is asked for by index); -1 when it has none.
int BuiltInIconIndex(HMODULE module, const std::wstring& name);

} // namespace lv
