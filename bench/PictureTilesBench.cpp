// The picture dialog's preview, timed against the system in the same run.
//
// Tiles of a 1,000-icon library, in icon mode and in actual-size mode, against a
// baseline that only extracts each icon once with the shell's ExtractIconEx. Then the
// files that must not stall the dialog: for each, the time the preview takes to load
// (the window waits that long), the memory its pictures keep and the GDI objects it
// holds (the preview's own counts: Wine 8 reports no GDI objects per process), and the
// growth of the process's memory. Prints the figures and ratios.
#include "BenchSupport.h"
#include "FormatBuilders.h"
#include "controls/picture/PreviewContent.h"
#include "formats/ResourceTypes.h"

#include <windows.h>

#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

std::wstring BesideTheProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + name;
}

// An icon file of `count` directory entries that all point at the one image given.
lvtest::ByteVector SharedImageIconFile(const lvtest::ByteVector& image, int count) {
    lvtest::ByteVector file = {
        0, 0, 1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    const std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(count);
    auto put32 = [&file](std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    for (int i = 0; i < count; ++i) {
        for (int b : {0, 0, 0, 0, 1, 0, 32, 0})
            file.push_back(static_cast<std::uint8_t>(b));
        put32(static_cast<std::uint32_t>(image.size()));
        put32(offset);
    }
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::size_t KeptBytes(const lv::PreviewContent& content) {
    std::set<const lv::formats::Image*> seen;
    std::size_t bytes = 0;
    for (const lv::PreviewTile& tile : content.tiles)
        if (tile.picture && seen.insert(tile.picture.get()).second)
            bytes += tile.picture->pixels.size() * 4;
    return bytes;
}

double CommittedMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    const SIZE_T bytes = counters.PagefileUsage ? counters.PagefileUsage : counters.WorkingSetSize;
    return static_cast<double>(bytes) / (1 << 20);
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

    const double baseline = lvbench::Best(kRuns, [&] {
        for (UINT i = 0; i < count; ++i) {
            HICON icon = nullptr;
            if (ExtractIconExW(library.c_str(), static_cast<int>(i), &icon, nullptr, 1) == 1 && icon)
                DestroyIcon(icon);
        }
    });
    const double iconMode =
        lvbench::Best(kRuns, [&] { tiles = lv::LoadPreview(library, false, 190).tiles.size(); });
    const double actualSize =
        lvbench::Best(kRuns, [&] { actualTiles = lv::LoadPreview(library, true, 190).tiles.size(); });

    std::printf("library of %u icons (each a 32 and a 16-pixel 24-bit image), best of %d runs\n", count,
                kRuns);
    std::printf("baseline, ExtractIconEx per icon:  %8.1f ms\n", baseline * 1000);
    std::printf("icon tiles (%zu):                 %8.1f ms  ratio %.3f (goal <= 0.5)\n", tiles,
                iconMode * 1000, iconMode / baseline);
    std::printf("actual-size tiles (%zu):          %8.1f ms  ratio %.3f (goal <= 0.75)\n", actualTiles,
                actualSize * 1000, actualSize / baseline);

    // Files that claim more than they hold.
    using lvtest::MakeIconImage;
    lvtest::ByteVector hugePng = lvtest::MakePngImage(1, 1, 0xFF0000FF);
    hugePng[16] = 0, hugePng[17] = 0, hugePng[18] = 0x4E, hugePng[19] = 0x20;
    hugePng[20] = 0, hugePng[21] = 0, hugePng[22] = 0x4E, hugePng[23] = 0x20;
    std::vector<std::vector<lvtest::TestImage>> groups(
        4000, {MakeIconImage(32, 32, 4, 1), MakeIconImage(16, 16, 4, 2)});
    lvtest::ByteVector video = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    video.resize(48u << 20, 0x5A);
    struct Case {
        const char* name;
        std::wstring path;
        bool actualSize;
    } cases[] = {
        {"5,000 entries, one 1024 x 1024 image",
         lvbench::WriteTempFile(L"lv-bench-shared.ico",
                                SharedImageIconFile(MakeIconImage(1024, 1024, 32, 3).bytes, 5000)),
         false},
        {"PNG image declaring 20000 x 20000",
         lvbench::WriteTempFile(L"lv-bench-hugepng.ico", SharedImageIconFile(hugePng, 1)), false},
        {"4,000-icon library, icon tiles",
         lvbench::WriteTempFile(L"lv-bench-4000.icl", lvtest::MakeIconLibrary(groups, {"MANY"})), false},
        {"4,000-icon library, actual size",
         lvbench::WriteTempFile(L"lv-bench-4000b.icl", lvtest::MakeIconLibrary(groups, {"MANY"})), true},
        {"48 MB video under All files", lvbench::WriteTempFile(L"lv-bench-film.avi", video), false},
    };
    std::printf("\nfile                                  load ms   tiles   kept MB  GDI  process +MB\n");
    for (const Case& c : cases) {
        const double before = CommittedMegabytes();
        lv::PreviewContent content;
        const double took =
            lvbench::Best(kRuns, [&] { content = lv::LoadPreview(c.path, c.actualSize, 190); });
        const double after = CommittedMegabytes();
        std::printf("%-36s %8.1f %7zu %9.2f %4d %11.1f\n", c.name, took * 1000, content.tiles.size(),
                    static_cast<double>(KeptBytes(content)) / (1 << 20), content.GdiObjects(),
                    after - before);
        DeleteFileW(c.path.c_str());
    }
    return tiles == count && actualTiles == 2 * count ? 0 : 1;
}
