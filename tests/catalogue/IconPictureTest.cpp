/*
 * Checks which picture LoadIconPicture returns for a page, a path and an index, and when it
 * returns none. An empty path asks for a built-in picture, chosen by page and, for cursors, by
 * index; any other path is read from that file. Pictures from generated files are drawn and
 * sampled, so the tests see that the right one was loaded and not just that something was.
 */
#include "catalogue/IconPicture.h"

#include "TestIcons.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

namespace {

using lv::LoadIconPicture;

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
    // With index -1 and no output arrays, ExtractIconExW returns the number of icons in the file.
    const int count = static_cast<int>(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0));
    // At least two icons are needed for position 0 and position count - 1 to be different
    // pictures.
    ASSERT_GT(count, 1);
    EXPECT_TRUE(LoadIconPicture(lv::DrivesPage, program, 0));
    EXPECT_TRUE(LoadIconPicture(lv::DrivesPage, program, count - 1));
    EXPECT_FALSE(LoadIconPicture(lv::DrivesPage, program, count));
    // Windows' own library names icons by resource identifier (a negative index).
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring shell32 = std::wstring(system) + L"\\shell32.dll";
    EXPECT_TRUE(LoadIconPicture(lv::FoldersPage, shell32, 3));
    // A negative index names a resource, so an identifier the library does not have must give
    // nothing.
    EXPECT_FALSE(LoadIconPicture(lv::FoldersPage, shell32, -31999));
}

} // namespace
