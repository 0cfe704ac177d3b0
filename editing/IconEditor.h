// The maker's separate icon editor, "Glyphsmith.Exe": where the program looks for it, and
// starting it on one icon location. The editor is not part of this program; all it is
// given is that location as its only parameter and a working folder.
#pragma once

#include <string>

namespace lv {

inline constexpr wchar_t kIconEditorFile[] = L"Glyphsmith.Exe";

// Where the editor is looked for, in this order.
struct IconEditorPlaces {
    std::wstring editorDir;     // the icon editor directory ("RegDir" of "Glyphsmith7")
    std::wstring programFolder; // the program's own folder
    // Only the icon pages look further: the folder the editor's own set-up recorded
    // (HKEY_CURRENT_USER "software\oakhollow", "glyphsmith", "regdir").
    bool askEditorSetup = false;
};

// The first candidate whose file exists; when none does, the last one tried (so starting
// it fails and names the place looked at last). The editor's recorded folder is taken
// without looking for the file. A candidate that is not a full path (an empty folder, a
// relative one) is passed over: it would be looked for in whatever folder is current,
// which the Directories page moves to any folder the user opens.
std::wstring FindIconEditor(const IconEditorPlaces& places);

// The folder the editor's own set-up recorded; empty when there is none.
std::wstring RecordedIconEditorFolder();

// What the editor is started with: its one parameter, already written as one
// command-line argument, and its working folder (empty: the program's own).
struct EditorStart {
    std::wstring parameter;
    std::wstring workingFolder;
};

// The shell's "open" action on the editor with the parameter and working folder, in a
// normal window. False when the shell reports failure.
bool StartIconEditor(const std::wstring& editor, const EditorStart& start);

} // namespace lv
