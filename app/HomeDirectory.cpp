#include "app/HomeDirectory.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/ProgramDirectories.h"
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
        std::wstring appDataHome = DefaultHomeDirectory(appData);
        WriteHomeDir(store, appDataHome);
        home = ReadTextSetting(store, Setting::HomeDir, appDataHome);
    }
    if (!IsDirectory(home)) {
        home = WithTrailingBackslash(programFolder);
        WriteHomeDir(store, home);
    }
    return home;
}

} // namespace lv
