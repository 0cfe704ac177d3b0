#include "folders/FolderIcons.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/ProfileFile.h"
#include "base/SystemChanges.h"
#include "folders/IconRecord.h"
#include "folders/ProfileWrites.h"
#include "folders/ShellNotices.h"

#include <windows.h>

#include <optional>

namespace lv {

namespace {

constexpr IconKeys kFolderIconKeys{kShellClassInfoSection, L"IconFile"};
constexpr wchar_t kAutorunSection[] = L"autorun";
constexpr wchar_t kAutorunIconKey[] = L"icon";
constexpr wchar_t kAutorunMarkSection[] = L"lumivista";
constexpr wchar_t kAutorunMarkKey[] = L"save";
// "[autorun]" and its line end: all a file holds once the program's entries are gone.
constexpr ULONGLONG kEmptyAutorunSize = 11;

// The folder holding file, with a trailing backslash.
std::wstring FolderWithBackslash(const std::wstring& file) {
    return JoinPath(FolderOfPath(file), L"");
}

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::optional<ULONGLONG> FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace

void MakeHiddenAlone(const std::wstring& file) {
    ChangeFileAttributes(file, FILE_ATTRIBUTE_HIDDEN);
}

void LetWriteReadOnly(const std::wstring& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY))
        MakeHiddenAlone(file);
}

void SetFolderIcon(const std::wstring& desktopIni, const std::wstring& iconFile, int iconIndex) {
    try {
        const ProfileFile file(desktopIni);
        LetWriteReadOnly(desktopIni);
        WriteIconKeepingRecord(file, kFolderIconKeys, iconFile, iconIndex);
        MakeHiddenAlone(desktopIni);
        MarkCustomised(FolderWithBackslash(desktopIni), true);
    } catch (...) {
        // Silently, as the page expects: what was written stays.
    }
}

void RestoreFolderIcon(const std::wstring& desktopIni) {
    const ProfileFile file(desktopIni);
    if (PathExists(desktopIni)) {
        // No test for the record: a folder never changed gets an empty icon and index 0.
        WriteRecordBack(file, kFolderIconKeys);
    }
    MarkCustomised(FolderWithBackslash(desktopIni), false);
    ProfileFile::FlushCache();
    MakeHiddenAlone(desktopIni);
}

void SetDriveAutorunIcon(const std::wstring& autorunInf, const std::wstring& iconFile) {
    try {
        const ProfileFile file(autorunInf);
        WrittenOrStop(file.WriteString(kAutorunSection, kAutorunIconKey, FileNameOf(iconFile)));
        WrittenOrStop(file.WriteBool(kAutorunMarkSection, kAutorunMarkKey, true));
        MarkCustomised(autorunInf, true);
    } catch (...) {
    }
}

void RemoveDriveAutorunIcon(const std::wstring& autorunInf, const std::function<void()>& redrawList) {
    const ProfileFile file(autorunInf);
    if (PathExists(autorunInf)) {
        // Only what is there is deleted: a file without the program's entries is not
        // written at all (a read-only one then gives no error here).
        if (file.SectionExists(kAutorunMarkSection))
            WrittenOrRaise(file.DeleteSection(kAutorunMarkSection), file);
        if (file.KeyExists(kAutorunSection, kAutorunIconKey))
            WrittenOrRaise(file.DeleteKey(kAutorunSection, kAutorunIconKey), file);
    }
    MarkCustomised(autorunInf, false);
    // The size below is the file's on disk: the system's cached copy goes there first.
    ProfileFile::FlushCache();
    const std::optional<ULONGLONG> size = FileSize(autorunInf);
    if (!size)
        return;
    MarkCustomised(autorunInf, true);
    if (redrawList)
        redrawList();
    if (*size <= kEmptyAutorunSize)
        RemoveFile(autorunInf);
}

} // namespace lv
