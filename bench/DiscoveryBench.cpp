// Start-up discovery at the scale of a real machine.
//
// Seeds a sandbox (HKEY_CLASSES_ROOT redirected into a scratch key of HKEY_CURRENT_USER)
// with file types and registered classes carrying DefaultIcon values, then starts this
// program again as child processes:
//   discover  - redirects its HKEY_CLASSES_ROOT to the sandbox and runs DiscoverCurrentIcons;
//   baseline  - the least any discovery can do: walks HKEY_CLASSES_ROOT and "clsid" and
//               reads each "defaulticon" value, nothing else;
//   handles   - discovery, then draws every row of every page once, and reports the icon,
//               GDI and user handles held.
// The time of a run is from the parent's CreateProcess to the child's end of discovery (or
// of its walk). Prints the ratio discover / baseline and the handle counts per scale.
//
// Usage: discovery_bench.exe [types classes]...   (default: 500 200  5000 2000  20000 2000)
#include "BareRegistryWalk.h"
#include "base/WindowsVersion.h"
#include "catalogue/Discovery.h"
#include "catalogue/IconRowDrawing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kSandboxRoot = L"Software\\LumivistaBench";

std::wstring SandboxPath() {
    return std::wstring(kSandboxRoot) + L"\\" + std::to_wstring(GetCurrentProcessId());
}

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double Seconds(LONGLONG ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(ticks) / static_cast<double>(f.QuadPart);
}

// Many distinct locations, so that drawing every row would load thousands of different
// pictures without a bound: 40 icon indexes times 256 spellings of the file name (the
// cache keys locations by their exact text).
std::wstring SeedLocation(int i) {
    std::wstring file = L"shell32.dll";
    const int letters[] = {0, 1, 2, 3, 4, 8, 9, 10}; // s h e l l . d l l
    for (int bit = 0; bit < 8; ++bit)
        if ((i / 40) & (1 << bit))
            file[letters[bit]] = static_cast<wchar_t>(towupper(file[letters[bit]]));
    return L"%SystemRoot%\\system32\\" + file + L"," + std::to_wstring(i % 40);
}

void SetString(HKEY parent, const std::wstring& sub, const std::wstring& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(parent, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// types file types (".extN" naming "typeNfile", which has a description and a DefaultIcon)
// and classes registered classes with a DefaultIcon.
void Seed(const std::wstring& sandbox, int types, int classes) {
    HKEY root = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (sandbox + L"\\HKCR").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &root, nullptr);
    for (int i = 0; i < types; ++i) {
        std::wstring progId = L"type" + std::to_wstring(i) + L"file";
        SetString(root, L".ext" + std::to_wstring(i), progId);
        SetString(root, progId, L"Type " + std::to_wstring(i) + L" File");
        SetString(root, progId + L"\\DefaultIcon", SeedLocation(i));
    }
    for (int i = 0; i < classes; ++i) {
        wchar_t guid[64];
        swprintf(guid, 64, L"{%08X-0000-4000-8000-%012X}", 0x10000000 + i, i);
        std::wstring key = std::wstring(L"CLSID\\") + guid;
        SetString(root, key, L"Class " + std::to_wstring(i));
        SetString(root, key + L"\\DefaultIcon", SeedLocation(types + i));
    }
    RegCloseKey(root);
}

bool RedirectClassesRoot(const std::wstring& sandbox) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (sandbox + L"\\HKCR").c_str(), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return false;
    bool ok = RegOverridePredefKey(HKEY_CLASSES_ROOT, key) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

void WriteResult(const std::wstring& path, const std::string& text) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD wrote = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
    CloseHandle(file);
}

std::string ReadResult(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char buffer[512] = {};
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer - 1, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

lv::IconCatalogueSetup CatalogueSetup(const std::wstring& home) {
    lv::IconCatalogueSetup setup;
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    setup.paths = {windows, L"C:\\Program Files",
                   lv::DecideVersionFlags(lv::QueryWindowsVersion()).IsNTFamily()};
    setup.homeDir = home;
    return setup;
}

lv::DiscoveryOptions BenchOptions() {
    lv::DiscoveryOptions options;
    options.version = lv::DecideVersionFlags(lv::QueryWindowsVersion());
    options.desktopItemCount = [] { return 0; };
    return options;
}

// Every row of every page drawn once into a memory surface, as the lists would when
// scrolled from top to bottom.
void DrawEveryRow(lv::IconCatalogue& catalogue) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 277, lv::kIconRowHeight);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    RECT rect{0, 0, 277, lv::kIconRowHeight};
    for (int page = lv::kFirstIconPage; page <= lv::kLastIconPage; ++page)
        for (int row = 0; row < catalogue.Count(page); ++row)
            lv::DrawIconRow(dc, rect, catalogue, page, row);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

int HeldIcons(lv::IconCatalogue& catalogue) {
    int held = static_cast<int>(catalogue.PictureCache().HeldPictures());
    for (int page = lv::kFirstIconPage; page <= lv::kLastIconPage; ++page)
        for (const auto& entry : catalogue.Entries(static_cast<lv::IconPage>(page)))
            held += entry->Icon ? 1 : 0;
    // The previews as the theme page holds them once shown.
    const lv::ThemePreviewPictures& p = catalogue.Previews();
    held += !!p.myComputer + !!p.networkNeighborhood + !!p.recycleBin + !!p.myDocuments;
    return held;
}

int Child(const std::wstring& mode, const std::wstring& sandbox, const std::wstring& home,
          const std::wstring& result) {
    if (!RedirectClassesRoot(sandbox))
        return 2;
    char text[256];
    if (mode == L"baseline") {
        int found = lvbench::BareRegistryWalk();
        LONGLONG end = Now();
        snprintf(text, sizeof text, "%lld %d", end, found);
        WriteResult(result, text);
        return 0;
    }
    lv::IconCatalogue catalogue(CatalogueSetup(home));
    lv::DiscoverCurrentIcons(catalogue, BenchOptions());
    LONGLONG end = Now();
    if (mode == L"discover") {
        snprintf(text, sizeof text, "%lld %d", end, catalogue.Count(lv::SystemIconsPage));
        WriteResult(result, text);
        return 0;
    }
    HANDLE self = GetCurrentProcess();
    DWORD gdiAfterDiscovery = GetGuiResources(self, GR_GDIOBJECTS);
    DWORD userAfterDiscovery = GetGuiResources(self, GR_USEROBJECTS);
    int heldAfterDiscovery = HeldIcons(catalogue);
    DrawEveryRow(catalogue);
    snprintf(text, sizeof text, "%d %d %lu %lu %d %lu %lu", catalogue.Count(lv::SystemIconsPage),
             heldAfterDiscovery, gdiAfterDiscovery, userAfterDiscovery, HeldIcons(catalogue),
             GetGuiResources(self, GR_GDIOBJECTS), GetGuiResources(self, GR_USEROBJECTS));
    WriteResult(result, text);
    return 0;
}

// Runs one child and returns its result line; start is when the child was started.
std::string RunChild(const std::wstring& mode, const std::wstring& sandbox, const std::wstring& home,
                     LONGLONG& start) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring result = home + L"\\result.txt";
    DeleteFileW(result.c_str());
    std::wstring command = L"\"" + std::wstring(self) + L"\" --child " + mode + L" \"" + sandbox + L"\" \"" +
                           home + L"\" \"" + result + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    start = Now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ReadResult(result);
}

double TimedRun(const std::wstring& mode, const std::wstring& sandbox, const std::wstring& home, int* count) {
    LONGLONG start = 0;
    std::string line = RunChild(mode, sandbox, home, start);
    long long end = 0;
    if (sscanf(line.c_str(), "%lld %d", &end, count) != 2)
        return -1;
    return Seconds(end - start);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Bench(int types, int classes) {
    const std::wstring sandbox = SandboxPath() + L"-" + std::to_wstring(types);
    RegDeleteTreeW(HKEY_CURRENT_USER, sandbox.c_str());
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring home =
        std::wstring(temp) + L"lumivista-bench-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(home.c_str(), nullptr);
    const std::wstring defaults = home + L"\\Defaults.txt";
    DeleteFileW(defaults.c_str());

    LONGLONG seedStart = Now();
    Seed(sandbox, types, classes);
    std::printf("%d types, %d classes: seeded in %.2f s\n", types, classes, Seconds(Now() - seedStart));

    // One untimed walk first, so that no timed run pays for the registry the seeding left
    // to be saved. The first discovery records "Defaults.txt"; later ones read it back.
    int found = 0;
    TimedRun(L"baseline", sandbox, home, &found);
    double recording = TimedRun(L"discover", sandbox, home, &found);
    std::vector<double> baseline, discover;
    int baselineFound = 0;
    for (int i = 0; i < 3; ++i) {
        baseline.push_back(TimedRun(L"baseline", sandbox, home, &baselineFound));
        discover.push_back(TimedRun(L"discover", sandbox, home, &found));
    }
    double b = Median(baseline), d = Median(discover);
    std::printf("  baseline walk   %.3f s (%d icons)\n", b, baselineFound);
    std::printf("  discovery       %.3f s (%d system icons; first run, recording defaults: %.3f s)\n", d,
                found, recording);
    std::printf("  ratio discovery / baseline: %.2f (first run %.2f)\n", d / b, recording / b);

    LONGLONG start = 0;
    std::string line = RunChild(L"handles", sandbox, home, start);
    int entries = 0, held1 = 0, held2 = 0;
    unsigned long gdi1 = 0, user1 = 0, gdi2 = 0, user2 = 0;
    if (sscanf(line.c_str(), "%d %d %lu %lu %d %lu %lu", &entries, &held1, &gdi1, &user1, &held2, &gdi2,
               &user2) == 7) {
        std::printf("  handles after discovery: %d icons held, GDI %lu, user %lu\n", held1, gdi1, user1);
        std::printf("  handles after drawing all %d rows of page 8: %d icons held, GDI %lu, user %lu\n",
                    entries, held2, gdi2, user2);
    }
    std::fflush(stdout);
    DeleteFileW(defaults.c_str());
    DeleteFileW((home + L"\\TempIcon.txt").c_str());
    DeleteFileW((home + L"\\result.txt").c_str());
    RemoveDirectoryW(home.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, sandbox.c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 6 && std::wstring(argv[1]) == L"--child")
        return Child(argv[2], argv[3], argv[4], argv[5]);
    std::vector<std::pair<int, int>> scales;
    for (int i = 1; i + 1 < argc; i += 2)
        scales.emplace_back(_wtoi(argv[i]), _wtoi(argv[i + 1]));
    if (scales.empty())
        scales = {{500, 200}, {5000, 2000}, {20000, 2000}};
    for (auto [types, classes] : scales)
        Bench(types, classes);
    RegDeleteKeyW(HKEY_CURRENT_USER, kSandboxRoot);
    return 0;
}
