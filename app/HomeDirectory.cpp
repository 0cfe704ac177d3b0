#include "app/HomeDirectory.h"

#include "base/FileErrors.h"
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "base/SettingsTable.h"
#include "controls/ErrorText.h"

#include <exception>

namespace lv {

namespace {

void WriteHomeDir(TRegIniFile& store, const std::wstring& path) {
    const SettingSpec& spec = SpecOf(Setting::HomeDir);
    try {
        store.WriteString(spec.writeSection, spec.writeName, path);
    } catch (const RegistryError&) {
        // An unwritable store leaves the value as it was; the path is still used this run.
    }
}

// Makes the folder with its parents; the reason it could not be made, empty when it was.
std::wstring MakeHomeFolder(const std::wstring& folder) {
    try {
        MakeFolderTree(folder);
        return IsDirectory(folder) ? std::wstring() : IOErrorText(ERROR_PATH_NOT_FOUND);
    } catch (const FileError&) {
        return ErrorText(std::current_exception());
    }
}

} // namespace

HomeDirectoryChoice DetermineHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                           const std::wstring& programFolder) {
    std::wstring home = ReadTextSetting(store, Setting::HomeDir, L"");
    if (IsDirectory(home))
        return {home, {}};
    const std::wstring appDataHome = DefaultHomeDirectory(appData);
    WriteHomeDir(store, appDataHome);
    home = ReadTextSetting(store, Setting::HomeDir, appDataHome);
    if (IsDirectory(home))
        return {home, {}};
    // A first run: the program's own folder under the user's application data is made
    // here. A program installed in Program Files cannot write its own folder on Vista and
    // later, so that folder is only the way out when this one cannot be made.
    const std::wstring reason = MakeHomeFolder(appDataHome);
    if (reason.empty())
        return {appDataHome, {}};
    home = WithTrailingBackslash(programFolder);
    WriteHomeDir(store, home);
    return {home, L"Lumivista could not create its folder " + appDataHome + L" (" + reason + L")"};
}

HomeDirectoryChoice ChooseHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                        const std::wstring& programFolder) {
    HomeDirectoryChoice choice = DetermineHomeDirectory(store, appData, programFolder);
    choice.path = UsableHomeDirectory(choice.path);
    if (!choice.notice.empty()) {
        choice.notice += CanWriteIn(choice.path)
                             ? L" and keeps its work files in " + choice.path + L" instead."
                             : L", nor write in " + choice.path + L": it cannot keep its work files.";
    }
    return choice;
}

} // namespace lv
