/*
 * Gathers from the registry what a look needs to know about this machine when no main window
 * supplies it. CommandLineMachine puts the parts together from the other functions here. A
 * RegistryError does not leave the readers: they give back empty text or nullopt instead, so
 * callers must expect missing values.
 */
#include "looks/LookMachine.h"

#include "base/PathText.h"
#include "base/ProgramDirectories.h"
#include "base/RegIniFile.h"

namespace lv {

IconPathContext SystemIconPaths(const WindowsVersionFlags& version) {
    IconPathContext paths;
    paths.ntFamily = version.IsNTFamily();
    try {
        TRegIniFile machine;
        machine.RootKey(HKEY_LOCAL_MACHINE);
        if (machine.OpenKey(SystemFoldersKey(paths.ntFamily), false)) {
            paths.windowsDir = machine.ReadString(L"currentversion", L"SystemRoot", L"");
            paths.programFilesDir = machine.ReadString(L"currentversion", L"ProgramFilesDir", L"");
        }
    } catch (const RegistryError&) {
    }
    // After a failure this holds what was read before it, so one folder may be set and the other
    // empty.
    return paths;
}

std::wstring UserFavoritesFolder() {
    try {
        TRegIniFile explorer;
        if (explorer.OpenKey(L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer", false))
            return WithoutTrailingBackslash(explorer.ReadString(L"Shell Folders", L"Favorites", L""));
    } catch (const RegistryError&) {
    }
    return {};
}

LookMachine CommandLineMachine(const WindowsVersionFlags& version, const std::wstring& programPath,
                               const std::wstring& settingsKey) {
    LookMachine machine;
    machine.version = version;
    machine.paths = SystemIconPaths(version);
    machine.programPath = programPath;
    machine.favoritesFolder = UserFavoritesFolder();
    // The key is captured by value because the function outlives this call. The store is read
    // again at each call, so a choice changed in between is seen.
    machine.setting = [settingsKey](Setting id, int number) {
        return ReadStoredChoice(settingsKey, id, number);
    };
    return machine;
}

std::optional<std::wstring> ReadStoredChoice(const std::wstring& settingsKey, Setting id, int number) {
    try {
        TRegIniFile store;
        // Number 0 means a value without a number in its name.
        const std::wstring name = number ? SettingName(id, number) : SettingName(id);
        // The test for existence comes first so that a missing value gives nullopt and not a
        // default that looks stored.
        if (!store.OpenKey(L"\\" + settingsKey, false) || !store.ValueExists(SettingSection(id), name))
            return std::nullopt;
        if (number)
            return store.ReadString(SettingSection(id), name, L"");
        return ReadStoredSetting(store, id, FixedTextDefault(id));
    } catch (const RegistryError&) {
        // A value of another type is one the program would not read either.
        return std::nullopt;
    }
}

} // namespace lv
