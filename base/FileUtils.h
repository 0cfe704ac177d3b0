// Small helpers for paths, folders, work files and waiting that the whole program and
// the companion library share. They hold no state. Paths are wide strings, so names
// outside the ANSI code page work everywhere.
#pragma once

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lv {

// A file-system operation that failed. what() holds the message in UTF-8; Message() the
// same text as the program shows it.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::wstring& message);
    const std::wstring& Message() const { return message_; }

private:
    std::wstring message_;
};

// An input/output error: carries the Win32 error code the system gave (the message
// dialogs turn the code into text).
class InOutError : public FileError {
public:
    InOutError(DWORD code, const std::wstring& message);
    DWORD Code() const { return code_; }

private:
    DWORD code_;
};

// Empty folder: name alone; folder ending in "\": folder + name; else folder + "\" + name.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// Up to the last "\" or ":"; a result of four or more characters loses its final "\"
// ("C:\x.exe" gives "C:\", "C:\Program Files\x.exe" gives "C:\Program Files").
std::wstring FolderOfPath(const std::wstring& path);
// What follows the last "\" or ":" (the whole path when there is none).
std::wstring FileNameOfPath(const std::wstring& path);
bool HasWildcards(const std::wstring& text);
// A drive letter, ":" and "\", or a "\\" network path: a path that does not depend on the
// current folder.
bool IsFullPath(const std::wstring& path);

// The existence tests never raise.
bool IsDirectory(const std::wstring& path);
// A to Z (either case) and the system knows a drive of that letter.
bool DriveExists(wchar_t letter);
// Wildcards are reduced to the folder part; three characters or fewer are judged by
// the drive letter alone.
bool FolderExists(const std::wstring& path);
// A directory entry matches the path: files and folders, hidden and system included.
bool PathExists(const std::wstring& path);
// The path names a file (not a folder).
bool FileExists(const std::wstring& path);

// Creates the folder and its missing parents, parents first. Raises FileError "Unable to
// create directory" for an empty path; a folder that cannot be made gives false.
bool CreateFolderPath(const std::wstring& path);
// The same aim, but a folder that cannot be made raises InOutError with the system's code.
void MakeFolderTree(const std::wstring& path);

// The whole file; nullopt when it cannot be opened or read, or is larger than maxSize.
std::optional<std::string> ReadFileBytes(const std::wstring& path, std::size_t maxSize);
// Writes all the bytes at the file's position; false on any failure.
bool WriteFileBytes(HANDLE file, std::string_view bytes);

struct NumberedFile {
    bool created = false;
    std::wstring path; // the file made; empty when none was
};
// Creates the first free "00000001.ext", "00000002.ext", ... in folder (made when
// missing), and failing that in the root of the folder's drive. Never raises.
NumberedFile NewNumberedFile(const std::wstring& folder, const std::wstring& extension);
// The file name NewNumberedFile gives number n: eight digits, "." and the extension.
std::wstring NumberedFileName(long number, const std::wstring& extension);

// Handles every message waiting in the thread's queue. A quit message is posted again for
// the message loop and ends the round: the result is false then.
bool ProcessMessages();
// Processes the program's pending window messages until milliseconds have passed (at
// least one round). Spins without sleeping. Returns the start tick + milliseconds.
DWORD PauseWithMessages(DWORD milliseconds);

// Colours the display of the window shows (the whole screen for none): 2 to the power
// bits per pixel x planes up to 8 bits, else 16777216.
long ScreenColorCount(HWND window = nullptr);
long ColorCountForBits(int bits);

inline int Larger(int a, int b) {
    return a > b ? a : b;
}
inline int Smaller(int a, int b) {
    return a < b ? a : b;
}

} // namespace lv
