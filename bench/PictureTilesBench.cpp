// How long the picture dialog takes to have every tile of a 1,000-icon library ready,
// in icon mode and in actual-size mode, against a baseline in the same run that only
// extracts each icon once with the shell's ExtractIconEx. Prints the times and ratios.
#include "BenchTiming.h"
#include "formats/IconImage.h"
#include "formats/ImageHandles.h"
#include "formats/ModuleResources.h"
#include "controls/picture/PreviewContent.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using lvbench::Best;

std::wstring BesideTheProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

} // namespace

int main() {
    const std::wstring library = BesideTheProgram(L"bench_thousand_icons.dll");
    const UINT count = ExtractIconExW(library.c_str(), -1, nullptr, nullptr, 0);
    if (count != 1000) {
        std::printf("expected 1000 icons in bench_thousand_icons.dll, found %u\n", count);
        return 1;
    }
    constexpr int kRuns = 3;
    std::size_t tiles = 0, actualTiles = 0;

    const double baseline = Best(kRuns, [&] {
        for (UINT i = 0; i < count; ++i) {
            HICON icon = nullptr;
            if (ExtractIconExW(library.c_str(), static_cast<int>(i), &icon, nullptr, 1) == 1 && icon)
                DestroyIcon(icon);
        }
    });
    const double iconMode = Best(kRuns, [&] { tiles = lv::LoadPreview(library, false, 190).tiles.size(); });
    const double actualSize =
        Best(kRuns, [&] { actualTiles = lv::LoadPreview(library, true, 190).tiles.size(); });

    // Actual-size mode without the icon handles: reading and decoding alone.
    std::size_t decoded = 0;
    const double decodeOnly = Best(kRuns, [&] {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!lv::formats::ReadFileBytes(library, bytes, error))
            return;
        const lv::formats::ModuleReadResult module = lv::formats::ReadModuleResources(bytes);
        decoded = 0;
        for (const lv::formats::ModuleImage& image : lv::formats::ModuleImages(module.resources, false))
            decoded +=
                lv::formats::DecodeIconImage(image.image).error == lv::formats::ImageError::None ? 1 : 0;
    });

    std::printf("library of %u icons (each a 32 and a 16-pixel 24-bit image), best of %d runs\n", count,
                kRuns);
    std::printf("baseline, ExtractIconEx per icon:  %8.1f ms\n", baseline * 1000);
    std::printf("icon tiles (%zu):                 %8.1f ms  ratio %.2f\n", tiles, iconMode * 1000,
                iconMode / baseline);
    std::printf("actual-size tiles (%zu):          %8.1f ms  ratio %.2f\n", actualTiles, actualSize * 1000,
                actualSize / baseline);
    std::printf("  of which reading and decoding (%zu): %8.1f ms\n", decoded, decodeOnly * 1000);
    return tiles == count && actualTiles == 2 * count ? 0 : 1;
}
