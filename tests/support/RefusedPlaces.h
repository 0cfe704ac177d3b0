// Places a program cannot enter, made for one test: a drive that is there but cannot be
// entered, and a folder that is there but refuses to be entered or listed. Both hold for
// every process of the prefix (its server keeps them), so a program under test meets them
// too.
#pragma once

#include <windows.h>

#include <string>

namespace lvtest {

// A drive letter the system reports among its drives, behind which there is no folder: how
// an empty card slot or DVD drive, or a network drive whose server has gone, looks to a
// program (entering its root fails with "path not found"). Wine keeps the letter until it
// is taken away (by the destructor) or its server ends.
class DriveToNowhere {
public:
    DriveToNowhere();
    DriveToNowhere(const DriveToNowhere&) = delete;
    DriveToNowhere& operator=(const DriveToNowhere&) = delete;
    ~DriveToNowhere();

    // Upper case; 0 when every letter was taken or the letter could not be made.
    wchar_t Letter() const { return letter_; }
    std::wstring Root() const { return {letter_, L':', L'\\'}; }

private:
    wchar_t letter_ = 0;
    std::wstring target_;
};

// A letter no drive has.
wchar_t FreeDriveLetter();

// Holds an existing folder open sharing nothing. Wine then refuses every other opening of
// it: entering it and listing it fail with a sharing violation, while its attributes can
// still be read. (Running as root under Wine, no access is ever denied; this is the
// refusal Wine really makes.)
class FolderHeldOpen {
public:
    explicit FolderHeldOpen(const std::wstring& folder);
    FolderHeldOpen(const FolderHeldOpen&) = delete;
    FolderHeldOpen& operator=(const FolderHeldOpen&) = delete;
    ~FolderHeldOpen();

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

} // namespace lvtest
