/*
 * Finds the separate icon editor and starts it through the shell. FindIconEditor tries two given
 * folders, then, if asked, the one read from the registry by RecordedIconEditorFolder; its result
 * goes to StartIconEditor, where an empty path means failure without a call to the shell.
 */
#include "editing/IconEditor.h"

#include "base/FileUtils.h"
#include "base/RegIniFile.h"
#include "base/SettingsTable.h"

#include <shellapi.h>

#include <vector>

namespace lv {

namespace {

constexpr wchar_t kEditorSetupSection[] = L"glyphsmith";
constexpr wchar_t kEditorSetupValue[] = L"regdir";

} // namespace

std::wstring RecordedIconEditorFolder() {
    try {
        TRegIniFile store(kSettingsKey);
        return store.ReadString(kEditorSetupSection, kEditorSetupValue, L"");
    } catch (const RegistryError&) {
        // A value of another type names no folder.
        return {};
    }
}

std::wstring FindIconEditor(const IconEditorPlaces& places) {
    std::vector<std::wstring> tried;
    for (const std::wstring& folder : {places.editorDir, places.programFolder}) {
        std::wstring candidate = JoinPath(folder, kIconEditorFile);
        if (!IsFullPath(candidate))
            continue;
        if (FileExists(candidate))
            return candidate;
        // Kept as the fallback: if neither file exists and no recorded folder helps, the last full
        // path tried is returned.
        tried.push_back(candidate);
    }
    if (places.askEditorSetup) {
        std::wstring recorded = JoinPath(RecordedIconEditorFolder(), kIconEditorFile);
        if (IsFullPath(recorded))
            return recorded;
    }
    return tried.empty() ? std::wstring() : tried.back();
}

bool StartIconEditor(const std::wstring& editor, const EditorStart& start) {
    if (editor.empty())
        return false;
    HINSTANCE result =
        ShellExecuteW(nullptr, L"open", editor.c_str(), start.parameter.c_str(),
                      start.workingFolder.empty() ? nullptr : start.workingFolder.c_str(), SW_SHOWNORMAL);
    // ShellExecuteW returns a number dressed as a handle: values above 32 mean success, 32 and
    // below are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace lv
