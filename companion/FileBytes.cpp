/*
 * Reads and writes whole files in one call each and joins folder and file names. Failures come
 * back as nullopt or false, without the reason.
 */
#include "companion/FileBytes.h"

#include "base/Handles.h"

namespace lvcompanion {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::wstring& path, std::size_t maxSize) {
    lv::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // The size is checked before the buffer is allocated; a file of exactly maxSize bytes still
    // passes.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        std::uint64_t(size.QuadPart) > maxSize)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::size_t(size.QuadPart));
    DWORD done = 0;
    // An empty file skips the read and gives an empty vector, not nullopt; a short read counts as
    // failure.
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &done, nullptr) || done != bytes.size()))
        return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, const void* data, std::size_t size) {
    // CREATE_ALWAYS empties an existing file at once, so a failed write does not leave the old
    // content.
    lv::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD done = 0;
    if (!file || (size && (!WriteFile(file.get(), data, DWORD(size), &done, nullptr) || done != size)))
        return false;
    // release gives up ownership so the handle is closed only once, and a failing close is
    // reported too.
    return CloseHandle(file.release()) != FALSE;
}

std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    if (folder.back() == L'\\' || folder.back() == L'/')
        return folder + name;
    return folder + L"\\" + name;
}

} // namespace lvcompanion
