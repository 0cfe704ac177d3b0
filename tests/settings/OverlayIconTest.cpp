// Icon 58 of lumivista.exe stands in for the shortcut arrow when the overlay is switched off:
// read with the system's own icon functions, it must draw nothing at every size and colour
// depth the shell may ask for. Any icon resource added to the program ahead of it would
// shift it; these tests guard the order.
#include "support/PixelSurface.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kOverlayIcon = 58;

std::wstring ProgramFile() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring file = path;
    return file.substr(0, file.find_last_of(L'\\') + 1) + L"lumivista.exe";
}

// The icon leaves every pixel of a light and of a dark background as it was.
void ExpectTransparent(HICON icon, int size) {
    ASSERT_NE(icon, nullptr);
    for (COLORREF background : {RGB(255, 0, 255), RGB(0, 0, 0), RGB(255, 255, 255)}) {
        SCOPED_TRACE(background);
        const DWORD expected =
            GetRValue(background) << 16 | GetGValue(background) << 8 | GetBValue(background);
        std::vector<DWORD> pixels = lvtest::DrawnOver(icon, size, background);
        int changed = 0;
        for (DWORD pixel : pixels)
            changed += (pixel & 0xFFFFFF) != expected;
        EXPECT_EQ(changed, 0) << "of " << pixels.size() << " pixels";
    }
}

TEST(OverlayIcon, ProgramHasAnIcon58) {
    UINT count = ExtractIconExW(ProgramFile().c_str(), -1, nullptr, nullptr, 0);
    EXPECT_GT(count, static_cast<UINT>(kOverlayIcon)) << "the program carries " << count << " icons";
}

TEST(OverlayIcon, Icon58IsTransparentAtEverySizeTheShellAsksFor) {
    const std::wstring file = ProgramFile();
    // The shell's own sizes, the size the icon refresh passes through (31), and sizes the
    // icon does not carry; in the display's colours and in two colours.
    for (int size : {16, 24, 31, 32, 48, 64}) {
        for (UINT flags : {UINT(LR_DEFAULTCOLOR), UINT(LR_MONOCHROME)}) {
            SCOPED_TRACE(std::to_string(size) + (flags ? " monochrome" : " colour"));
            HICON icon = nullptr;
            UINT id = 0;
            ASSERT_EQ(PrivateExtractIconsW(file.c_str(), kOverlayIcon, size, size, &icon, &id, 1, flags), 1u);
            ExpectTransparent(icon, size);
            DestroyIcon(icon);
        }
    }
    HICON large = nullptr;
    HICON small = nullptr;
    ASSERT_EQ(ExtractIconExW(file.c_str(), kOverlayIcon, &large, &small, 1), 2u);
    ExpectTransparent(large, GetSystemMetrics(SM_CXICON));
    ExpectTransparent(small, GetSystemMetrics(SM_CXSMICON));
    DestroyIcon(large);
    DestroyIcon(small);
}

// The groups in the order of the resource directory, which is the order the icon extraction
// counts them in.
BOOL CALLBACK CollectGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto* names = reinterpret_cast<std::vector<std::wstring>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

LPCWSTR ResourceName(const std::wstring& name) {
    return name[0] == L'#' ? MAKEINTRESOURCEW(_wtoi(name.c_str() + 1)) : name.c_str();
}

#pragma pack(push, 2)
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(OverlayIcon, EveryImageOfIcon58IsTransparentInEveryColourDepth) {
    HMODULE program = LoadLibraryExW(ProgramFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    std::vector<std::wstring> groups;
    EnumResourceNamesW(program, RT_GROUP_ICON, CollectGroup, reinterpret_cast<LONG_PTR>(&groups));
    ASSERT_GT(groups.size(), static_cast<std::size_t>(kOverlayIcon));
    HRSRC found = FindResourceW(program, ResourceName(groups[kOverlayIcon]), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(program, found)));
    const WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::set<std::pair<int, int>> offered; // size, bits per pixel
    for (WORD i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const GroupEntry*>(group + 6 + i * sizeof(GroupEntry));
        const int size = entry->width ? entry->width : 256;
        offered.insert({size, entry->bitCount});
        SCOPED_TRACE(std::to_string(size) + " pixels, " + std::to_string(entry->bitCount) + " bits");
        HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(entry->id), RT_ICON);
        ASSERT_NE(image, nullptr);
        auto* bits = static_cast<BYTE*>(LockResource(LoadResource(program, image)));
        HICON icon = CreateIconFromResourceEx(bits, SizeofResource(program, image), TRUE, 0x00030000, size,
                                              size, LR_DEFAULTCOLOR);
        ExpectTransparent(icon, size);
        DestroyIcon(icon);
    }
    // The sizes the shell shows, each in the depths "Shell Icon BPP" can ask for.
    for (int size : {16, 32, 48})
        for (int bits : {1, 4, 8, 24, 32})
            EXPECT_EQ(offered.count({size, bits}), 1u) << size << " pixels, " << bits << " bits";
    FreeLibrary(program);
}

TEST(OverlayIcon, Icon0IsTheProgramsOwnPicture) {
    const std::wstring file = ProgramFile();
    HMODULE program = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    auto own = static_cast<HICON>(LoadImageW(program, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(own, nullptr);
    HICON first = nullptr;
    UINT id = 0;
    ASSERT_EQ(PrivateExtractIconsW(file.c_str(), 0, 32, 32, &first, &id, 1, 0), 1u);
    for (COLORREF background : {RGB(255, 0, 255), RGB(0, 0, 0)})
        EXPECT_EQ(lvtest::DrawnOver(first, 32, background), lvtest::DrawnOver(own, 32, background));
    DestroyIcon(first);
    DestroyIcon(own);
    FreeLibrary(program);
}

} // namespace
