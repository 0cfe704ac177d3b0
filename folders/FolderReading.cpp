#include "folders/FolderReading.h"

#include "base/FileUtils.h"
#include "base/Handles.h"

namespace lv {

std::vector<FoundItem> ReadFolder(const std::wstring& folder) {
    std::vector<FoundItem> items;
    WIN32_FIND_DATAW data;
    // The basic information level skips the short names, which the list never shows;
    // the large fetch asks the file system for many entries per call.
    UniqueFind find(FindFirstFileExW(JoinPath(folder, L"*").c_str(), FindExInfoBasic, &data,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find)
        return items;
    do {
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
            continue;
        items.push_back({name, data.dwFileAttributes, data.ftLastWriteTime,
                         (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (FindNextFileW(find.get(), &data));
    return items;
}

std::vector<DriveInfo> SystemDrives() {
    std::vector<DriveInfo> drives;
    const DWORD present = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(present & (1u << i)))
            continue;
        const wchar_t letter = static_cast<wchar_t>(L'A' + i);
        const wchar_t root[] = {letter, L':', L'\\', 0};
        drives.push_back({letter, GetDriveTypeW(root)});
    }
    return drives;
}

DWORD PackedFileDate(const FILETIME& written) {
    FILETIME local;
    WORD date = 0, time = 0;
    if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToDosDateTime(&local, &date, &time))
        return 0;
    return (static_cast<DWORD>(date) << 16) | time;
}

QuietDriveErrors::QuietDriveErrors()
    : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {
    SetErrorMode(previous_ | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

QuietDriveErrors::~QuietDriveErrors() {
    SetErrorMode(previous_);
}

} // namespace lv
