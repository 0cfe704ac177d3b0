// What the file tree list reads from the file system: the entries of one folder, the
// drives, and quiet drive errors while it reads. No window code.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace lv {

struct FoundItem {
    std::wstring name;
    DWORD attributes = 0;
    FILETIME written{};
    unsigned long long size = 0;
};

// Calls found for every entry of the folder ("." and ".." left out) in the order the
// system gives them; false when the folder cannot be read.
bool ForEachInFolder(const std::wstring& folder, const std::function<void(const WIN32_FIND_DATAW&)>& found);
// The same entries as a list; none when the folder cannot be read.
std::vector<FoundItem> ReadFolder(const std::wstring& folder);

// The system says the folder is not there any more: nothing of that name, or a file in
// its place. A folder it will not let in (access refused, held open by another program, a
// path too long to be entered) is still there.
bool FolderIsGone(const std::wstring& folder);

struct DriveInfo {
    wchar_t letter = 0; // upper case
    UINT type = 0;      // DRIVE_...
};
// Every drive the system reports, A to Z.
std::vector<DriveInfo> SystemDrives();

unsigned long long FoundSize(const WIN32_FIND_DATAW& data);

// The file's last write time as the packed DOS date (high word) and time (low word) in
// local time; 0 when it cannot be put so (dates before 1980).
DWORD PackedFileDate(const FILETIME& written);

// While one lives the system shows no dialog of its own for a drive error (a drive
// without a disk): the listing just finds nothing there.
class QuietDriveErrors {
public:
    QuietDriveErrors();
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;
    ~QuietDriveErrors();

private:
    UINT previous_;
};

} // namespace lv
