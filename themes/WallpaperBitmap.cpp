/*
 * Turns a JPEG file into a paletted bitmap file in one pass: read the source, decode it in memory,
 * encode it, then write the result. The target is touched only after decoding has succeeded, so a
 * source that is no JPEG leaves an existing bitmap alone. File failures are raised as FileError,
 * while an undecodable picture is an ordinary return value.
 */
#include "themes/WallpaperBitmap.h"

#include "base/FileUtils.h"
#include "base/Handles.h"
#include "formats/BmpFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/JpegFile.h"

#include <windows.h>

#include <vector>

namespace lv {

namespace {

bool WriteNewFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB.
        DWORD chunk = static_cast<DWORD>(bytes.size() - done > (1u << 30) ? (1u << 30) : bytes.size() - done);
        DWORD written = 0;
        // A write that succeeds with 0 bytes counts as failure, or the loop would never end.
        if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// Writes the bytes beside path first and then puts them in its place, so that a failed
// write never leaves a cut bitmap where the desktop looks for it.
bool ReplaceWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    const std::wstring fresh = path + L".new";
    if (WriteNewFile(fresh, bytes) && MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    // Reached when either the write or the move failed, so no partial ".new" file is left behind.
    DeleteFileW(fresh.c_str());
    return false;
}

} // namespace

WallpaperConversion MakeWallpaperBitmap(const std::wstring& source, const std::wstring& target) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!formats::ReadFileBytes(source, bytes, error))
        throw FileError(L"Cannot open file \"" + source + L"\"");
    formats::PalettedResult picture = formats::DecodeJpegPaletted(bytes);
    if (picture.error != formats::ImageError::None)
        return WallpaperConversion::NotAJpeg;
    if (!ReplaceWholeFile(target, formats::EncodePalettedBmpFile(picture.image)))
        throw FileError(L"Unable to write to " + target);
    return WallpaperConversion::Written;
}

} // namespace lv
