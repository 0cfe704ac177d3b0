// The theme model against files and registry keys of its own: what a theme file gives
// each field, what the settings in force give it, and where the theme applier is found.
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "themes/DesktopTheme.h"
#include "themes/ThemeFile.h"

#include <gtest/gtest.h>

#include <string>

namespace lv {
namespace {

using lvtest::GetRegString;
using lvtest::ScratchFolder;
using lvtest::ScratchRegistry;
using lvtest::SetRegString;

// Each wide character is cut to one char, which is lossless only for ASCII; the registry texts
// passed in from the wallpaper style table meet that.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The registry roots the model reads redirected into scratch keys.
class ThemeModelTest : public testing::Test {
protected:
    // Constructing a TDesktopTheme already reads the registry, so both roots have to be redirected
    // before a test body creates its first theme. Doing it in the fixture's constructor guarantees
    // that order.
    ThemeModelTest() {
        registry_.Redirect(HKEY_CURRENT_USER);
        registry_.Redirect(HKEY_CLASSES_ROOT);
    }
    ScratchRegistry registry_;
    ScratchFolder folder_;
};

// The placeholders stand directly before the rest of the path, as in "%WinDir%SYSTEM", so the
// separator has to come from the directory put in their place. Section names, key names and
// absolute paths are mixed on purpose: some entries expand, others must come through unchanged.
constexpr char kThemeFile[] =
    "; a theme of the test\r\n"
    "[CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon]\r\n"
    "DefaultValue=%WinDir%SYSTEM\\COOL.DLL,3\r\n"
    "[clsid\\{208d2c60-3aea-1069-a2d7-08002b30309d}\\defaulticon]\r\n" // names match without regard to case
    "defaultvalue=%ThemeDir%net.ico,0\r\n"
    "[CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon]\r\n"
    "full=%ThemeDir%full.ico,0\r\n"
    "empty=%ThemeDir%empty.ico,0\r\n"
    "DefaultValue=%ThemeDir%empty.ico,0\r\n"
    "[Control Panel\\Colors]\r\n"
    "ActiveTitle=10 36 106\r\n"
    "InfoWindow=255 255 225\r\n"
    "[Control Panel\\Cursors]\r\n"
    "Arrow=%ThemeDir%arrow.cur\r\n"
    "Crosshair=C:\\Cursors\\cross.cur\r\n"
    "UpArrow=%WinDir%cursors\\up.ani\r\n"
    "[AppEvents\\Schemes\\Apps\\.Default\\.Default\\.Current]\r\n"
    "DefaultValue=%WinDir%media\\ding.wav\r\n"
    "[AppEvents\\Schemes\\Apps\\.Default\\SystemStart\\.Current]\r\n"
    "DefaultValue=%ThemeDir%start.wav\r\n"
    "[AppEvents\\Schemes\\Apps\\Explorer\\EmptyRecycleBin\\.Current]\r\n"
    "DefaultValue=C:\\Sounds\\empty.wav\r\n"
    "[boot]\r\n"
    "SCRNSAVE.EXE=%ThemeDir%saver.scr\r\n"
    "[Control Panel\\Desktop]\r\n"
    "Wallpaper=%ThemeDir%sea.jpg\r\n"
    "Pattern=0 0 0 0 0 0 0 0\r\n"
    "TileWallpaper=0\r\n"
    "WallpaperStyle=2\r\n"
    "[Metrics]\r\n"
    "NonclientMetrics=1 2 3\r\n"
    "IconMetrics=4 5 6\r\n";

TEST_F(ThemeModelTest, ThemeFileGivesEveryFieldItsKey) {
    folder_.WriteFile(L"Test.Theme", kThemeFile);
    TDesktopTheme theme;
    // Both directories are set before the load, because the fields already hold expanded paths
    // when it returns. With the trailing backslash, "%WinDir%SYSTEM\COOL.DLL,3" becomes
    // "C:\WINDOWS\SYSTEM\COOL.DLL,3"; without it the two parts would run together.
    theme.WindowsDir = L"C:\\WINDOWS\\";
    theme.ThemeDir = L"D:\\Themes\\";
    // The theme file has no Help cursor, so this text can only disappear if the load overwrites
    // fields whose key is missing.
    theme.Cursors.Help = L"left from before";
    theme.LoadFromFile(folder_ / L"Test.Theme");

    EXPECT_EQ(theme.Icons.MyComputer, L"C:\\WINDOWS\\SYSTEM\\COOL.DLL,3");
    EXPECT_EQ(theme.Icons.NetHood, L"D:\\Themes\\net.ico,0");
    // One section feeds three fields: "full", "empty" and "DefaultValue" each go to their own,
    // even where two of them hold the same path.
    EXPECT_EQ(theme.Icons.RecycleFull, L"D:\\Themes\\full.ico,0");
    EXPECT_EQ(theme.Icons.RecycleEmpty, L"D:\\Themes\\empty.ico,0");
    EXPECT_EQ(theme.Icons.Recycle, L"D:\\Themes\\empty.ico,0");
    EXPECT_EQ(theme.Colors.ActiveTitle, L"10 36 106");
    EXPECT_EQ(theme.Colors.InfoWindow, L"255 255 225");
    EXPECT_EQ(theme.Colors.Menu, L"") << "a colour the file does not name";
    EXPECT_EQ(theme.Cursors.Arrow, L"D:\\Themes\\arrow.cur");
    EXPECT_EQ(theme.Cursors.CrossHair, L"C:\\Cursors\\cross.cur") << "stored as \"Crosshair\"";
    EXPECT_EQ(theme.Cursors.UpArrow, L"C:\\WINDOWS\\cursors\\up.ani");
    EXPECT_EQ(theme.Cursors.Help, L"") << "every field is replaced, also when its key is absent";
    EXPECT_EQ(theme.Sounds.Default, L"C:\\WINDOWS\\media\\ding.wav");
    EXPECT_EQ(theme.Sounds.SystemStart, L"D:\\Themes\\start.wav");
    EXPECT_EQ(theme.Sounds.EmptyRecycleBin, L"C:\\Sounds\\empty.wav");
    EXPECT_EQ(theme.Sounds.Maximize, L"");
    EXPECT_EQ(theme.ScreenSaver.ScreenSaver, L"D:\\Themes\\saver.scr");
    EXPECT_EQ(theme.Desktop.Wallpaper, L"D:\\Themes\\sea.jpg");
    EXPECT_EQ(theme.Desktop.Pattern, L"0 0 0 0 0 0 0 0");
    // Stretch needs both keys: TileWallpaper=0 rules out tiling, and only then does
    // WallpaperStyle=2 decide.
    EXPECT_EQ(theme.Desktop.WallpaperStyle, TWallpaperStyle::wlpsStretch);
    EXPECT_EQ(theme.Metrics.NonClientMetrics, L"1 2 3");
    EXPECT_EQ(theme.Metrics.IconMetrics, L"4 5 6");
}

// The file is read once and all its keys looked up together, with the rules the profile
// functions read by: the first of two sections or keys of a name counts, a value in quotes
// loses them, a value is cut at 2,047 characters, and the text may be UTF-16.
TEST_F(ThemeModelTest, ThemeFileKeepsTheProfileRules) {
    // 3000 characters exceed the 2,047 limit by 953, so a value that is not cut shows up as a
    // length mismatch.
    const std::string longValue(3000, 'w');
    const std::string text = "[Control Panel\\Colors]\r\n"
                             "ActiveTitle=1 1 1\r\n"
                             "activetitle=2 2 2\r\n"
                             "Menu = \"3 3 3\"\r\n"
                             "[Control Panel\\Desktop]\r\n"
                             "Wallpaper=" +
                             longValue +
                             "\r\n"
                             "[control panel\\colors]\r\n"
                             "ActiveTitle=9 9 9\r\n"
                             "InfoText=9 9 9\r\n";
    // The same text is loaded in both encodings and must give identical fields, so one set of
    // expectations serves both.
    struct Case {
        const char* what;
        // The UTF-16 entry starts with just the byte order mark FF FE, which announces
        // little-endian text; the loop below appends the characters.
        std::string bytes;
    } cases[] = {{"ANSI", text}, {"UTF-16", "\xFF\xFE"}};
    // The text is pure ASCII, so each character becomes its own byte followed by a zero byte: 'A'
    // turns into 41 00. Text outside ASCII would need a real conversion here.
    for (char c : text) {
        cases[1].bytes += c;
        cases[1].bytes += '\0';
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.WriteFile(L"Rules.Theme", c.bytes);
        // A new theme for each encoding keeps values loaded in the first round from satisfying the
        // checks of the second.
        TDesktopTheme theme;
        theme.LoadFromFile(folder_ / L"Rules.Theme");
        // The two keys differ only in case, so they count as duplicates and the first one wins;
        // the later section of the same name does not replace it either.
        EXPECT_EQ(theme.Colors.ActiveTitle, L"1 1 1");
        EXPECT_EQ(theme.Colors.Menu, L"3 3 3");
        EXPECT_EQ(theme.Colors.InfoText, L"") << "only in the second section of the name";
        EXPECT_EQ(theme.Desktop.Wallpaper, std::wstring(2047, L'w'));
    }
}

TEST_F(ThemeModelTest, MissingThemeFileReadsAsEmpty) {
    TDesktopTheme theme;
    // The fields start with values that differ from the expected ones, so the checks prove that a
    // load from a missing file resets them instead of leaving the theme untouched.
    theme.Colors.ActiveTitle = L"1 2 3";
    theme.Desktop.Wallpaper = L"C:\\old.bmp";
    theme.Desktop.WallpaperStyle = TWallpaperStyle::wlpsTile;
    theme.LoadFromFile(folder_ / L"Missing.Theme");
    EXPECT_EQ(theme.Colors.ActiveTitle, L"");
    EXPECT_EQ(theme.Desktop.Wallpaper, L"");
    // Pattern is the exception among the text fields: when absent it becomes "(None)", not an
    // empty string.
    EXPECT_EQ(theme.Desktop.Pattern, L"(None)");
    EXPECT_EQ(theme.Desktop.WallpaperStyle, TWallpaperStyle::wlpsCenter);
    EXPECT_EQ(theme.Metrics.IconMetrics, L"");
}

// TileWallpaper is looked at first: 1 means Tile whatever WallpaperStyle says. Anything else,
// including the non-numeric "yes", leaves the choice to WallpaperStyle, where 2 gives Stretch and
// 0 or no value gives Center.
TEST_F(ThemeModelTest, WallpaperStyleOfAThemeFile) {
    struct Case {
        const char* keys;
        TWallpaperStyle style;
    };
    const Case cases[] = {
        {"TileWallpaper=1\r\n", TWallpaperStyle::wlpsTile},
        {"TileWallpaper=1\r\nWallpaperStyle=2\r\n", TWallpaperStyle::wlpsTile},
        {"TileWallpaper=0\r\nWallpaperStyle=2\r\n", TWallpaperStyle::wlpsStretch},
        {"TileWallpaper=0\r\nWallpaperStyle=0\r\n", TWallpaperStyle::wlpsCenter},
        {"TileWallpaper=0\r\n", TWallpaperStyle::wlpsCenter},
        {"", TWallpaperStyle::wlpsCenter},
        {"TileWallpaper=yes\r\nWallpaperStyle=2\r\n", TWallpaperStyle::wlpsStretch},
    };
    // One theme serves all rows, so each load must also replace the style left by the row before;
    // the first Stretch row, for example, follows two Tile rows.
    TDesktopTheme theme;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        folder_.WriteFile(L"Style.Theme", std::string("[Control Panel\\Desktop]\r\n") + c.keys);
        theme.LoadFromFile(folder_ / L"Style.Theme");
        EXPECT_EQ(theme.Desktop.WallpaperStyle, c.style);
    }
}

TEST_F(ThemeModelTest, CurrentSettingsFromTheRegistry) {
    const wchar_t cursors[] = L"Control Panel\\Cursors";
    SetRegString(HKEY_CURRENT_USER, cursors, L"Arrow", L"C:\\c\\arrow.cur");
    SetRegString(HKEY_CURRENT_USER, cursors, L"Crosshair", L"C:\\c\\cross.cur");
    lvtest::SetRegDWord(HKEY_CURRENT_USER, cursors, L"Wait", 7); // not text: read as absent
    SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Colors", L"Window", L"255 255 255");
    SetRegString(HKEY_CURRENT_USER,
                 L"Software\\Classes\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon", L"full",
                 L"C:\\r.dll,1");
    // The empty value name addresses the key's default value, the registry's counterpart of
    // "DefaultValue" in a theme file.
    SetRegString(HKEY_CURRENT_USER, L"AppEvents\\Schemes\\Apps\\Explorer\\EmptyRecycleBin\\.Current", L"",
                 L"C:\\e.wav");
    SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Wallpaper", L"C:\\w.bmp");

    // No explicit read follows: the constructor picks up the settings in force, so all values have
    // to be in the registry before this line.
    TDesktopTheme theme;
    EXPECT_EQ(theme.Cursors.Arrow, L"C:\\c\\arrow.cur");
    EXPECT_EQ(theme.Cursors.CrossHair, L"C:\\c\\cross.cur");
    EXPECT_EQ(theme.Cursors.UpArrow, L"") << "an absent value reads as empty";
    EXPECT_EQ(theme.Cursors.Wait, L"");
    EXPECT_EQ(theme.Colors.Window, L"255 255 255");
    EXPECT_EQ(theme.Icons.RecycleFull, L"C:\\r.dll,1");
    EXPECT_EQ(theme.Icons.Recycle, L"");
    EXPECT_EQ(theme.Sounds.EmptyRecycleBin, L"C:\\e.wav");
    EXPECT_EQ(theme.Desktop.Wallpaper, L"C:\\w.bmp");
    EXPECT_EQ(theme.Desktop.Pattern, L"(None)");
    // The metrics in force, in their two spellings, with their size fields.
    EXPECT_EQ(theme.Metrics.NonClientMetrics.substr(0, 9), L" 84 1 0 0");
    EXPECT_EQ(theme.Metrics.IconMetrics.substr(0, 9), L"76 0 0 0 ");
    // Parsing has to cope with the leading space and return exactly as many bytes as the size
    // field announces.
    EXPECT_EQ(ParseMetricsBytes(theme.Metrics.NonClientMetrics, 340).size(), 340u);
}

// The scratch registry holds none of the keys here. A key that cannot be opened leaves its fields
// alone, unlike a missing value in a key that does open, which reads as empty. The texts are set
// after construction so that the second read is the one tested.
TEST_F(ThemeModelTest, KeysThatDoNotOpenLeaveFieldsAsTheyAre) {
    TDesktopTheme theme;
    theme.Cursors.Arrow = L"kept";
    theme.Icons.MyComputer = L"kept";
    theme.Sounds.Open = L"kept";
    theme.ReadCurrentSettings();
    EXPECT_EQ(theme.Cursors.Arrow, L"kept");
    EXPECT_EQ(theme.Icons.MyComputer, L"kept");
    EXPECT_EQ(theme.Sounds.Open, L"kept");
}

TEST_F(ThemeModelTest, CurrentWallpaperStyle) {
    struct Case {
        const wchar_t* tile; // nullptr: absent
        const wchar_t* style;
        TWallpaperStyle before, after;
    };
    using S = TWallpaperStyle;
    // A TileWallpaper number counts by its low byte: 257 is 0x101, low byte 1, so Tile; 256 is
    // 0x100, low byte 0, so not tiled, and with no style value that means Center. The before
    // column differs from the expected result wherever a change is due.
    const Case cases[] = {
        {L"1", L"0", S::wlpsCenter, S::wlpsTile},
        {L"257", nullptr, S::wlpsCenter, S::wlpsTile}, // any of the low 8 bits
        {L"256", nullptr, S::wlpsTile, S::wlpsCenter},
        {L"0", L"2", S::wlpsTile, S::wlpsStretch},
        {nullptr, nullptr, S::wlpsTile, S::wlpsTile}, // neither value: unchanged
        {nullptr, L"2", S::wlpsCenter, S::wlpsStretch},
        {L"x", L"0", S::wlpsTile, S::wlpsCenter}, // not a number counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TileWallpaper " << (c.tile ? Narrow(c.tile) : "absent")
                                        << ", WallpaperStyle " << (c.style ? Narrow(c.style) : "absent"));
        // Values of the previous row must go, since a nullptr entry is tested by not writing it.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel\\Desktop");
        // Writing Pattern recreates the key. Without it the row with neither value would test a
        // key that does not open instead of two absent values.
        SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Pattern", L"(None)");
        if (c.tile)
            SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"TileWallpaper", c.tile);
        if (c.style)
            SetRegString(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"WallpaperStyle", c.style);
        TDesktop desktop;
        // Set before the read, because the row with neither value expects exactly this style to
        // survive.
        desktop.WallpaperStyle = c.before;
        desktop.ReadCurrent();
        EXPECT_EQ(desktop.WallpaperStyle, c.after);
    }
}

TEST_F(ThemeModelTest, ApplierFoundThroughTheThemeFileCommand) {
    {
        TDesktopTheme theme;
        EXPECT_EQ(theme.ApplierDir, L"") << "no command registered";
        EXPECT_EQ(theme.ThemeDir, L"");
        // A fatal check, since calling back() on an empty string in the next line is undefined.
        ASSERT_FALSE(theme.WindowsDir.empty());
        EXPECT_EQ(theme.WindowsDir.back(), L'\\');
    }
    // The program path is quoted and contains spaces, and arguments follow it. Only the directory
    // inside the quotes may end up in ApplierDir, with its trailing backslash.
    SetRegString(HKEY_CLASSES_ROOT, L"ThemeFile\\Shell\\Apply Settings\\command", L"",
                 L"\"C:\\Program Files\\Plus!\\THEMES.EXE\" /s %1");
    // The directories are worked out during construction, so a new theme is needed after the
    // command is registered. ThemeDir is ApplierDir with "Themes\" appended.
    TDesktopTheme theme;
    EXPECT_EQ(theme.ApplierDir, L"C:\\Program Files\\Plus!\\");
    EXPECT_EQ(theme.ThemeDir, L"C:\\Program Files\\Plus!\\Themes\\");
    EXPECT_EQ(theme.ExpandThemePath(L"%ThemeDir%a.cur"), L"C:\\Program Files\\Plus!\\Themes\\a.cur");
}

} // namespace
} // namespace lv
