#include "base/FileSystem.h"

#include "base/Handles.h"
#include "base/PathText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace lv {

namespace {

// Wildcards in the path are matched by the search, and just the first match is looked at. With
// mustBeDirectory set, that first entry has to be a directory.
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
    // The code is fetched before IsDirectory runs, because its system call may replace the
    // thread's last error.
    DWORD error = GetLastError();
    // A plain file of the same name gives this code too, so the directory test tells the two
    // apart.
    if (error == ERROR_ALREADY_EXISTS && IsDirectory(path))
        return ERROR_SUCCESS;
    return error;
}

std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    UniqueLocalMemory owned(text);
    // n is 0 when the system has no text for the code; the number then stands in, as in "System
    // error 12345".
    std::wstring message = n ? std::wstring(text, n) : L"System error " + std::to_wstring(code);
    // System texts end in a line break, which would split the message before the path that
    // ThrowInOut appends.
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
    if (!IsDirectory(folder))
        MakeFolderTree(folder);
    // The counter is wider than long, so stepping past 2147483647 ends the loop instead of
    // overflowing.
    for (long long n = 1; n <= 2147483647LL; ++n) {
        std::wstring path = JoinPath(folder, NumberedFileName(static_cast<long>(n), extension));
        if (PathExists(path))
            continue;
        // CREATE_NEW: a file another process made since the test is never truncated; the
        // search then goes on with the next number.
        UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        // The handle closes on return, so the caller gets the path of an existing, empty file and
        // opens it again itself.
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

bool IsDirectory(const std::wstring& path) {
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too. Without the first test a
    // missing path would pass as a directory.
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsFile(const std::wstring& path) {
    if (path.empty())
        return false;
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DriveExists(wchar_t letter) {
    wchar_t upper = static_cast<wchar_t>(std::towupper(letter));
    if (upper < L'A' || upper > L'Z')
        return false;
    // GetDriveType wants a root path with its backslash, so the letter c is asked about as "C:\".
    const wchar_t root[] = {upper, L':', L'\\', 0};
    // A letter with no drive reports DRIVE_NO_ROOT_DIR, not DRIVE_UNKNOWN: both mean none.
    UINT type = GetDriveTypeW(root);
    return type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR;
}

bool FolderExists(const std::wstring& path) {
    std::wstring folder = HasWildcards(path) ? FolderOfPath(path) : path;
    if (folder.empty())
        return false;
    // A drive root such as "C:\" has no directory entry for a file search to find, so it is judged
    // by its drive.
    if (folder.size() <= 3)
        return DriveExists(folder[0]);
    // The search fails on a path that ends in a backslash, so that is cut off first.
    return FirstEntryMatches(WithoutTrailingBackslash(folder), true);
}

bool PathExists(const std::wstring& path) {
    return !path.empty() && FirstEntryMatches(path, false);
}

bool WriteAllBytes(HANDLE file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        // At most 16777216 bytes go out per call: 40000000 bytes are written as 16777216, 16777216
        // and 6445568.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 24));
        // A call that succeeds but writes nothing counts as failure, or the loop would never end.
        // Bytes written by earlier rounds stay in the file.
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
    // These tests end the recursion. "C:\" is cut to "C:", which is under three characters, and a
    // path equal to its own parent part would otherwise call itself with the same text forever.
    if (folder.size() < 3 || IsDirectory(folder) || PathUpToLastSeparator(folder) == folder)
        return true;
    std::wstring parent = PathUpToLastSeparator(folder);
    // A bare name has the current directory as its parent, which exists.
    if (!parent.empty() && !CreateFolderPath(parent))
        return false;
    return MakeOneFolder(folder) == ERROR_SUCCESS;
}

void MakeFolderTree(const std::wstring& path) {
    std::wstring folder = WithoutTrailingBackslash(path);
    if (folder.size() <= 2 || FolderExists(folder))
        return;
    std::wstring parent = PathUpToLastSeparator(folder);
    if (!parent.empty())
        MakeFolderTree(parent);
    // By now the parent exists, or the recursive call has raised its error, so this one concerns
    // just the last folder of the path.
    DWORD error = MakeOneFolder(folder);
    if (error != ERROR_SUCCESS)
        ThrowInOut(error, folder);
}

std::wstring NumberedFileName(long number, const std::wstring& extension) {
    wchar_t digits[16];
    // Eight is the minimum width: 12 gives "00000012", while 2147483647 keeps its ten digits and
    // still fits the buffer.
    std::swprintf(digits, 16, L"%08ld", number);
    return std::wstring(digits) + L"." + extension;
}

NumberedFile NewNumberedFile(const std::wstring& folder, const std::wstring& extension) {
    try {
        // A FileError here is swallowed on purpose, so that control falls through to the attempt
        // in the drive root.
        return NumberedFileIn(folder, extension);
    } catch (const FileError&) {
    }
    if (folder.empty())
        return {};
    try {
        return NumberedFileIn(DriveRootOf(folder), extension);
    } catch (const FileError&) {
        return {};
    }
}

std::optional<std::uint64_t> SizeOfOpenFile(HANDLE file) {
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(file, &length) || length.QuadPart < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(length.QuadPart);
}

bool ReadExactly(HANDLE file, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // ReadFile takes a DWORD count: a larger file is read in parts.
        DWORD chunk = static_cast<DWORD>(size - done > (1u << 30) ? (1u << 30) : size - done);
        DWORD got = 0;
        // Success with zero bytes means the end of the file. It has to stop the loop, since done
        // would no longer grow.
        if (!ReadFile(file, at + done, chunk, &got, nullptr) || got == 0)
            return false;
        done += got;
    }
    return true;
}

std::optional<std::string> ReadOpenFile(HANDLE file, std::size_t maxSize) {
    std::optional<std::uint64_t> size = SizeOfOpenFile(file);
    // The limit is checked before the buffer is allocated. It also keeps the size within size_t
    // for the cast below.
    if (!size || *size > maxSize)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    // Reading starts at the current position but expects the full size, so a handle already read
    // from, or a file cut short meanwhile, gives nullopt. Bytes added after the size was taken are
    // left out.
    if (!ReadExactly(file, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path, std::size_t maxSize) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    return ReadOpenFile(file.get(), maxSize);
}

namespace {

constexpr int kReplaceAttempts = 10;
constexpr DWORD kReplaceRetryMs = 20;

} // namespace

bool ReplaceWholeFile(const std::wstring& path, std::string_view bytes, DWORD attributes) {
    // Beside the file, so that the last step is a rename within one folder.
    const std::wstring fresh = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    {
        UniqueFile file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return false;
        if (!WriteAllBytes(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            const DWORD error = GetLastError();
            file.reset();
            DeleteFileW(fresh.c_str());
            SetLastError(error);
            return false;
        }
    }
    // A read-only file refuses to be replaced: the attribute goes for that one step.
    const DWORD old = GetFileAttributesW(path.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path.c_str(), old & ~DWORD(FILE_ATTRIBUTE_READONLY));
    // A file another program has open for a moment (the shell reading a "Desktop.Ini")
    // refuses to be replaced until it lets go: a few short tries before giving up.
    bool moved = false;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kReplaceAttempts && !moved; ++attempt) {
        moved =
            MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        error = moved ? ERROR_SUCCESS : GetLastError();
        if (!moved && error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
            break;
        if (!moved)
            Sleep(kReplaceRetryMs);
    }
    if (!moved) {
        DeleteFileW(fresh.c_str());
        if (old != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesW(path.c_str(), old);
        SetLastError(error);
        return false;
    }
    SetFileAttributesW(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
    return true;
}

} // namespace lv
