// What the folder and favorite icon tests look at: a file's bytes as the system left them,
// attributes, and the shell notices the code under test sent.
#pragma once

#include "folders/ShellNotices.h"

#include <windows.h>

#include <string>
#include <vector>

namespace lvtest {

// The file's bytes after the system's cached profile files are written back; "<missing>"
// when there is no such file.
std::string FileBytes(const std::wstring& path);
// The read-only, hidden, system and directory bits (Wine adds the archive bit to every
// file it reports, whatever was set).
DWORD Attributes(const std::wstring& path);
void SetAttributes(const std::wstring& path, DWORD attributes);

// Holds the file open sharing it for reading only: it reads as before, and every write
// to it is refused.
class LockedFile {
public:
    explicit LockedFile(const std::wstring& path);
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile();

private:
    HANDLE handle_;
};

std::wstring CurrentDirectory();

// The file tree list moves the process's current directory: this puts it back.
class KeptCurrentDirectory {
public:
    KeptCurrentDirectory() : before_(CurrentDirectory()) {}
    KeptCurrentDirectory(const KeptCurrentDirectory&) = delete;
    KeptCurrentDirectory& operator=(const KeptCurrentDirectory&) = delete;
    ~KeptCurrentDirectory() { SetCurrentDirectoryW(before_.c_str()); }

private:
    std::wstring before_;
};

// Listens to the shell notices for its lifetime instead of the shell.
class RecordedNotices {
public:
    RecordedNotices();
    RecordedNotices(const RecordedNotices&) = delete;
    RecordedNotices& operator=(const RecordedNotices&) = delete;
    ~RecordedNotices();

    const std::vector<lv::ShellNotice>& All() const { return notices_; }
    // The paths of the attribute notices, in order.
    std::vector<std::wstring> AttributePaths() const;

private:
    std::vector<lv::ShellNotice> notices_;
    lv::ShellNoticeSink sink_;
};

} // namespace lvtest
