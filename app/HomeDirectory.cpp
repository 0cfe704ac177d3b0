/*
 * Chooses the folder for work files in two steps. DetermineHomeDirectory goes from the stored path
 * to the application-data folder and then to the program's folder, and UsableHomeDirectory tests
 * the result by writing to it. Only the first step changes the store.
 */
#include "app/HomeDirectory.h"

#include "app/Directories.h"

#include "base/FileUtils.h"
#include "app/SettingsRules.h"
#include "base/SettingsTable.h"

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

} // namespace

std::wstring DetermineHomeDirectory(TRegIniFile& store, const std::wstring& appData,
                                    const std::wstring& programFolder) {
    std::wstring home = ReadTextSetting(store, Setting::HomeDir, L"");
    if (!IsDirectory(home)) {
        std::wstring appDataHome = JoinPath(appData, L"Oakhollow\\lumivista");
        WriteHomeDir(store, appDataHome);
        // Read back rather than assumed: after a failed write this gives what the store still
        // holds, and the next directory test judges that.
        home = ReadTextSetting(store, Setting::HomeDir, appDataHome);
    }
    if (!IsDirectory(home)) {
        home = programFolder;
        if (home.empty() || home.back() != L'\\')
            home += L'\\';
        WriteHomeDir(store, home);
    }
    return home;
}

std::wstring UsableHomeDirectory(const std::wstring& home) {
    std::wstring test = JoinPath(home, L"test.$$$");
    HANDLE file =
        CreateFileW(test.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = file != INVALID_HANDLE_VALUE;
    if (ok) {
        // The file was opened without sharing, so it must be closed before DeleteFileW can remove
        // it.
        ok = CloseHandle(file) != FALSE;
        DeleteFileW(test.c_str());
    }
    return ok ? home : DriveRootOf(home);
}

} // namespace lv
