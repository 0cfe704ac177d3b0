// The file-system calls the whole program and the companion library share: existence
// tests, folder creation, numbered work files, whole-file reading and writing. Paths are wide
// strings, so names outside the ANSI code page work everywhere. The path text rules are
// in base/PathText.h.
#pragma once

#include "base/FileErrors.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lv {

// The existence tests never raise.
bool IsDirectory(const std::wstring& path);
// The path names an existing entry that is not a directory.
bool IsFile(const std::wstring& path);
// A to Z (either case) and the system knows a drive of that letter.
bool DriveExists(wchar_t letter);
// Wildcards are reduced to the folder part; three characters or fewer are judged by
// the drive letter alone.
bool FolderExists(const std::wstring& path);
// A directory entry matches the path: files and folders, hidden and system included.
bool PathExists(const std::wstring& path);

// Creates the folder and its missing parents, parents first. Raises FileError "Unable to
// create directory" for an empty path; a folder that cannot be made gives false.
bool CreateFolderPath(const std::wstring& path);
// The same aim, but a folder that cannot be made raises InOutError with the system's code.
void MakeFolderTree(const std::wstring& path);

struct NumberedFile {
    bool created = false;
    std::wstring path; // the file made; empty when none was
};
// Creates the first free "00000001.ext", "00000002.ext", ... in folder (made when
// missing), and failing that in the root of the folder's drive. Never raises.
NumberedFile NewNumberedFile(const std::wstring& folder, const std::wstring& extension);
// The file name NewNumberedFile gives number n: eight digits, "." and the extension.
std::wstring NumberedFileName(long number, const std::wstring& extension);

// The whole file's bytes, read with others allowed to read and write it meanwhile;
// nullopt when it cannot be opened or read, or holds more than maxSize bytes.
std::optional<std::string> ReadWholeFile(const std::wstring& path, std::size_t maxSize = SIZE_MAX);
// The same from a file opened for reading and not yet read.
std::optional<std::string> ReadOpenFile(HANDLE file, std::size_t maxSize = SIZE_MAX);
// The building blocks, for readers that keep the bytes in a buffer of their own: the
// file's size (nullopt when the system cannot tell), and exactly size bytes from the
// current position (false when a read fails or the file ends first).
std::optional<std::uint64_t> SizeOfOpenFile(HANDLE file);
bool ReadExactly(HANDLE file, void* data, std::size_t size);
// Writes all the bytes at the file's position; false on any failure.
bool WriteAllBytes(HANDLE file, std::string_view bytes);
// The one whole-file writer: the bytes go to a file beside path, reach the disk, and then
// take path's place in one step, so that path holds either its old bytes or all the new
// ones, whatever stops the program. The file then has the attributes given (a read-only
// file is replaced too). False, with the reason in GetLastError, when path is unchanged.
bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes, DWORD attributes);

} // namespace lv
