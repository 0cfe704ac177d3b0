/*
 * Reads files whole, by their first bytes or by ranges, and writes them whole. The two one-shot
 * readers share OpenForReading and close the file before returning, while FileReader keeps its
 * handle open and checks each range against the size it recorded when it opened. All the readers
 * empty the output vector first and leave it empty on failure, so a caller never sees partly read
 * data.
 */
#include "formats/FileBytes.h"
#include "formats/FileReader.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "formats/ModuleResources.h"

#include <cstdint>

namespace lv::formats {

namespace {

// Sets size only on success; when the file cannot be opened or measured, the result is an empty
// handle and size keeps its old value.
UniqueFile OpenForReading(const std::wstring& path, std::uint64_t& size) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::optional<std::uint64_t> length = file ? SizeOfOpenFile(file.get()) : std::nullopt;
    if (!length)
        return {};
    size = *length;
    return file;
}

} // namespace

bool ReadFileHead(const std::wstring& path, std::size_t count, std::vector<std::uint8_t>& bytes,
                  std::uint64_t& fileSize) {
    bytes.clear();
    fileSize = 0;
    UniqueFile file = path.empty() ? UniqueFile{} : OpenForReading(path, fileSize);
    if (!file)
        return false;
    // A file shorter than count is no failure: 100 bytes with a count of 4096 yield 100 bytes.
    // fileSize still reports the whole length, so the caller can tell whether more follows.
    bytes.resize(static_cast<std::size_t>(fileSize < count ? fileSize : count));
    if (!ReadExactly(file.get(), bytes.data(), bytes.size())) {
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
    // The limit is tested before the buffer is allocated, and a file above it gets the same error
    // as one that cannot be opened.
    if (!file || size > maxBytes) {
        error = kErrorCannotOpen;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!ReadExactly(file.get(), bytes.data(), bytes.size())) {
        bytes.clear();
        error = kErrorCannotOpen;
        return false;
    }
    error.clear();
    return true;
}

FileReader::FileReader(const std::wstring& path) {
    if (path.empty())
        return;
    // Unlike OpenForReading this also shares deletion, since the handle stays open for the
    // reader's lifetime and would otherwise block others from deleting or renaming the file.
    file_.reset(CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file_ || !GetFileInformationByHandle(file_.get(), &information)) {
        // An empty file_ is the mark of a failed opening; Read tests it and returns false.
        file_.reset();
        return;
    }
    stamp_.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    stamp_.lastWrite = (static_cast<std::uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32) |
                       information.ftLastWriteTime.dwLowDateTime;
}

bool FileReader::Read(std::uint64_t offset, std::uint64_t count, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // The offset is compared first so that the subtraction cannot wrap. With size 100 and offset
    // 90, a count of 20 exceeds the remaining 10 and is refused.
    if (!file_ || offset > stamp_.size || count > stamp_.size - offset || count > SIZE_MAX)
        return false;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    bytes.resize(static_cast<std::size_t>(count));
    if (!SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) ||
        !ReadExactly(file_.get(), bytes.data(), bytes.size())) {
        bytes.clear();
        return false;
    }
    return true;
}

bool WriteFileBytes(const std::wstring& path, Bytes bytes) {
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD done = 0;
    // An empty range skips WriteFile and leaves an empty file, as CREATE_ALWAYS discards any
    // earlier contents.
    if (!file || (!bytes.empty() &&
                  (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
                   done != bytes.size())))
        return false;
    // Closed by hand so that an error reported at closing reaches the caller; release gives up
    // ownership first, which keeps the destructor from closing the handle twice.
    return CloseHandle(file.release()) != FALSE;
}

} // namespace lv::formats
