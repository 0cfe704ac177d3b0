/*
 * Reads the head or the whole of a file through Win32 handles, and writes a file in one call. Both
 * readers take the size from OpenForReading, resize their buffer to what they want of it, and have
 * ReadInto fill it completely. When either reader fails, the buffer is left empty.
 */
#include "formats/FileBytes.h"

#include "base/Handles.h"
#include "formats/ModuleResources.h"

namespace lv::formats {

namespace {

// Sets size only on success. Write sharing admits a file that another program holds open for
// writing, so the length can change after it is taken.
UniqueFile OpenForReading(const std::wstring& path, std::uint64_t& size) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length{};
    if (!file || !GetFileSizeEx(file.get(), &length) || length.QuadPart < 0)
        return {};
    size = static_cast<std::uint64_t>(length.QuadPart);
    return file;
}

// Reads bytes.size() bytes; a file cut shorter meanwhile gives false.
bool ReadInto(HANDLE file, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile takes a 32-bit count and may deliver less than asked, so the loop asks for at
        // most 1 GiB and advances by what arrived.
        DWORD chunk = static_cast<DWORD>(bytes.size() - done > (1u << 30) ? (1u << 30) : bytes.size() - done);
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, chunk, &read, nullptr) || read == 0)
            return false;
        done += read;
    }
    return true;
}

} // namespace

bool ReadFileHead(const std::wstring& path, std::size_t count, std::vector<std::uint8_t>& bytes,
                  std::uint64_t& fileSize) {
    bytes.clear();
    fileSize = 0;
    UniqueFile file = path.empty() ? UniqueFile{} : OpenForReading(path, fileSize);
    if (!file)
        return false;
    // A 10-byte file asked for 64 bytes gives 10 and succeeds; an empty file gives none and
    // succeeds too.
    bytes.resize(static_cast<std::size_t>(fileSize < count ? fileSize : count));
    if (!ReadInto(file.get(), bytes)) {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadFileBytes(const std::wstring& path, std::vector<std::uint8_t>& bytes, std::string& error,
                   std::uint64_t maxBytes) {
    bytes.clear();
    if (path.empty()) {
        error = kErrorNoFileName;
        return false;
    }
    std::uint64_t size = 0;
    UniqueFile file = OpenForReading(path, size);
    // The limit is tested before the buffer is sized, so an oversized file costs no memory.
    if (!file || size > maxBytes) {
        error = kErrorCannotOpen;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!ReadInto(file.get(), bytes)) {
        bytes.clear();
        error = kErrorCannotOpen;
        return false;
    }
    error.clear();
    return true;
}

bool WriteFileBytes(const std::wstring& path, Bytes bytes) {
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Empty input skips WriteFile and leaves an empty file. Comparing done with the full size also
    // fails a range too long for the 32-bit count.
    DWORD done = 0;
    if (!file || (!bytes.empty() &&
                  (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
                   done != bytes.size())))
        return false;
    // Closed by hand so that an error from CloseHandle reaches the caller; release gives up
    // ownership first, which prevents a second close.
    return CloseHandle(file.release()) != FALSE;
}

} // namespace lv::formats
