/*
 * Lets the folder tests see files, attributes and shell notices as the system has them. Cached
 * profile writes are flushed before a file's bytes are read, so changes made through the profile
 * calls show up. The file lock and the notice recorder hold from constructor to destructor.
 */
#include "FolderTestFiles.h"

#include "base/ProfileFile.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lvtest {

std::string FileBytes(const std::wstring& path) {
    lv::ProfileFile::FlushCache();
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return "<missing>";
    // The empty braces are the end-of-stream iterator; an empty file gives an empty string, not
    // "<missing>".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring CurrentDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, path);
    return path;
}

DWORD Attributes(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The failure value has every bit set, so masked it would pass for a file with all four
    // attributes.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return attributes;
    return attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_DIRECTORY);
}

LockedFile::LockedFile(const std::wstring& path)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}

LockedFile::~LockedFile() {
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

void SetAttributes(const std::wstring& path, DWORD attributes) {
    SetFileAttributesW(path.c_str(), attributes);
}

RecordedNotices::RecordedNotices()
    : sink_([this](const lv::ShellNotice& notice) { notices_.push_back(notice); }) {
    // The member's own address is handed out, so the recorder must stay in place until its
    // destructor uninstalls the sink.
    lv::InstallShellNoticeSink(&sink_);
}

RecordedNotices::~RecordedNotices() {
    lv::InstallShellNoticeSink(nullptr);
}

std::vector<std::wstring> RecordedNotices::AttributePaths() const {
    std::vector<std::wstring> paths;
    for (const lv::ShellNotice& notice : notices_)
        if (notice.event == SHCNE_ATTRIBUTES)
            paths.push_back(notice.path);
    return paths;
}

} // namespace lvtest
