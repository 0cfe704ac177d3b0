// The text rules of desktop themes, as tables.
#include "themes/ThemeText.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(ThemeText, ColorTriples) {
    struct Case {
        const wchar_t* text;
        int red, green, blue;
    };
    const Case cases[] = {
        {L"10 36 106", 10, 36, 106},
        {L"255 0", 255, 0, 0},         // no third number: blue is what is left ("0")
        {L"300 0 0", 44, 0, 0},        // low 8 bits
        {L"1 2 3 4", 1, 2, 3},         // a fourth number is ignored
        {L"", 0, 0, 0},                // a theme without the colour
        {L"255", 0, 0, 255},           // without a space the whole text is the blue part
        {L"a 2 3", 0, 2, 3},           // not a number: 0
        {L"-1 0 0", 255, 0, 0},        // a sign is part of a number; -1 keeps 0xFF
        {L"1  3", 1, 0, 3},            // an empty part between two spaces is 0
        {L"99999999999 1 1", 0, 1, 1}, // too large for a number: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::string(c.text, c.text + wcslen(c.text)) << "\"");
        std::uint32_t colour = ParseColorTriple(c.text);
        EXPECT_EQ(colour & 0xFF, static_cast<std::uint32_t>(c.red));
        EXPECT_EQ((colour >> 8) & 0xFF, static_cast<std::uint32_t>(c.green));
        EXPECT_EQ(colour >> 16, static_cast<std::uint32_t>(c.blue));
    }
}

TEST(ThemeText, MetricsBytesKeepTheSizeWhateverTheTextSays) {
    std::vector<std::uint8_t> bytes = ParseMetricsBytes(L" 1 2 3 4 5 300 x  7 ", 76);
    ASSERT_EQ(bytes.size(), 76u);
    EXPECT_EQ(bytes[0], 76);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[4], 5);
    EXPECT_EQ(bytes[5], 44); // 300 keeps its low 8 bits
    EXPECT_EQ(bytes[6], 0);  // a word that is not a number
    EXPECT_EQ(bytes[7], 7);  // the double space is one separator
    for (std::size_t i = 8; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i << " has no number in the text";

    std::vector<std::uint8_t> empty = ParseMetricsBytes(L"", 340);
    EXPECT_EQ(empty[0], 340 & 0xFF);
    EXPECT_EQ(empty[1], 340 >> 8);

    std::wstring tooMany;
    for (int i = 0; i < 400; ++i)
        tooMany += L" 9";
    std::vector<std::uint8_t> full = ParseMetricsBytes(tooMany, 340);
    ASSERT_EQ(full.size(), 340u);
    EXPECT_EQ(full[339], 9);
}

TEST(ThemeText, MetricsTextsRoundTrip) {
    std::vector<std::uint8_t> bytes = {76, 0, 0, 0, 1, 255, 16};
    EXPECT_EQ(FormatSpaceBeforeBytes(bytes), L" 76 0 0 0 1 255 16");
    EXPECT_EQ(FormatSpaceAfterBytes(bytes), L"76 0 0 0 1 255 16 ");
    bytes.resize(76);
    EXPECT_EQ(ParseMetricsBytes(FormatSpaceAfterBytes(bytes), 76), bytes);
    EXPECT_EQ(ParseMetricsBytes(FormatSpaceBeforeBytes(bytes), 76), bytes);
}

TEST(ThemeText, MacroExpansion) {
    const ThemeDirs dirs{L"C:\\WINDOWS\\", L"C:\\Plus!\\Themes\\"};
    struct Case {
        const wchar_t* value;
        const wchar_t* expanded;
    };
    const Case cases[] = {
        {L"%WinDir%media\\ding.wav", L"C:\\WINDOWS\\media\\ding.wav"},
        {L"%ThemeDir%arrow.cur", L"C:\\Plus!\\Themes\\arrow.cur"},
        {L"C:\\Sounds\\ding.wav", L"C:\\Sounds\\ding.wav"},
        {L"", L""},
        // A macro that does not stand at the start is replaced where it stands.
        {L"\"%WinDir%media\\a.wav\"", L"\"C:\\WINDOWS\\media\\a.wav\""},
        // The case of the macro matters, as theme files write it.
        {L"%windir%x", L"%windir%x"},
        // The first step's result is searched by the second.
        {L"%WinDir%%ThemeDir%", L"C:\\WINDOWS\\C:\\Plus!\\Themes\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(c.value)));
        EXPECT_EQ(ExpandThemePath(c.value, dirs), c.expanded);
    }
}

TEST(ThemeText, ApplierFromTheRegisteredCommand) {
    struct Case {
        const wchar_t* command;
        const wchar_t* dir;
    };
    const Case cases[] = {
        {L"C:\\PROGRA~1\\PLUS!\\THEMES.EXE %1", L"C:\\PROGRA~1\\PLUS!\\"},
        {L"c:\\program files\\plus!\\themes.exe /s %1", L"c:\\program files\\plus!\\"},
        // Quotation marks around the program path are not part of the directory.
        {L"\"C:\\Program Files\\Plus!\\Themes.exe\" \"%1\"", L"C:\\Program Files\\Plus!\\"},
        // Without "%1" the whole text counts.
        {L"C:\\Plus!\\Themes.exe", L"C:\\Plus!\\"},
        // The command of another program.
        {L"rundll32.exe shell32.dll,Control_RunDLL desk.cpl desk,@Themes /Action:OpenTheme /file:\"%1\"",
         L""},
        {L"C:\\Plus!\\Other.exe %1", L""},
        {L"PLUS!THEMES.EXE %1", L""}, // no directory at all
        {L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << testing::PrintToString(std::wstring(c.command)));
        EXPECT_EQ(ApplierDirFromCommand(c.command), c.dir);
    }
}

TEST(ThemeText, OnlyDotJpgIsConverted) {
    EXPECT_TRUE(IsJpegWallpaper(L"D:\\Pics\\sea.jpg"));
    EXPECT_TRUE(IsJpegWallpaper(L"D:\\Pics\\SEA.JPG"));
    EXPECT_FALSE(IsJpegWallpaper(L"D:\\Pics\\sea.jpeg"));
    EXPECT_FALSE(IsJpegWallpaper(L"D:\\Pics\\sea.bmp"));
    EXPECT_FALSE(IsJpegWallpaper(L"D:\\Pics.jpg\\sea"));
    EXPECT_FALSE(IsJpegWallpaper(L""));
}

TEST(ThemeText, DirectoryPart) {
    EXPECT_EQ(SplitDirectoryPart(L"C:\\Program Files\\saver.scr").directory, L"C:\\Program Files\\");
    EXPECT_EQ(SplitDirectoryPart(L"C:\\Program Files\\saver.scr").name, L"saver.scr");
    EXPECT_EQ(SplitDirectoryPart(L"C:saver.scr").directory, L"C:");
    EXPECT_EQ(SplitDirectoryPart(L"saver.scr").directory, L"");
    EXPECT_EQ(SplitDirectoryPart(L"saver.scr").name, L"saver.scr");
}

TEST(ThemeText, WallpaperStyleValues) {
    using S = TWallpaperStyle;
    EXPECT_EQ(std::wstring(WallpaperStyleToValues(S::wlpsTile).tileWallpaper), L"1");
    EXPECT_EQ(std::wstring(WallpaperStyleToValues(S::wlpsTile).wallpaperStyle), L"0");
    EXPECT_EQ(std::wstring(WallpaperStyleToValues(S::wlpsStretch).tileWallpaper), L"0");
    EXPECT_EQ(std::wstring(WallpaperStyleToValues(S::wlpsStretch).wallpaperStyle), L"2");
    EXPECT_EQ(std::wstring(WallpaperStyleToValues(S::wlpsCenter).tileWallpaper), L"0");
    EXPECT_EQ(std::wstring(WallpaperStyleToValues(S::wlpsCenter).wallpaperStyle), L"0");

    EXPECT_EQ(WallpaperStyleFromValues(1, 0), S::wlpsTile);
    EXPECT_EQ(WallpaperStyleFromValues(1, 2), S::wlpsTile);
    EXPECT_EQ(WallpaperStyleFromValues(0x100, 0), S::wlpsCenter); // only the low 8 bits count
    EXPECT_EQ(WallpaperStyleFromValues(0, 2), S::wlpsStretch);
    EXPECT_EQ(WallpaperStyleFromValues(0, 0), S::wlpsCenter);
    EXPECT_EQ(WallpaperStyleFromValues(0, 1), S::wlpsCenter);
}

} // namespace
} // namespace lv
