#include "base/ProgramDirectories.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/PathText.h"

#include <shlobj.h>

#include <vector>

namespace lv {

std::wstring AppDataFolderOr(const std::optional<std::wstring>& shellReport, const std::wstring& currentDir) {
    return shellReport ? *shellReport : currentDir;
}

std::wstring AppDataFolder() {
    std::optional<std::wstring> report;
    wchar_t path[MAX_PATH] = {};
    // An empty path counts as no report, so the current directory steps in.
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)) && path[0])
        report = path;
    std::wstring current;
    if (!report) {
        DWORD n = GetCurrentDirectoryW(0, nullptr);
        std::vector<wchar_t> buffer(n + 1);
        n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        current.assign(buffer.data(), n);
    }
    return AppDataFolderOr(report, current);
}

std::wstring ProgramFile() {
    // GetModuleFileName truncates silently: grow until the whole path fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A result equal to the buffer size means a cut path. A failure returns 0, which also ends
        // the loop and gives an empty string.
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring ProgramFolderOf(const std::wstring& programFile) {
    return FolderOfPath(programFile);
}

std::wstring ProgramFolder() {
    return ProgramFolderOf(ProgramFile());
}

std::wstring DefaultWorkDirectory(const std::wstring& appData) {
    return JoinPath(appData, L"Oakhollow\\Glyphsmith\\Temp");
}

std::wstring DefaultHomeDirectory(const std::wstring& appData) {
    return JoinPath(appData, L"Oakhollow\\lumivista");
}

bool CanWriteIn(const std::wstring& folder) {
    std::wstring test = JoinPath(folder, L"test.$$$");
    UniqueFile file(CreateFileW(test.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    // The file was opened without sharing, so it must be closed before DeleteFile can remove it.
    // release keeps file from closing the handle a second time.
    bool closed = CloseHandle(file.release()) != 0;
    DeleteFileW(test.c_str());
    return closed;
}

std::wstring UsableHomeDirectory(const std::wstring& home) {
    return CanWriteIn(home) ? home : DriveRootOf(home);
}

std::wstring ThemesDirectoryFrom(const std::wstring& registeredPath) {
    // A registered folder that does not exist is passed over for the default.
    if (!registeredPath.empty() && IsDirectory(registeredPath))
        return registeredPath;
    return kDefaultThemesDirectory;
}

std::wstring SystemFoldersKey(bool ntFamily) {
    return ntFamily ? L"software\\microsoft\\windows NT" : L"software\\microsoft\\windows";
}

} // namespace lv
