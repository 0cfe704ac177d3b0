/*
 * Gathers path text rules, existence tests, folder and file creation, byte transfer, message
 * pumping and colour counts as free functions without shared state. PathPart is the base of the
 * path rules: the folder and name functions and both recursive folder makers cut paths with it.
 * NewNumberedFile goes through NumberedFileIn, which makes the folder, looks for a free number and
 * creates the file, then repeats this in the drive root after a FileError. PauseWithMessages waits
 * by calling ProcessMessages over and over, so window procedures run while its caller is still
 * inside the call.
 */
#include "base/FileUtils.h"

#include "base/Handles.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace lv {

namespace {

// Removes one backslash at most, so "C:\" becomes "C:" and an empty path stays empty.
std::wstring WithoutTrailingBackslash(const std::wstring& path) {
    if (!path.empty() && path.back() == L'\\')
        return path.substr(0, path.size() - 1);
    return path;
}

// Up to and including the last "\" or ":" (empty when there is none).
std::wstring PathPart(const std::wstring& path) {
    // The colon counts as a separator, so "C:x.exe" splits into "C:" and "x.exe".
    std::size_t last = path.find_last_of(L"\\:");
    return last == std::wstring::npos ? std::wstring() : path.substr(0, last + 1);
}

// Tests the first entry the search returns. Wildcards are allowed in the path, and a drive root
// gives no match because it has no entry of its own.
bool FirstEntryMatches(const std::wstring& path, bool mustBeDirectory) {
    WIN32_FIND_DATAW data;
    UniqueFind find(FindFirstFileW(path.c_str(), &data));
    if (!find)
        return false;
    return !mustBeDirectory || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// CreateDirectory, counting a directory that appeared meanwhile as made.
DWORD MakeOneFolder(const std::wstring& path) {
    if (CreateDirectoryW(path.c_str(), nullptr))
        return ERROR_SUCCESS;
    // Must be read at once: the system call inside IsDirectory may overwrite it, and the caller
    // puts this code into its error.
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS && IsDirectory(path))
        return ERROR_SUCCESS;
    return error;
}

std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The text is copied before the system's buffer is freed below. When no text was found, n is 0
    // and the number is used.
    std::wstring message = n ? std::wstring(text, n) : L"System error " + std::to_wstring(code);
    if (text)
        LocalFree(text);
    // Strips the line break that system texts end with, so the path can follow on the same line.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

[[noreturn]] void ThrowInOut(DWORD code, const std::wstring& path) {
    throw InOutError(code, SystemMessage(code) + L" (" + path + L")");
}

// One attempt of NewNumberedFile in folder; raises InOutError when a folder or the file
// cannot be made.
NumberedFile NumberedFileIn(const std::wstring& folder, const std::wstring& extension) {
    // MakeFolderTree raises when the folder cannot be made, so the search below starts with a
    // folder in place. An empty folder passes through, and JoinPath then gives bare names in the
    // current directory.
    if (!IsDirectory(folder))
        MakeFolderTree(folder);
    // long has 32 bits on Windows. Counting in long long lets n pass the last number and end the
    // loop without overflow.
    for (long long n = 1; n <= 2147483647LL; ++n) {
        std::wstring path = JoinPath(folder, NumberedFileName(static_cast<long>(n), extension));
        if (PathExists(path))
            continue;
        // CREATE_NEW: a file another process made since the test is never truncated; the
        // search then goes on with the next number.
        UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        // Returning closes the handle; the empty file stays behind and keeps its number taken.
        if (file)
            return {true, path};
        DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            continue;
        ThrowInOut(error, path);
    }
    return {};
}

} // namespace

FileError::FileError(const std::wstring& message) : std::runtime_error(ToUtf8(message)), message_(message) {}

InOutError::InOutError(DWORD code, const std::wstring& message) : FileError(message), code_(code) {}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    if (folder.back() == L'\\')
        return folder + name;
    return folder + L"\\" + name;
}

std::wstring FolderOfPath(const std::wstring& path) {
    std::wstring folder = PathPart(path);
    // "C:\" has three characters and keeps its backslash, because "C:" alone would mean the
    // current folder of that drive. "C:\A\" has five and becomes "C:\A".
    if (folder.size() >= 4 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

std::wstring FileNameOfPath(const std::wstring& path) {
    return path.substr(PathPart(path).size());
}

bool IsFullPath(const std::wstring& path) {
    // "C:x.exe" fails here for want of the backslash, as it depends on the drive's current folder.
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return (path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z');
    return path.size() >= 3 && path[0] == L'\\' && path[1] == L'\\';
}

bool HasWildcards(const std::wstring& text) {
    return text.find_first_of(L"*?") != std::wstring::npos;
}

bool IsDirectory(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool DriveExists(wchar_t letter) {
    wchar_t upper = static_cast<wchar_t>(std::towupper(letter));
    if (upper < L'A' || upper > L'Z')
        return false;
    const wchar_t root[] = {upper, L':', L'\\', 0};
    // A letter with no drive reports DRIVE_NO_ROOT_DIR, not DRIVE_UNKNOWN: both mean none.
    UINT type = GetDriveTypeW(root);
    return type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR;
}

bool FolderExists(const std::wstring& path) {
    // "C:\Pics\*.jpg" is judged as "C:\Pics"; a bare "*.jpg" leaves an empty folder and gives
    // false.
    std::wstring folder = HasWildcards(path) ? FolderOfPath(path) : path;
    if (folder.empty())
        return false;
    if (folder.size() <= 3)
        return DriveExists(folder[0]);
    return FirstEntryMatches(WithoutTrailingBackslash(folder), true);
}

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // The failure value contains the directory bit as well, but testing it by name keeps both
    // conditions readable.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::wstring& path) {
    return !path.empty() && FirstEntryMatches(path, false);
}

std::optional<std::string> ReadFileBytes(const std::wstring& path, std::size_t maxSize) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // The order matters: the handle is tested before it is used, and the size is checked against
    // maxSize before memory is taken for it.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxSize)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    // The file may be shorter by the time it is read: what is there is the content.
    while (done < bytes.size()) {
        DWORD got = 0;
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        done += got;
    }
    // Cuts off the zero bytes left when the file ended early: 100 expected and 60 read gives a
    // string of 60.
    bytes.resize(done);
    return bytes;
}

bool WriteFileBytes(HANDLE file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        // Zero bytes written is treated as failure, since done would stand still and the loop
        // would not end. Earlier chunks remain in the file.
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

bool CreateFolderPath(const std::wstring& path) {
    if (path.empty())
        throw FileError(L"Unable to create directory");
    std::wstring folder = WithoutTrailingBackslash(path);
    // For "C:\A\B" the calls go down through "C:\A" to "C:", where the length test stops them;
    // then "C:\A" and "C:\A\B" are made in that order. The last test stops a path that is its own
    // parent part.
    if (folder.size() < 3 || IsDirectory(folder) || PathPart(folder) == folder)
        return true;
    std::wstring parent = PathPart(folder);
    // A bare name has the current directory as its parent, which exists.
    if (!parent.empty() && !CreateFolderPath(parent))
        return false;
    return MakeOneFolder(folder) == ERROR_SUCCESS;
}

void MakeFolderTree(const std::wstring& path) {
    std::wstring folder = WithoutTrailingBackslash(path);
    // FolderExists lets an existing folder end the recursion early, so just the missing levels are
    // created.
    if (folder.size() <= 2 || FolderExists(folder))
        return;
    std::wstring parent = PathPart(folder);
    if (!parent.empty())
        MakeFolderTree(parent);
    DWORD error = MakeOneFolder(folder);
    if (error != ERROR_SUCCESS)
        ThrowInOut(error, folder);
}

std::wstring NumberedFileName(long number, const std::wstring& extension) {
    wchar_t digits[16];
    // Pads to at least eight digits, so names sort by number up to 99999999; larger numbers grow
    // longer and still fit.
    std::swprintf(digits, 16, L"%08ld", number);
    return std::wstring(digits) + L"." + extension;
}

NumberedFile NewNumberedFile(const std::wstring& folder, const std::wstring& extension) {
    try {
        return NumberedFileIn(folder, extension);
    } catch (const FileError&) {
    }
    if (folder.empty())
        return {};
    // The fallback root is built from the first character alone: "D:\Work\Tmp" gives "D:\".
    const wchar_t root[] = {folder[0], L':', L'\\', 0};
    try {
        return NumberedFileIn(root, extension);
    } catch (const FileError&) {
        return {};
    }
}

bool ProcessMessages() {
    MSG msg;
    // The null window takes in messages for all windows of this thread. Their handlers run inside
    // this call, so a caller must expect its own state to have changed on return.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: hand the quit back to the message loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

// With 0 milliseconds one round of messages is still handled. The returned tick is the planned
// end, even when a quit message cut the wait short.
DWORD PauseWithMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    const DWORD end = start + milliseconds;
    for (;;) {
        // A quit message ends the wait early, so the program still closes.
        if (!ProcessMessages())
            break;
        DWORD now = GetTickCount();
        // Elapsed time in unsigned arithmetic also ends the wait when the counter wraps.
        if (now - start >= milliseconds || now < start)
            break;
    }
    return end;
}

long ColorCountForBits(int bits) {
    // 4 bits give 16 and 8 give 256, while 0 or less gives 1. From 9 bits on the result is fixed,
    // which also keeps the shift small.
    if (bits < 9)
        return bits <= 0 ? 1L : 1L << bits;
    return 16777216L;
}

long ScreenColorCount(HWND window) {
    WindowDc dc(window);
    if (!dc)
        return ColorCountForBits(0);
    // Depth may be split over planes: 1 bit on 4 planes counts as 4 bits, so 16 colours.
    return ColorCountForBits(GetDeviceCaps(dc.get(), BITSPIXEL) * GetDeviceCaps(dc.get(), PLANES));
}

} // namespace lv
