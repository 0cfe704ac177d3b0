// Icon tiles for a library holding 1,000 icons: the time until every tile has its
// picture, read by the program's own readers (once per tile as in the tile view, and
// every image of every icon as in actual-size mode), against the system's icon
// extraction asked for each icon in turn. Prints the times and their ratios.
#include "BenchSupport.h"
#include "FormatBuilders.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "formats/ModuleResources.h"

#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace lv::formats;
using namespace lvtest;

namespace {

constexpr int kIcons = 1000;
constexpr int kRepeats = 3;

std::wstring WriteLibrary() {
    std::vector<TestImage> images = {MakeIconImage(16, 16, 4, 1), MakeIconImage(32, 32, 8, 2),
                                     MakeIconImage(48, 48, 8, 3)};
    std::vector<PeResourceSpec> resources;
    for (int i = 0; i < kIcons; ++i) {
        std::uint16_t first = static_cast<std::uint16_t>(1 + 3 * i);
        for (int k = 0; k < 3; ++k)
            resources.push_back({kRtIcon, static_cast<std::uint16_t>(first + k), {}, images[k].bytes});
        resources.push_back({kRtGroupIcon,
                             static_cast<std::uint16_t>(i + 1),
                             {},
                             MakeGroup(images, {first, static_cast<std::uint16_t>(first + 1),
                                                static_cast<std::uint16_t>(first + 2)})});
    }
    return lvbench::WriteTempFile(L"lv-bench-1000-icons.dll", MakePeFile(resources, true));
}

// The image of a group that a 32-pixel tile shows: the one nearest 32 pixels, deepest
// colours first.
const GroupEntry* TileImage(const ResourceGroup& group) {
    const GroupEntry* best = nullptr;
    for (const GroupEntry& e : group.entries) {
        auto distance = [](const GroupEntry& g) { return g.width > 32 ? g.width - 32 : 32 - g.width; };
        if (!best || distance(e) < distance(*best) ||
            (distance(e) == distance(*best) && e.bitCount > best->bitCount))
            best = &e;
    }
    return best;
}

} // namespace

int wmain() {
    std::wstring path = WriteLibrary();
    int made = 0;

    double system = lvbench::Best(kRepeats, [&] {
        UINT count = ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            HICON icon = nullptr;
            if (ExtractIconExW(path.c_str(), static_cast<int>(i), &icon, nullptr, 1) == 1 && icon) {
                DestroyIcon(icon);
                ++made;
            }
        }
    });

    double tiles = lvbench::Best(kRepeats, [&] {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            return;
        ModuleReadResult read = ReadModuleResources(bytes);
        for (const ResourceGroup& group : read.resources.iconGroups) {
            const GroupEntry* entry = TileImage(group);
            if (!entry)
                continue;
            IconImageResult decoded = DecodeIconImage(read.resources.FindIcon(entry->id));
            lv::UniqueIcon icon = ImageToIcon(decoded.image);
            made += icon ? 1 : 0;
        }
    });

    double actualSize = lvbench::Best(kRepeats, [&] {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            return;
        ModuleReadResult read = ReadModuleResources(bytes);
        for (const ModuleImage& image : ModuleImages(read.resources, false)) {
            IconImageResult decoded = DecodeIconImage(image.image);
            lv::UniqueIcon icon = ImageToIcon(decoded.image);
            made += icon ? 1 : 0;
        }
    });

    // The same, each image made a DIB section to draw with AlphaBlend rather than an icon.
    double asBitmaps = lvbench::Best(kRepeats, [&] {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            return;
        ModuleReadResult read = ReadModuleResources(bytes);
        for (const ModuleImage& image : ModuleImages(read.resources, false)) {
            IconImageResult decoded = DecodeIconImage(image.image);
            lv::UniqueBitmap bitmap = ImageToBitmap(decoded.image);
            made += bitmap ? 1 : 0;
        }
    });

    // The same without making icons: how much of the time is reading and decoding.
    std::size_t pixels = 0;
    double decodeOnly = lvbench::Best(kRepeats, [&] {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            return;
        ModuleReadResult read = ReadModuleResources(bytes);
        for (const ModuleImage& image : ModuleImages(read.resources, false))
            pixels += DecodeIconImage(image.image).image.pixels.size();
    });

    DeleteFileW(path.c_str());
    std::printf("library of %d icons (3 images each), best of %d runs\n", kIcons, kRepeats);
    std::printf("system icon extraction, one icon per tile: %8.1f ms\n", system * 1000);
    std::printf("own readers, one tile per icon:            %8.1f ms  ratio %.2f\n", tiles * 1000,
                tiles / system);
    std::printf("own readers, actual size (every image):    %8.1f ms  ratio %.2f\n", actualSize * 1000,
                actualSize / system);
    std::printf("own readers, actual size, as DIB sections: %8.1f ms  ratio %.2f\n", asBitmaps * 1000,
                asBitmaps / system);
    std::printf("own readers, actual size, decoding only:   %8.1f ms  ratio %.2f\n", decodeOnly * 1000,
                decodeOnly / system);
    std::printf("(%d icons made, %zu pixels decoded in all)\n", made, pixels);
    return 0;
}
