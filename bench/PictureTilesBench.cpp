// The picture dialog's preview panel on a generated library of 2,000 icons, each a 16,
// 32 and 48-pixel 32-bit image and a 256-pixel PNG image, against the system in the same
// run.
//
// Baseline: the shell's ExtractIconEx asked for every icon in turn (one icon made and
// destroyed each). Then, in both modes (icon tiles and actual size) and at two panel
// sizes (the dialog's first use and a large one), each in a process of its own (this
// program, started again with "--case"), so that its memory is its own:
// - first screen: the file read and the panel painted with the tiles in view;
// - a scroll through every tile, a page at a time, the panel's pending messages handled
//   after each page (its timer decodes near the view): the peak of the pictures kept
//   (the cache's own count), the peak growth of the process's private memory over what it
//   had before the file was read (until half the pages, and in all: flat in the number
//   of icons when the two agree), and the GDI objects held between paints, counted as the
//   objects the process can still create (GetGuiResources answers 0 under Wine 8);
// - what a paint needs: the fewest GDI objects left to the process with which the first
//   screen's paint still shows every picture in view.
// Then the files that must not stall the dialog. Prints the figures and ratios.
#include "BenchSupport.h"
#include "FormatBuilders.h"
#include "controls/picture/PreviewContent.h"
#include "controls/picture/TilePreview.h"
#include "support/GuiObjects.h"

#include <windows.h>

#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kIcons = 2000;
constexpr int kRuns = 3;

double PrivateMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    const SIZE_T bytes = counters.PagefileUsage ? counters.PagefileUsage : counters.WorkingSetSize;
    return static_cast<double>(bytes) / (1 << 20);
}

std::wstring WriteLibrary() {
    std::vector<std::vector<lvtest::TestImage>> groups;
    groups.reserve(kIcons);
    for (int i = 0; i < kIcons; ++i) {
        const auto colour = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
        groups.push_back({lvtest::MakeIconImage(16, 16, 32, i), lvtest::MakeIconImage(32, 32, 32, i + 1),
                          lvtest::MakeIconImage(48, 48, 32, i + 2),
                          lvtest::MakeSolidPngIconImage(256, 256, colour)});
    }
    return lvbench::WriteTempFile(L"lv-bench-2000-icons.dll", lvtest::MakeIconProgram(groups));
}

void HandlePendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A visible top-level window holding the panel.
class Panel {
public:
    Panel(int width, int height) {
        host_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"tiles", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                height, nullptr, nullptr, nullptr, nullptr);
        panel_ = lv::TTilePreview::Create(host_, 1, RECT{0, 0, width, height});
        preview_ = lv::ControlWindow::From<lv::TTilePreview>(panel_);
        width_ = width;
        HandlePendingMessages();
    }
    ~Panel() { DestroyWindow(host_); }
    bool Ok() const { return preview_ != nullptr; }

    void Show(const std::wstring& path, bool actualSize) {
        preview_->SetContent(lv::LoadPreview(path, actualSize, width_));
        UpdateWindow(panel_);
    }
    lv::TTilePreview& Preview() { return *preview_; }
    HWND Handle() const { return panel_; }
    int Position() const { return GetScrollPos(panel_, SB_VERT); }
    int TilesInView() const {
        RECT client{};
        GetClientRect(panel_, &client);
        int count = 0;
        for (const lv::PreviewTile& tile : preview_->Content().tiles) {
            const int top = tile.box.top - Position();
            count += top <= client.bottom && top + tile.box.height >= 0 ? 1 : 0;
        }
        return count;
    }
    // The panel as it paints itself now, into a bitmap of the process's own.
    std::vector<std::uint32_t> Painted() const {
        RECT client{};
        GetClientRect(panel_, &client);
        BITMAPINFO info = {};
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(panel_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        std::vector<std::uint32_t> out(pixels,
                                       pixels + static_cast<std::size_t>(client.right) * client.bottom);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return out;
    }

private:
    HWND host_ = nullptr;
    HWND panel_ = nullptr;
    lv::TTilePreview* preview_ = nullptr;
    int width_ = 0;
};

// The fewest GDI objects left to the process with which a paint of the panel as it
// stands gives the same picture as with plenty left.
int ObjectsAPaintNeeds(const Panel& panel) {
    const std::vector<std::uint32_t> wanted = panel.Painted();
    for (int left = 0; left <= 16; ++left) {
        // The bitmap the paint goes into is made before the process runs short.
        RECT client{};
        GetClientRect(panel.Handle(), &client);
        BITMAPINFO info = {};
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        std::vector<HRGN> held;
        for (HRGN region; (region = CreateRectRgn(0, 0, 1, 1)) != nullptr;)
            held.push_back(region);
        for (int i = 0; i < left && !held.empty(); ++i) {
            DeleteObject(held.back());
            held.pop_back();
        }
        SendMessageW(panel.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        const bool same = std::equal(wanted.begin(), wanted.end(), pixels);
        for (HRGN region : held)
            DeleteObject(region);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        if (same)
            return left;
    }
    return -1;
}

struct ScrollFigures {
    int pages = 0;
    double seconds = 0;
    int mostInView = 0;
    int mostGdiHeld = 0;
    double peakPrivateGrowth = 0;
    double halfwayPrivateGrowth = 0; // the peak until half the pages: flat when it is the same
    std::size_t peakKept = 0;
    std::size_t decoded = 0;
    int paintNeeds = 0;
};

ScrollFigures ScrollThrough(Panel& panel, double privateBefore) {
    ScrollFigures figures;
    figures.paintNeeds = ObjectsAPaintNeeds(panel);
    const int gdiLeft = static_cast<int>(lvtest::GdiObjectsLeft());
    std::vector<double> growth;
    lvbench::Stopwatch clock;
    for (int last = -1; panel.Position() != last; ++figures.pages) {
        last = panel.Position();
        UpdateWindow(panel.Handle());
        HandlePendingMessages();
        figures.mostInView = std::max(figures.mostInView, panel.TilesInView());
        growth.push_back(PrivateMegabytes() - privateBefore);
        figures.peakPrivateGrowth = std::max(figures.peakPrivateGrowth, growth.back());
        if (figures.pages % 16 == 0) // a count takes some 12 ms
            figures.mostGdiHeld =
                std::max(figures.mostGdiHeld, gdiLeft - static_cast<int>(lvtest::GdiObjectsLeft()));
        SendMessageW(panel.Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    figures.seconds = clock.Elapsed();
    figures.halfwayPrivateGrowth =
        growth.empty() ? 0 : *std::max_element(growth.begin(), growth.begin() + growth.size() / 2 + 1);
    figures.peakKept = panel.Preview().Pictures().PeakBytes();
    figures.decoded = panel.Preview().Pictures().Decoded();
    return figures;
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

struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSizes[] = {{"first use, 190 x 193", 190, 193}, {"large, 1000 x 700", 1000, 700}};
constexpr int kCases = 4; // each size in both modes

// One size in one mode: prints its line; true when its goals are met.
bool RunCase(int number, const std::wstring& library, double baseline) {
    const Size& size = kSizes[number / 2];
    const bool actualSize = number % 2 == 1;
    Panel panel(size.width, size.height);
    if (!panel.Ok())
        return false;
    // Counting GDI objects makes some 65,000 regions, whose memory the process keeps
    // afterwards: counted once first, it is not taken for the panel's.
    lvtest::GdiObjectsLeft();
    const double privateBefore = PrivateMegabytes();
    const double first = lvbench::Best(kRuns, [&] { panel.Show(library, actualSize); });
    const ScrollFigures scroll = ScrollThrough(panel, privateBefore);
    const std::size_t tiles = panel.Preview().Content().tiles.size();
    std::printf("%-22s %-12s %7zu %9.2f %6.3f | %6d %8.2f %8d %8d %9d %8.2f %8.1f %8.1f %7zu\n", size.name,
                actualSize ? "actual size" : "icon tiles", tiles, first * 1000, first / baseline,
                scroll.pages, scroll.seconds, scroll.mostInView, scroll.mostGdiHeld, scroll.paintNeeds,
                scroll.peakKept / 1048576.0, scroll.halfwayPrivateGrowth, scroll.peakPrivateGrowth,
                scroll.decoded);
    return first / baseline <= 0.05 && scroll.peakKept <= lv::kTilePictureBudget &&
           scroll.mostGdiHeld + scroll.paintNeeds <= 2 + scroll.mostInView && scroll.decoded >= tiles;
}

// Runs case `number` in a new process of this program; true when its goals are met.
bool RunCaseApart(int number, const std::wstring& library, double baseline) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --case " + std::to_wstring(number) + L" \"" +
                           library + L"\" " + std::to_wstring(baseline);
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::fflush(stdout);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 5 && std::wstring(argv[1]) == L"--case")
        return RunCase(_wtoi(argv[2]), argv[3], _wtof(argv[4])) ? 0 : 1;

    const std::wstring library = WriteLibrary();
    const UINT count = ExtractIconExW(library.c_str(), -1, nullptr, nullptr, 0);
    if (count != kIcons) {
        std::printf("expected %d icons in the generated library, the system finds %u\n", kIcons, count);
        return 1;
    }
    int made = 0;
    const double baseline = lvbench::Best(kRuns, [&] {
        made = 0;
        for (UINT i = 0; i < count; ++i) {
            HICON icon = nullptr;
            if (ExtractIconExW(library.c_str(), static_cast<int>(i), &icon, nullptr, 1) == 1 && icon) {
                DestroyIcon(icon);
                ++made;
            }
        }
    });
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExW(library.c_str(), GetFileExInfoStandard, &attributes);
    std::printf("library of %u icons (16, 32, 48 pixels at 32 bits, 256 as PNG), %.1f MB; best of %d runs\n",
                count, attributes.nFileSizeLow / 1048576.0, kRuns);
    std::printf("baseline, ExtractIconEx of every icon (%d made): %8.1f ms\n", made, baseline * 1000);
    std::printf("picture cache budget: %.0f MB\n\n", lv::kTilePictureBudget / 1048576.0);
    std::printf("%-22s %-12s %7s %9s %6s | %6s %8s %8s %8s %9s %8s %8s %8s %7s\n", "panel", "mode", "tiles",
                "first ms", "ratio", "pages", "scroll s", "in view", "GDI held", "paint GDI", "kept MB",
                "+MB half", "+MB all", "decoded");
    bool withinGoals = true;
    for (int number = 0; number < kCases; ++number)
        withinGoals = RunCaseApart(number, library, baseline) && withinGoals;
    std::printf(
        "goals: first screen <= 0.05 x baseline; kept <= budget; GDI held + paint's <= 2 + tiles in view;"
        " every tile decoded: %s\n",
        withinGoals ? "met" : "NOT MET");
    DeleteFileW(library.c_str());

    // Files that claim more than they hold: the time until the first screen shows, and
    // what the panel then keeps.
    lvtest::ByteVector hugePng = lvtest::MakePngImage(1, 1, 0xFF0000FF);
    hugePng[16] = 0, hugePng[17] = 0, hugePng[18] = 0x4E, hugePng[19] = 0x20;
    hugePng[20] = 0, hugePng[21] = 0, hugePng[22] = 0x4E, hugePng[23] = 0x20;
    std::vector<std::vector<lvtest::TestImage>> groups(
        4000, {lvtest::MakeIconImage(32, 32, 4, 1), lvtest::MakeIconImage(16, 16, 4, 2)});
    lvtest::ByteVector video = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    video.resize(48u << 20, 0x5A);
    struct Case {
        const char* name;
        std::wstring path;
        bool actualSize;
    } cases[] = {
        {"5,000 entries, one 1024 x 1024 image",
         lvbench::WriteTempFile(L"lv-bench-shared.ico",
                                SharedImageIconFile(lvtest::MakeIconImage(1024, 1024, 32, 3).bytes, 5000)),
         false},
        {"PNG image declaring 20000 x 20000",
         lvbench::WriteTempFile(L"lv-bench-hugepng.ico", SharedImageIconFile(hugePng, 1)), false},
        {"4,000-icon library, icon tiles",
         lvbench::WriteTempFile(L"lv-bench-4000.icl", lvtest::MakeIconLibrary(groups, {"MANY"})), false},
        {"4,000-icon library, actual size",
         lvbench::WriteTempFile(L"lv-bench-4000b.icl", lvtest::MakeIconLibrary(groups, {"MANY"})), true},
        {"48 MB video under All files", lvbench::WriteTempFile(L"lv-bench-film.avi", video), false},
    };
    std::printf("\nfile (first use panel)               first ms   tiles  decoded  kept MB  GDI held\n");
    for (const Case& c : cases) {
        Panel panel(190, 193);
        // What a window makes at its first paint (Wine's scroll bar parts) is not the panel's.
        panel.Show(c.path, c.actualSize);
        const int gdiLeft = static_cast<int>(lvtest::GdiObjectsLeft());
        const double took = lvbench::Best(kRuns, [&] { panel.Show(c.path, c.actualSize); });
        std::printf("%-36s %8.1f %7zu %8zu %8.2f %9d\n", c.name, took * 1000,
                    panel.Preview().Content().tiles.size(), panel.Preview().Pictures().Decoded(),
                    panel.Preview().Pictures().KeptBytes() / 1048576.0,
                    gdiLeft - static_cast<int>(lvtest::GdiObjectsLeft()));
        DeleteFileW(c.path.c_str());
    }
    return withinGoals ? 0 : 1;
}
