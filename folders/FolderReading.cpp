#include "folders/FolderReading.h"

#include "base/Handles.h"
#include "base/PathText.h"

namespace lv {

bool ForEachInFolder(const std::wstring& folder, const std::function<void(const WIN32_FIND_DATAW&)>& found) {
    WIN32_FIND_DATAW data;
    // The basic information level skips the short names, which the list never shows;
    // the large fetch asks the file system for many entries per call.
    UniqueFind find(FindFirstFileExW(JoinPath(folder, L"*").c_str(), FindExInfoBasic, &data,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find)
        return false;
    do {
        // Only the exact names "." and ".." are skipped: ".git" or "..x" goes through.
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
            continue;
        found(data);
    } while (FindNextFileW(find.get(), &data));
    return true;
}

std::vector<FoundItem> ReadFolder(const std::wstring& folder) {
    std::vector<FoundItem> items;
    ForEachInFolder(folder, [&](const WIN32_FIND_DATAW& data) {
        items.push_back({data.cFileName, data.dwFileAttributes, data.ftLastWriteTime, FoundSize(data)});
    });
    return items;
}

namespace {

// The form of a full path that the file functions take beyond MAX_PATH characters. Without
// it Windows refuses a longer path before the file system is asked, and a folder whose
// path is too long to be entered could not be told from one that is gone.
std::wstring LongPathForm(const std::wstring& path) {
    if (path.starts_with(L"\\\\"))
        return path.starts_with(L"\\\\?\\") ? path : L"\\\\?\\UNC\\" + path.substr(2);
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return L"\\\\?\\" + path;
    return path;
}

} // namespace

bool FolderIsGone(const std::wstring& folder) {
    std::wstring path = LongPathForm(folder);
    // Asked without the trailing backslash of a tree folder (a drive root keeps its own).
    if (path.size() > 7 && path.back() == L'\\')
        path.pop_back();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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

unsigned long long FoundSize(const WIN32_FIND_DATAW& data) {
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined; high 1
    // and low 5 give 4294967301.
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

DWORD PackedFileDate(const FILETIME& written) {
    FILETIME local;
    WORD date = 0, time = 0;
    if (!FileTimeToLocalFileTime(&written, &local) || !FileTimeToDosDateTime(&local, &date, &time))
        return 0;
    // With the date in the high word, packed values compare in time order; 0 means a failed
    // conversion.
    return (static_cast<DWORD>(date) << 16) | time;
}

// The first call returns the old mode while replacing it, so the second adds the old flags back.
// The mode is process-wide.
QuietDriveErrors::QuietDriveErrors()
    : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {
    SetErrorMode(previous_ | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

QuietDriveErrors::~QuietDriveErrors() {
    SetErrorMode(previous_);
}

} // namespace lv
