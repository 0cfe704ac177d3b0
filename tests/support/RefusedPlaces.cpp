#include "support/RefusedPlaces.h"

namespace lvtest {

namespace {

// Test programs running side by side start their search at different letters, so that two
// of them seldom reach for the same one at once.
wchar_t FreeDriveLetterFrom(int start) {
    const DWORD present = GetLogicalDrives();
    for (int i = 0; i < 23; ++i) {
        const int letter = 3 + (start + i) % 23; // D to Z; A to C are left to the system
        if (!(present & (1u << letter)))
            return static_cast<wchar_t>(L'A' + letter);
    }
    return 0;
}

} // namespace

wchar_t FreeDriveLetter() {
    return FreeDriveLetterFrom(static_cast<int>(GetCurrentProcessId() % 23));
}

DriveToNowhere::DriveToNowhere() : target_(L"C:\\lvtest-nowhere-" + std::to_wstring(GetCurrentProcessId())) {
    const wchar_t letter = FreeDriveLetterFrom(static_cast<int>(GetCurrentProcessId() % 23) + 7);
    const wchar_t device[] = {letter, L':', 0};
    if (letter && DefineDosDeviceW(0, device, target_.c_str()))
        letter_ = letter;
}

DriveToNowhere::~DriveToNowhere() {
    if (!letter_)
        return;
    const wchar_t device[] = {letter_, L':', 0};
    DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, device, target_.c_str());
}

FolderHeldOpen::FolderHeldOpen(const std::wstring& folder)
    : handle_(CreateFileW(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                          nullptr)) {}

FolderHeldOpen::~FolderHeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

} // namespace lvtest
