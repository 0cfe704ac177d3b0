#include "catalogue/IconPicture.h"

#include "TestIcons.h"
#include "formats/FormatBuilders.h"
#include "formats/ResourceTypes.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

namespace {

using lv::LargestIconSide;
using lv::LoadIconPicture;
using lv::LoadIconPictureAtSize;

// The side of an icon's picture; 0 for none.
int SideOf(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

std::string Text(const lvtest::ByteVector& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The colour of the picture's centre pixel, drawn on white.
COLORREF CentreColour(HICON icon) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with that would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    COLORREF colour = GetPixel(dc, 16, 16);
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
}

TEST(LoadIconPicture, BuiltInPictures) {
    EXPECT_TRUE(LoadIconPicture(lv::DesktopIconsPage, L"", 0));
    EXPECT_TRUE(LoadIconPicture(lv::SystemIconsPage, L"", 57)) << "any index: the program's own picture";
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(LoadIconPicture(lv::CursorsPage, L"", k));
    }
    // Cursor pictures run from 1 to 15, and these are the indexes just outside both ends.
    EXPECT_FALSE(LoadIconPicture(lv::CursorsPage, L"", 0));
    EXPECT_FALSE(LoadIconPicture(lv::CursorsPage, L"", 16));
}

TEST(LoadIconPicture, FromFiles) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"red.ico", lvtest::MakeIconFileBytes(RGB(255, 0, 0)));
    folder.WriteFile(L"blue.cur", lvtest::MakeIconFileBytes(RGB(0, 0, 255), true));
    folder.WriteFile(L"notes.txt", "not an icon");
    folder.WriteFile(L"My Icons\\green.ico", lvtest::MakeIconFileBytes(RGB(0, 255, 0)));

    lv::UniqueIcon red = LoadIconPicture(lv::DesktopIconsPage, folder / L"red.ico", 0);
    // Stops here on an empty result, since drawing a null icon would leave the centre white and
    // only report a wrong colour.
    ASSERT_TRUE(red);
    EXPECT_EQ(CentreColour(red.get()), RGB(255, 0, 0));
    lv::UniqueIcon blue = LoadIconPicture(lv::CursorsPage, folder / L"blue.cur", 0);
    ASSERT_TRUE(blue);
    EXPECT_EQ(CentreColour(blue.get()), RGB(0, 0, 255));
    EXPECT_TRUE(LoadIconPicture(lv::FoldersPage, folder / L"My Icons\\green.ico", 0)) << "blank in the path";

    struct Case {
        const char* name;
        std::wstring path;
        int index;
    };
    // Each path is non-empty, so a failed load must give an empty result and not fall back to the
    // page's built-in picture.
    const Case empty[] = {
        {"index beyond the file's icons", folder / L"red.ico", 1},
        {"missing file", folder / L"missing.ico", 0},
        {"not an icon file", folder / L"notes.txt", 0},
        {"second picture of a cursor", folder / L"blue.cur", 1},
    };
    for (const Case& c : empty) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(LoadIconPicture(lv::DesktopIconsPage, c.path, c.index));
    }
}

TEST(LoadIconPicture, FromProgramByPositionAndResourceId) {
    // The test program carries the built-in pictures as icon resources: the last one is
    // found by its position, the one after it is not.
    const std::wstring program = lvtest::OwnProgramPath();
    const int count = static_cast<int>(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0));
    ASSERT_GT(count, 1);
    EXPECT_TRUE(LoadIconPicture(lv::DrivesPage, program, 0));
    EXPECT_TRUE(LoadIconPicture(lv::DrivesPage, program, count - 1));
    EXPECT_FALSE(LoadIconPicture(lv::DrivesPage, program, count));
    // ",-1" names the icon with identifier 1, which the program's named icons do not have:
    // no picture (and never the number of icons posing as one).
    EXPECT_FALSE(LoadIconPicture(lv::DrivesPage, program, -1));
    // Windows' own library names icons by resource identifier (a negative index).
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring shell32 = std::wstring(system) + L"\\shell32.dll";
    EXPECT_TRUE(LoadIconPicture(lv::FoldersPage, shell32, 3));
    EXPECT_FALSE(LoadIconPicture(lv::FoldersPage, shell32, -31999));
    if (lv::UniqueIcon first = LoadIconPicture(lv::FoldersPage, shell32, -1)) {
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(first.get(), &info)) << "a picture given for -1 is a real icon";
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// Sizes and colours of the test files: one image per size, the largest 256 (written as 0
// in the directory), and a file of one 32-pixel image.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kYellow = RGB(255, 255, 0);

TEST(LoadIconPictureAtSize, TakesTheImageNearestTheSizeAndBringsItThere) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"sizes.ico",
                     lvtest::MakeIconFileBytes({{16, kRed}, {32, kGreen}, {48, kBlue}, {256, kYellow}}));
    folder.WriteFile(L"green.ico", lvtest::MakeIconFileBytes(kGreen));
    folder.WriteFile(L"blue.cur", lvtest::MakeIconFileBytes(kBlue, true));
    struct Case {
        const char* name;
        int page;
        std::wstring path;
        int index;
        int side;
        COLORREF colour; // CLR_NONE: any
    };
    const Case cases[] = {
        {"16 of four sizes", lv::DesktopIconsPage, folder / L"sizes.ico", 0, 16, kRed},
        {"32 of four sizes", lv::DesktopIconsPage, folder / L"sizes.ico", 0, 32, kGreen},
        {"48 of four sizes", lv::DesktopIconsPage, folder / L"sizes.ico", 0, 48, kBlue},
        {"256 of four sizes", lv::DesktopIconsPage, folder / L"sizes.ico", 0, 256, kYellow},
        {"a 32 brought to 48", lv::DesktopIconsPage, folder / L"green.ico", 0, 48, kGreen},
        {"a 32 brought to 16", lv::DesktopIconsPage, folder / L"green.ico", 0, 16, kGreen},
        {"a cursor file", lv::CursorsPage, folder / L"blue.cur", 0, 48, kBlue},
        {"built-in picture", lv::DesktopIconsPage, L"", 0, 16, CLR_NONE},
        {"built-in cursor picture", lv::CursorsPage, L"", 3, 48, CLR_NONE},
        {"a program's icon", lv::DrivesPage, lvtest::OwnProgramPath(), 0, 48, CLR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lv::UniqueIcon icon = LoadIconPictureAtSize(c.page, c.path, c.index, c.side);
        ASSERT_TRUE(icon);
        EXPECT_EQ(SideOf(icon.get()), c.side);
        if (c.colour != CLR_NONE && c.side >= 32) {
            EXPECT_EQ(CentreColour(icon.get()), c.colour);
        }
    }
    // Where LoadIconPicture gives nothing, neither does this.
    EXPECT_FALSE(LoadIconPictureAtSize(lv::DesktopIconsPage, folder / L"sizes.ico", 1, 32));
    EXPECT_FALSE(LoadIconPictureAtSize(lv::DesktopIconsPage, folder / L"missing.ico", 0, 32));
    EXPECT_FALSE(LoadIconPictureAtSize(lv::CursorsPage, L"", 16, 32));
}

TEST(LargestIconSide, WhatTheFilesOwnDirectoriesSay) {
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"sizes.ico", lvtest::MakeIconFileBytes({{16, kRed}, {256, kYellow}, {48, kBlue}}));
    folder.WriteFile(L"green.ico", lvtest::MakeIconFileBytes(kGreen));
    folder.WriteFile(L"blue.cur", lvtest::MakeIconFileBytes(kBlue, true));
    folder.WriteFile(L"notes.txt", "not an icon");
    using lvtest::MakeIconImage;
    const lvtest::ByteVector frame16 = lvtest::MakeIconFile(1, {MakeIconImage(16, 16, 32)});
    const lvtest::ByteVector frame48 = lvtest::MakeIconFile(1, {MakeIconImage(48, 48, 32)});
    folder.WriteFile(L"walk.ani", Text(lvtest::MakeAniFile({frame16, frame48})));
    // A library of two icons: 16 and 64, then 32 alone (resource numbers 1 and 2).
    const std::vector<lvtest::TestImage> first = {MakeIconImage(16, 16, 32), MakeIconImage(64, 64, 32, 1)};
    const std::vector<lvtest::TestImage> second = {MakeIconImage(32, 32, 32, 2)};
    folder.WriteFile(L"icons.dll", Text(lvtest::MakePeFile(
                                       {{lv::formats::kRtIcon, 1, {}, first[0].bytes},
                                        {lv::formats::kRtIcon, 2, {}, first[1].bytes},
                                        {lv::formats::kRtIcon, 3, {}, second[0].bytes},
                                        {lv::formats::kRtGroupIcon, 1, {}, lvtest::MakeGroup(first, {1, 2})},
                                        {lv::formats::kRtGroupIcon, 2, {}, lvtest::MakeGroup(second, {3})}},
                                       true)));
    folder.WriteFile(L"old.icl", Text(lvtest::MakeIconLibrary({second, first}, {"small", "large"})));
    struct Case {
        const char* name;
        int page;
        std::wstring path;
        int index;
        int largest;
    };
    const Case cases[] = {
        {"icon file, 256 written as 0", lv::DesktopIconsPage, folder / L"sizes.ico", 0, 256},
        {"icon file of one image", lv::DesktopIconsPage, folder / L"green.ico", 0, 32},
        {"second icon of an icon file", lv::DesktopIconsPage, folder / L"sizes.ico", 1, 0},
        {"cursor file", lv::CursorsPage, folder / L"blue.cur", 0, 32},
        {"animated cursor, its largest frame", lv::CursorsPage, folder / L"walk.ani", 0, 48},
        {"library, first icon", lv::FoldersPage, folder / L"icons.dll", 0, 64},
        {"library, second icon", lv::FoldersPage, folder / L"icons.dll", 1, 32},
        {"library, resource number 1", lv::FoldersPage, folder / L"icons.dll", -1, 64},
        {"library, no third icon", lv::FoldersPage, folder / L"icons.dll", 2, 0},
        {"16-bit icon library", lv::FoldersPage, folder / L"old.icl", 1, 64},
        {"built-in picture", lv::DesktopIconsPage, L"", 0, 32},
        {"built-in cursor picture", lv::CursorsPage, L"", 15, 32},
        {"no such built-in cursor picture", lv::CursorsPage, L"", 16, 0},
        {"missing file", lv::DesktopIconsPage, folder / L"missing.ico", 0, 0},
        {"not an icon file", lv::DesktopIconsPage, folder / L"notes.txt", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LargestIconSide(c.page, c.path, c.index), c.largest);
    }
    // The same answers for files another program is writing (they cannot be mapped).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", open for writing elsewhere");
        HANDLE writer = CreateFileW(c.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        if (writer == INVALID_HANDLE_VALUE)
            continue;
        EXPECT_EQ(LargestIconSide(c.page, c.path, c.index), c.largest);
        CloseHandle(writer);
    }
}

} // namespace
