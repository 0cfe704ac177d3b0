// The readers against the system's own icon functions on files nobody here made: Wine's
// programs and libraries, and the icon files other packages install. Prints what differs.
#include "formats/FileBytes.h"
#include "formats/IconFile.h"
#include "formats/ImageHandles.h"
#include "formats/ModuleResources.h"
#include "formats/PngImages.h"
#include "formats/Preview.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace lv::formats;

// Where Wine's own modules and other packages' icon files are, through drive Z:.
constexpr const wchar_t* kModuleFolder = L"Z:\\usr\\lib\\x86_64-linux-gnu\\wine\\x86_64-windows\\";
// Files that are absent are passed over, so the test runs with whichever of these are installed.
constexpr const wchar_t* kIconFiles[] = {
    L"Z:\\usr\\share\\clang\\scan-view-14\\share\\bugcatcher.ico",
    L"Z:\\usr\\share\\doc\\fp-compiler\\3.2.2\\wince\\SysInfo\\sysinfo.ico",
    L"Z:\\root\\.pyenv\\versions\\3.12.1\\lib\\python3.12\\idlelib\\Icons\\idle.ico",
};

// Chooses files by pattern and size alone; whether a module has any icons is found out later by
// the caller. If the folder cannot be reached, no pattern finds anything and the result is empty,
// which the caller turns into a skipped test.
std::vector<std::wstring> ModulesWithIcons(std::size_t maxBytes) {
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW entry{};
    for (const wchar_t* pattern : {L"*.exe", L"*.dll", L"*.cpl"}) {
        HANDLE find = FindFirstFileW((std::wstring(kModuleFolder) + pattern).c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        // FindFirstFileW has already filled in the first match, so the entry is used before
        // FindNextFileW asks for another.
        do {
            // The size comes in two halves. Only with the high half 0 is the low half the whole
            // size and fit to compare with the limit.
            if (entry.nFileSizeHigh == 0 && entry.nFileSizeLow <= maxBytes)
                found.push_back(std::wstring(kModuleFolder) + entry.cFileName);
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    return found;
}

// Pixels equal where either is visible, alpha included (premultiplied colours compared
// straight: the system's icon bitmaps carry straight alpha).
bool SamePixels(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return false;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const std::uint32_t p = a.pixels[i], q = b.pixels[i];
        // The colour under a fully transparent pixel is never seen, so 0x00FFFFFF and 0x00000000
        // count as equal. If just one of the two is transparent, the alpha bytes differ and the
        // comparison below fails.
        if ((p >> 24) == 0 && (q >> 24) == 0)
            continue;
        if (p != q)
            return false;
    }
    return true;
}

// What the program decodes with: its own readers, and the system for PNG images.
IconDecoder ProgramDecoder() {
    return [](Bytes image, int maxSide) { return DecodeIconImageWithSystem(image, maxSide); };
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

TEST(RealFiles, ModulesIconCountsAndPicturesAgainstTheSystem) {
    const std::vector<std::wstring> modules = ModulesWithIcons(16u << 20);
    if (modules.empty())
        GTEST_SKIP() << "Wine's modules are not reachable through Z:";
    int files = 0, icons = 0, countDiffers = 0, same = 0, differ = 0;
    std::string differences;
    for (const std::wstring& path : modules) {
        const UINT systemCount = ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0);
        if (systemCount == 0 || systemCount == UINT_MAX)
            continue;
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ReadFileBytes(path, bytes, error)) << Narrow(path);
        const auto tiles = ReadIconTiles(bytes, false, false, error);
        ++files;
        if (tiles.size() != systemCount) {
            ++countDiffers;
            differences += Narrow(path) + ": " + std::to_string(tiles.size()) + " icons, system " +
                           std::to_string(systemCount) + "\n";
        }
        for (UINT i = 0; i < systemCount && i < tiles.size(); ++i) {
            HICON large = nullptr;
            if (ExtractIconExW(path.c_str(), static_cast<int>(i), &large, nullptr, 1) != 1 || !large)
                continue;
            const Image system = ImageFromIcon(large);
            DestroyIcon(large);
            ++icons;
            const PreviewImage& tile = tiles[i];
            const DecodeResult own =
                tile.image.Empty()
                    ? DecodeResult{ImageError::Truncated, {}}
                    : DecodeTilePicture(Bytes(bytes).subspan(static_cast<std::size_t>(tile.image.offset),
                                                             static_cast<std::size_t>(tile.image.size)),
                                        tile.shownWidth, tile.shownHeight, ProgramDecoder());
            if (own.error == ImageError::None && SamePixels(own.image, system)) {
                ++same;
            } else {
                ++differ;
                if (differ <= 20)
                    differences += Narrow(path) + " icon " + std::to_string(i) + ": own " +
                                   std::to_string(tiles[i].width) + "x" + std::to_string(tiles[i].height) +
                                   "x" + std::to_string(tiles[i].bitCount) +
                                   (own.error == ImageError::None ? "" : " (not decoded)") +
                                   ", pixels differ\n";
            }
        }
    }
    std::printf(
        "%d modules with icons, %d icons: %d the same pixel for pixel, %d differ; %d counts differ\n%s",
        files, icons, same, differ, countDiffers, differences.c_str());
    EXPECT_EQ(0, countDiffers) << differences;
}

TEST(RealFiles, IconFilesAgainstTheSystem) {
    int images = 0, same = 0;
    std::string differences;
    for (const wchar_t* path : kIconFiles) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            continue;
        const auto file = ReadIconFile(bytes);
        // A file that could be read from disk but not parsed as an icon file fails the test,
        // unlike one that is absent.
        ASSERT_TRUE(file) << Narrow(path);
        for (std::size_t i = 0; i < file->entries.size(); ++i) {
            const DecodeResult own = DecodeIconImageWithSystem(file->entries[i].image);
            const int w = file->entries[i].width, h = file->entries[i].height;
            // The system is asked for the entry's own size, so that it has no need to scale and
            // the pixels can be compared one to one.
            HICON icon = static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, w, h, LR_LOADFROMFILE));
            const Image system = ImageFromIcon(icon);
            if (icon)
                DestroyIcon(icon);
            ++images;
            if (own.error == ImageError::None && SamePixels(own.image, system))
                ++same;
            else
                differences +=
                    Narrow(path) + " image " + std::to_string(i) + " (" + std::to_string(w) + "x" +
                    std::to_string(h) + ", " + std::to_string(file->entries[i].bitCount) + " bits): " +
                    (own.error == ImageError::None ? "pixels differ" : ImageErrorText(own.error)) + "\n";
        }
    }
    // Decided only after the loop, since a run without a single compared image would otherwise
    // count as passed.
    if (images == 0)
        GTEST_SKIP() << "none of the icon files is installed";
    std::printf("%d images of icon files: %d the same pixel for pixel\n%s", images, same,
                differences.c_str());
}

} // namespace
