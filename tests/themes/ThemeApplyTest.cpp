// Real theme files applied to the system of a prefix of their own (the test runs in a
// fresh copy of the template prefix: ctest's themes_apply_tests), and every home read
// back: the registry values, "SYSTEM.INI", "WALL.BMP" and what the system reports.
// Under Wine the system cursors do not change, so cursors are checked in the registry.
#include "Pictures.h"
#include "base/FileErrors.h"
#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/MappedProfileFile.h"
#include "base/PathText.h"
#include "base/ProfileFile.h"
#include "base/RegIniFile.h"
#include "formats/FileBytes.h"
#include "formats/ImageHandles.h"
#include "base/RegistryTestHelpers.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "themes/DesktopTheme.h"
#include "themes/ThemeFile.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <cstring>
#include <string>
#include <vector>

namespace lv {
namespace {

using lvtest::GetRegString;

std::string Bytes(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool ReadAll(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    std::string error;
    return formats::ReadFileBytes(path, bytes, error);
}

// Cuts each character down to one byte, so it suits ASCII text only; the theme texts and paths
// here have to stay within that.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// A different colour for each index, in the "red green blue" form of the registry: 3 gives "13 103
// 203". Blue is the first to pass 255, at index 56, so the table of colour names must stay shorter
// than that.
std::wstring Colour(int i) {
    return std::to_wstring(10 + i) + L" " + std::to_wstring(100 + i) + L" " + std::to_wstring(200 + i);
}

// Reads a metrics structure as raw bytes through the ANSI call. The sizes the tests pass, 340 and
// 76, are those of the structures with ANSI fonts; the wide ones are larger, so the W function
// would refuse them.
std::vector<std::uint8_t> SystemMetrics(UINT action, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    UINT cb = static_cast<UINT>(size);
    // The structure starts with its own size, which the system checks before filling in the rest.
    // The size passed must therefore be at least 4.
    std::memcpy(bytes.data(), &cb, 4);
    EXPECT_TRUE(SystemParametersInfoA(action, cb, bytes.data(), 0));
    return bytes;
}

std::wstring DeskWallpaper() {
    wchar_t path[MAX_PATH] = {};
    SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
    return path;
}

bool KeyExists(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The index depends on the order of kSoundEvents: a test expects "SystemStart.wav" under this key,
// so moving that entry means changing the number here.
std::wstring kSoundsProbeKey() {
    return SoundEventKey(kSoundEvents[18]); // SystemStart
}

// Nothing is put between home and classId, so the constants themselves must supply the backslash.
std::wstring DefaultIconKey(const wchar_t* home, const wchar_t* classId) {
    return std::wstring(home) + classId + L"\\DefaultIcon";
}

// A theme file's text, section by section.
class ThemeText {
public:
    // Returns the object so that calls can be chained; a Key belongs to the Section opened last.
    // Names and values go in as they are, without quoting or escaping.
    ThemeText& Section(const std::wstring& name) {
        text_ += L"\r\n[" + name + L"]\r\n";
        return *this;
    }
    ThemeText& Key(const std::wstring& key, const std::wstring& value) {
        text_ += key + L"=" + value + L"\r\n";
        return *this;
    }
    std::string Bytes() const { return Narrow(text_); }

private:
    std::wstring text_ = L"; written by the test\r\n";
};

// Which of the optional sections a test theme has.
struct Sections {
    // All present by default; a test turns one off by name, as in {.colours = false}, and the
    // section is then left out of the text altogether rather than written empty.
    bool colours = true;
    bool metrics = true;
    bool icons = true;
};

// Each test composes a theme text, usually with FullTheme, passes it to Load and calls Apply on
// the theme returned. What Apply changes is the state of the whole prefix and there is no TearDown
// to undo it, so tests record or plant the values they compare with instead of assuming defaults.
class ThemeApplyTest : public testing::Test {
protected:
    void SetUp() override {
        // One file for each cursor name, so that every cursor path in the full theme leads to a
        // real file.
        for (const auto& cursor : kCursorNames)
            folder_.WriteFile(std::wstring(cursor.name) + L".cur",
                              Bytes(lvseed::MakeCursorFile(lvseed::Shape::Arrow, {200, 0, 0}, 3, 4)));
        folder_.WriteFile(L"sea.jpg", Bytes(lvseed::MakeJpegFile(300, 200, {0, 60, 200}, {250, 250, 0})));
        folder_.WriteFile(L"plain.bmp", Bytes(lvseed::MakeBitmapFile(64, 48, {0, 0, 0}, {255, 255, 255})));
        // The spaces and length of the folder name make its short form differ from the long one,
        // so a test can tell which of them was written. Nothing here starts the saver; the file
        // only has to exist.
        folder_.WriteFile(L"Screen Savers of the Theme\\my saver.scr", "MZ");
        // Several tests take the absence of this file as proof that no picture was converted, so
        // one left by an earlier test must go first.
        DeleteFileW(WallBitmap().c_str());
    }

    std::wstring WallBitmap() const { return JoinPath(SystemWindowsDirectory(), L"WALL.BMP"); }
    // The full theme's screen saver as it is written: its folder in the short form.
    std::wstring ShortSaver() const {
        wchar_t shortDir[MAX_PATH] = {};
        // Only the folder is shortened and the long file name is added afterwards. The folder must
        // already exist, as SetUp ensures, because the system finds short names only for existing
        // paths.
        GetShortPathNameW((folder_ / L"Screen Savers of the Theme\\").c_str(), shortDir, MAX_PATH);
        return std::wstring(shortDir) + L"my saver.scr";
    }
    // Ends with a backslash because the themes write "%ThemeDir%Arrow.cur" with no separator after
    // the macro.
    std::wstring ThemeDir() const { return folder_.Path() + L"\\"; }

    // A theme with a value for every home the tests read back. The caller picks the wallpaper,
    // since a JPEG and a bitmap take different ways through Apply.
    ThemeText FullTheme(const std::wstring& wallpaper, Sections with = {}) {
        ThemeText t;
        if (with.icons) {
            // The icon and sound paths lead to nothing that SetUp creates; the tests compare only
            // the text that reaches the registry.
            t.Section(ThemeIconSection(kMyComputerClass)).Key(L"DefaultValue", L"C:\\Icons\\pc.dll,1");
            t.Section(ThemeIconSection(kNetHoodClass)).Key(L"DefaultValue", L"C:\\Icons\\net.dll,2");
            t.Section(ThemeIconSection(kRecycleBinClass))
                .Key(L"full", L"C:\\Icons\\bin.dll,3")
                .Key(L"empty", L"C:\\Icons\\bin.dll,4")
                .Key(L"DefaultValue", L"C:\\Icons\\bin.dll,4");
        }
        if (with.colours) {
            t.Section(kColorsKey);
            // The index chooses the colour, so a value stored under a neighbouring name shows up
            // as a mismatch.
            for (std::size_t i = 0; i < kColorNames.size(); ++i)
                t.Key(kColorNames[i].name, Colour(static_cast<int>(i)));
        }
        t.Section(kCursorsKey);
        for (const auto& cursor : kCursorNames)
            t.Key(cursor.name, folder_ / (std::wstring(cursor.name) + L".cur"));
        for (const SoundEvent& event : kSoundEvents)
            t.Section(SoundEventKey(event))
                .Key(L"DefaultValue", std::wstring(L"C:\\Sounds\\") + event.event + L".wav");
        t.Section(L"boot").Key(L"SCRNSAVE.EXE", folder_ / L"Screen Savers of the Theme\\my saver.scr");
        t.Section(kDesktopKey)
            .Key(L"Wallpaper", wallpaper)
            .Key(L"Pattern", L"170 85 170 85 170 85 170 85")
            .Key(L"TileWallpaper", L"1")
            .Key(L"WallpaperStyle", L"0");
        if (with.metrics) {
            // Starts from the metrics in force, so borders, fonts and the remaining fields keep
            // values the system accepts, and only the fields checked later change.
            std::vector<std::uint8_t> nonClient = SystemMetrics(SPI_GETNONCLIENTMETRICS, 340);
            // Sets the lowest byte of a four-byte little-endian number; the field becomes 21 as
            // long as its old value was below 256. The same goes for the other two.
            nonClient[8] = 21;  // iScrollWidth
            nonClient[20] = 25; // iCaptionHeight
            std::vector<std::uint8_t> icon = SystemMetrics(SPI_GETICONMETRICS, 76);
            icon[4] = 90; // iHorzSpacing
            // The two values are written by different formatters, so loading has to cope with both
            // ways of spacing the bytes.
            t.Section(L"Metrics")
                .Key(L"NonclientMetrics", FormatSpaceBeforeBytes(nonClient))
                .Key(L"IconMetrics", FormatSpaceAfterBytes(icon));
        }
        return t;
    }

    // Writes the text to a file and loads it into the one theme_ object, so a test calling this
    // twice reuses that object. ThemeDir is set first, so that it already names the scratch folder
    // when the file is read.
    TDesktopTheme& Load(const ThemeText& text) {
        folder_.WriteFile(L"Test.Theme", text.Bytes());
        theme_.ThemeDir = ThemeDir();
        theme_.LoadFromFile(folder_ / L"Test.Theme");
        return theme_;
    }

    // Declared before theme_, and so destroyed after it: the files outlast the theme that refers
    // to them.
    lvtest::ScratchFolder folder_;
    TDesktopTheme theme_;
};

TEST_F(ThemeApplyTest, ThemeWithJpegWallpaperReachesEveryHome) {
    // The Recycle Bin's icons go only where its class key already exists.
    lvtest::SetRegString(HKEY_CURRENT_USER, DefaultIconKey(kExplorerClassesKey, kRecycleBinClass), L"",
                         L"old");
    // The other home's key is removed, so that its absence after Apply shows that the key was not
    // created.
    RegDeleteTreeW(HKEY_CURRENT_USER, DefaultIconKey(kUserClassesKey, kRecycleBinClass).c_str());

    EXPECT_EQ(Load(FullTheme(folder_ / L"sea.jpg")).Apply().notWritten, NotWritten{});

    for (const auto& cursor : kCursorNames)
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCursorsKey, cursor.name),
                  folder_ / (std::wstring(cursor.name) + L".cur"));

    for (std::size_t i = 0; i < kColorNames.size(); ++i) {
        SCOPED_TRACE(Narrow(kColorNames[i].name));
        const int n = static_cast<int>(i);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kColorsKey, kColorNames[i].name), Colour(n));
        // The registry holds what the next logon will use and GetSysColor what is in force now;
        // Apply has to change both. For index 3 that is "13 103 203" and RGB(13, 103, 203).
        EXPECT_EQ(GetSysColor(kColorNames[i].element), RGB(10 + n, 100 + n, 200 + n));
    }

    for (const wchar_t* home : {kUserClassesKey, kExplorerClassesKey}) {
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, DefaultIconKey(home, kMyComputerClass), L""),
                  L"C:\\Icons\\pc.dll,1");
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, DefaultIconKey(home, kNetHoodClass), L""),
                  L"C:\\Icons\\net.dll,2");
    }
    const std::wstring recycle = DefaultIconKey(kExplorerClassesKey, kRecycleBinClass);
    // The unnamed value is the icon shown at present; the theme gives it the same picture as
    // "empty".
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, recycle, L""), L"C:\\Icons\\bin.dll,4");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, recycle, L"full"), L"C:\\Icons\\bin.dll,3");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, recycle, L"empty"), L"C:\\Icons\\bin.dll,4");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, DefaultIconKey(kUserClassesKey, kRecycleBinClass)))
        << "no Recycle Bin key is created";

    for (const SoundEvent& event : kSoundEvents)
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, SoundEventKey(event), L""),
                  std::wstring(L"C:\\Sounds\\") + event.event + L".wav");

    // The JPEG became a 256-colour "WALL.BMP" in the Windows directory, and the desktop
    // shows that bitmap.
    EXPECT_EQ(theme_.Desktop.Wallpaper, WallBitmap());
    // The theme was loaded with "sea.jpg", so Apply must have put the converted bitmap's path in
    // the model, the running desktop and the registry alike.
    EXPECT_EQ(DeskWallpaper(), WallBitmap());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"Wallpaper"), WallBitmap());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"Pattern"), L"170 85 170 85 170 85 170 85");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), L"1");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"), L"0");
    std::vector<std::uint8_t> bitmap;
    ASSERT_TRUE(ReadAll(WallBitmap(), bitmap));
    // 14 bytes of file header and 40 of BITMAPINFOHEADER: the copy below needs all 54.
    ASSERT_GE(bitmap.size(), 54u);
    BITMAPINFOHEADER header;
    // Copied out rather than read in place, because offset 14 is not aligned for the header's
    // four-byte fields.
    std::memcpy(&header, bitmap.data() + 14, sizeof header);
    EXPECT_EQ(header.biWidth, 300);
    EXPECT_EQ(header.biHeight, 200);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biClrUsed, 256u);

    // "SYSTEM.INI" names the screen saver with its folder in the short form.
    wchar_t shortDir[MAX_PATH] = {};
    // A failed call would leave the buffer empty and the expected path without its folder, so the
    // test stops here instead.
    ASSERT_NE(GetShortPathNameW((folder_ / L"Screen Savers of the Theme\\").c_str(), shortDir, MAX_PATH), 0u);
    const std::wstring saver = std::wstring(shortDir) + L"my saver.scr";
    EXPECT_EQ(ProfileFile(SystemIniPath()).ReadString(L"boot", L"SCRNSAVE.EXE", L"<absent>"), saver);
    std::vector<std::uint8_t> ini;
    ASSERT_TRUE(ReadAll(SystemIniPath(), ini));
    // Looks at the bytes themselves as well, which shows that the line really is in the file and
    // has no spaces around the equals sign.
    EXPECT_NE(Bytes(ini).find("SCRNSAVE.EXE=" + Narrow(saver)), std::string::npos) << Bytes(ini);

    std::vector<std::uint8_t> nonClient = SystemMetrics(SPI_GETNONCLIENTMETRICS, 340);
    EXPECT_EQ(nonClient[8], 21) << "scroll bar width";
    EXPECT_EQ(nonClient[20], 25) << "caption height";
    EXPECT_EQ(SystemMetrics(SPI_GETICONMETRICS, 76)[4], 90) << "icon spacing";
}

TEST_F(ThemeApplyTest, ThemeWithoutColoursKeepsTheColoursInForce) {
    // Recorded rather than assumed, because another test in the same prefix may have applied
    // colours already.
    std::vector<COLORREF> before;
    std::vector<std::wstring> stored;
    for (const NamedColor& color : kColorNames) {
        before.push_back(GetSysColor(color.element));
        stored.push_back(GetRegString(HKEY_CURRENT_USER, kColorsKey, color.name));
    }
    Load(FullTheme(folder_ / L"plain.bmp", {.colours = false})).Apply();
    for (std::size_t i = 0; i < kColorNames.size(); ++i) {
        SCOPED_TRACE(Narrow(kColorNames[i].name));
        EXPECT_EQ(GetSysColor(kColorNames[i].element), before[i]);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kColorsKey, kColorNames[i].name), stored[i]);
    }
    // The rest of the theme still arrived.
    EXPECT_EQ(DeskWallpaper(), folder_ / L"plain.bmp");
    // Shows that the theme was applied, so the unchanged colours are not just the result of Apply
    // doing nothing.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCursorsKey, L"Crosshair"), folder_ / L"Crosshair.cur");
}

TEST_F(ThemeApplyTest, ThemeWithoutMetricsKeepsTheMetricsInForce) {
    // The whole structures are compared, fonts included, not just the fields that FullTheme would
    // have changed.
    const std::vector<std::uint8_t> nonClient = SystemMetrics(SPI_GETNONCLIENTMETRICS, 340);
    const std::vector<std::uint8_t> icon = SystemMetrics(SPI_GETICONMETRICS, 76);
    Load(FullTheme(folder_ / L"plain.bmp", {.metrics = false})).Apply();
    EXPECT_EQ(SystemMetrics(SPI_GETNONCLIENTMETRICS, 340), nonClient);
    EXPECT_EQ(SystemMetrics(SPI_GETICONMETRICS, 76), icon);
    // Relies on the active caption being the first entry of kColorNames: index 0 gives "10 100
    // 200".
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(10, 100, 200)) << "the colours of this theme arrived";
}

TEST_F(ThemeApplyTest, MacrosNameTheWindowsAndThemeDirectories) {
    // Has to end with a backslash, since both the macros and the expected paths add "system32"
    // directly to it.
    const std::wstring windows = theme_.WindowsDir;
    ThemeText t;
    t.Section(ThemeIconSection(kMyComputerClass)).Key(L"DefaultValue", L"%WinDir%system32\\shell32.dll,15");
    // "missing.cur" is never created, while "Arrow.cur" comes from SetUp.
    t.Section(kCursorsKey).Key(L"Arrow", L"%ThemeDir%Arrow.cur").Key(L"Help", L"%ThemeDir%missing.cur");
    // Spelled out instead of built with SoundEventKey, so the key name as it stands in theme files
    // is tested too; it must be the key of kSoundEvents[0].
    t.Section(L"AppEvents\\Schemes\\Apps\\.Default\\.Default\\.Current")
        .Key(L"DefaultValue", L"%WinDir%media\\ding.wav");
    t.Section(L"boot").Key(L"SCRNSAVE.EXE", L"%WinDir%system32\\ss3d.scr");
    t.Section(kDesktopKey).Key(L"Wallpaper", L"%ThemeDir%plain.bmp").Key(L"WallpaperStyle", L"2");
    Load(t).Apply();

    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, DefaultIconKey(kUserClassesKey, kMyComputerClass), L""),
              windows + L"system32\\shell32.dll,15");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCursorsKey, L"Arrow"), ThemeDir() + L"Arrow.cur");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCursorsKey, L"Help"), ThemeDir() + L"missing.cur")
        << "a cursor that does not load is still written";
    // GetRegString gives "<absent>" for a value that is not there, so the empty text means that
    // the value was written, and written empty.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCursorsKey, L"IBeam"), L"") << "absent from the theme";
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, SoundEventKey(kSoundEvents[0]), L""),
              windows + L"media\\ding.wav");
    wchar_t shortSystem[MAX_PATH] = {};
    GetShortPathNameW((windows + L"system32\\").c_str(), shortSystem, MAX_PATH);
    EXPECT_EQ(ProfileFile(SystemIniPath()).ReadString(L"boot", L"SCRNSAVE.EXE", L""),
              std::wstring(shortSystem) + L"ss3d.scr");
    // A bitmap is handed to the desktop as it is; nothing is converted.
    EXPECT_EQ(DeskWallpaper(), ThemeDir() + L"plain.bmp");
    EXPECT_FALSE(PathExists(WallBitmap()));
    // The theme names neither TileWallpaper nor Pattern, so "0" and "(None)" are what Apply writes
    // in their place; WallpaperStyle is the theme's own.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), L"0");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"WallpaperStyle"), L"2");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"Pattern"), L"(None)");
}

TEST_F(ThemeApplyTest, DamagedJpegLeavesTheBitmapPathAndAMissingOneIsNamedWithTheRestApplied) {
    // Begins with the bytes of a JPEG file, so looking at the start alone would not reveal that no
    // picture follows.
    folder_.WriteFile(L"damaged.jpg", "\xFF\xD8\xFF this is no picture");
    EXPECT_EQ(Load(FullTheme(folder_ / L"damaged.jpg")).Apply().notWritten, NotWritten{});
    EXPECT_FALSE(PathExists(WallBitmap())) << "nothing written for a file that is not a JPEG picture";
    EXPECT_EQ(theme_.Desktop.Wallpaper, WallBitmap()) << "the desktop is still given the bitmap path";
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"TileWallpaper"), L"1");

    // Gives the desktop a known picture first, as the previous Apply left it pointing at a bitmap
    // that does not exist.
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>((folder_ / L"plain.bmp").c_str()), 0);
    // The first Apply already stored the theme's sound here; without this reset the check further
    // down would pass even if the second one wrote nothing.
    lvtest::SetRegString(HKEY_CURRENT_USER, kSoundsProbeKey(), L"", L"before");
    ThemeText missing = FullTheme(folder_ / L"gone.jpg");
    missing.Section(kDesktopKey).Key(L"Pattern", L"1 2 3 4 5 6 7 8");
    Load(missing);
    // The whole outcome is kept, since both the list of failures and the count of windows told are
    // checked.
    const ThemeApplyOutcome outcome = theme_.Apply();
    EXPECT_EQ(outcome.notWritten, NotWritten{L"Cannot open file \"" + (folder_ / L"gone.jpg") + L"\""});
    EXPECT_EQ(DeskWallpaper(), folder_ / L"plain.bmp") << "the desktop keeps what it shows";
    // Every other part is applied, before the wallpaper and after it, and the windows hear
    // of it.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kSoundsProbeKey(), L""), L"C:\\Sounds\\SystemStart.wav");
    EXPECT_EQ(ProfileFile(SystemIniPath()).ReadString(L"boot", L"SCRNSAVE.EXE", L""), ShortSaver());
    EXPECT_EQ(SystemMetrics(SPI_GETICONMETRICS, 76)[4], 90) << "icon spacing";
    EXPECT_GT(outcome.notices.notified, 0);
}

TEST_F(ThemeApplyTest, SystemIniThatCannotBeWrittenIsNamedAndTheRestApplied) {
    const std::wstring ini = SystemIniPath();
    // A value that differs from the theme's, so that a write slipping through would be noticed.
    ProfileFile(ini).WriteString(L"boot", L"SCRNSAVE.EXE", L"C:\\before.scr");
    // Has to come before the file is held, because from then on no other open of it succeeds.
    ProfileFile::FlushCache();
    // Held open without sharing, as another program may hold it (a read-only attribute
    // would not do: the tests may run as a user the file system lets write anyway).
    UniqueFile held(CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    Load(FullTheme(folder_ / L"plain.bmp"));
    const ThemeApplyOutcome outcome = theme_.Apply();
    // Released before reading back: with sharing refused, reading the file would fail just as
    // writing does.
    held.reset();
    EXPECT_EQ(outcome.notWritten, NotWritten{L"Unable to write to " + ini});
    EXPECT_EQ(ProfileFile(ini).ReadString(L"boot", L"SCRNSAVE.EXE", L""), L"C:\\before.scr");
    EXPECT_EQ(DeskWallpaper(), folder_ / L"plain.bmp") << "the desktop came before";
    EXPECT_EQ(SystemMetrics(SPI_GETICONMETRICS, 76)[4], 90) << "the metrics come after, and arrive";
    EXPECT_GT(outcome.notices.notified, 0) << "the windows are told";
}

// XP and every later version keep "SCRNSAVE.EXE" of "[boot]" in the user's key (Wine maps
// only sections of "WIN.INI"): with that mapping in place the screen saver goes there, and
// "SYSTEM.INI", which a user may not write from Vista on, is not needed.
TEST_F(ThemeApplyTest, ScreenSaverGoesWhereTheSystemMapsIt) {
    const std::wstring mapping = std::wstring(kIniFileMappingKey) + L"\\system.ini\\boot";
    // Also ensures that the cleanup at the end removes only what this test has added.
    ASSERT_FALSE(lvtest::RegKeyExists(HKEY_LOCAL_MACHINE, mapping)) << "Wine's prefix maps no [boot]";
    // "USR:" stands for HKEY_CURRENT_USER, so the entry's home becomes the SCRNSAVE.EXE value of
    // Control Panel\Desktop.
    lvtest::SetRegString(HKEY_LOCAL_MACHINE, mapping, L"SCRNSAVE.EXE", L"USR:Control Panel\\Desktop");
    const std::wstring ini = SystemIniPath();
    ProfileFile(ini).WriteString(L"boot", L"SCRNSAVE.EXE", L"C:\\in the file.scr");
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(ReadAll(ini, before));
    // Declared outside the block because the handle must be closed again before the file can be
    // read for comparison.
    ThemeApplyOutcome outcome;
    {
        // With the file held, any attempt to write to it would fail and turn up in notWritten.
        UniqueFile held(CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        outcome = Load(FullTheme(folder_ / L"plain.bmp")).Apply();
    }
    EXPECT_EQ(outcome.notWritten, NotWritten{});
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE"), ShortSaver());
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(ReadAll(ini, after));
    EXPECT_EQ(after, before) << "the file is left alone";
    // What the system's own profile functions, and the theme model, now read.
    wchar_t system[MAX_PATH] = {};
    // The bare name makes the system look in the Windows directory and apply the mapping, so this
    // reads the registry value rather than the text left in the file.
    GetPrivateProfileStringW(L"boot", L"SCRNSAVE.EXE", L"", system, MAX_PATH, L"system.ini");
    EXPECT_EQ(system, ShortSaver());
    TScreenSaver current;
    current.ReadCurrent();
    EXPECT_EQ(current.ScreenSaver, ShortSaver());
    // First the contents, then the key itself, so that no mapping is left to send the other tests'
    // screen saver away from the file.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kIniFileMappingKey) + L"\\system.ini").c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, (std::wstring(kIniFileMappingKey) + L"\\system.ini").c_str());
}

// Icon locations as Windows ships them: expandable strings.
struct IconValue {
    const wchar_t* classId;
    const wchar_t* name;
};
// The values each home holds, the Recycle Bin having three; an empty name is the key's unnamed
// value.
constexpr IconValue kIconValues[] = {{kMyComputerClass, L""},
                                     {kNetHoodClass, L""},
                                     {kRecycleBinClass, L""},
                                     {kRecycleBinClass, L"full"},
                                     {kRecycleBinClass, L"empty"}};

TEST_F(ThemeApplyTest, ThemeWithoutIconsKeepsTheIconsInForceAndEveryIconKeepsItsType) {
    // The value's name ends its text, for example "shell32.dll,full", so values swapped within the
    // Recycle Bin key would be noticed. All keys are created in both homes, which the Recycle Bin
    // needs in order to be written at all.
    for (const wchar_t* home : {kUserClassesKey, kExplorerClassesKey})
        for (const IconValue& icon : kIconValues)
            lvtest::registry::SetRegText(HKEY_CURRENT_USER, DefaultIconKey(home, icon.classId), icon.name,
                                         REG_EXPAND_SZ,
                                         L"%SystemRoot%\\system32\\shell32.dll," + std::wstring(icon.name));
    EXPECT_EQ(Load(FullTheme(folder_ / L"plain.bmp", {.icons = false})).Apply().notWritten, NotWritten{});
    for (const wchar_t* home : {kUserClassesKey, kExplorerClassesKey}) {
        for (const IconValue& icon : kIconValues) {
            SCOPED_TRACE(Narrow(DefaultIconKey(home, icon.classId) + L" " + icon.name));
            // Type and text are checked separately: rewriting the same text as a plain string
            // would pass a check of the text alone.
            const lvtest::registry::Raw raw =
                lvtest::registry::GetRaw(HKEY_CURRENT_USER, DefaultIconKey(home, icon.classId), icon.name);
            EXPECT_EQ(raw.type, static_cast<DWORD>(REG_EXPAND_SZ));
            EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, DefaultIconKey(home, icon.classId), icon.name),
                      L"%SystemRoot%\\system32\\shell32.dll," + std::wstring(icon.name))
                << "kept as it was";
        }
    }

    // A theme with icons replaces them, and each stays an expandable string.
    EXPECT_EQ(Load(FullTheme(folder_ / L"plain.bmp")).Apply().notWritten, NotWritten{});
    for (const wchar_t* home : {kUserClassesKey, kExplorerClassesKey}) {
        SCOPED_TRACE(Narrow(home));
        for (const IconValue& icon : kIconValues)
            EXPECT_EQ(
                lvtest::registry::GetRaw(HKEY_CURRENT_USER, DefaultIconKey(home, icon.classId), icon.name)
                    .type,
                static_cast<DWORD>(REG_EXPAND_SZ));
        // Unlike in the first test, the Recycle Bin key exists in both homes here, so both receive
        // its icons.
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, DefaultIconKey(home, kRecycleBinClass), L"full"),
                  L"C:\\Icons\\bin.dll,3");
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, DefaultIconKey(home, kNetHoodClass), L""),
                  L"C:\\Icons\\net.dll,2");
    }
}

TEST_F(ThemeApplyTest, ValueThatCannotBeWrittenIsNamedAndTheRestApplied) {
    // A Recycle Bin key the user may read but not change: it opens, and the write fails.
    const std::wstring key = DefaultIconKey(kUserClassesKey, kRecycleBinClass);
    for (const wchar_t* name : {L"", L"full", L"empty"})
        lvtest::SetRegString(HKEY_CURRENT_USER, key, name, L"old");
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // One entry, read access for everyone, and "P" keeps out whatever the parent key would pass
    // down. The key's owner can still change the permissions, which the restoring step depends on.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1,
                                                                     &readOnly, nullptr));
    HKEY handle = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, WRITE_DAC | KEY_READ, &handle), ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, readOnly), ERROR_SUCCESS);
    RegCloseKey(handle);
    LocalFree(readOnly);
    HKEY probe = nullptr;
    // Tries the access that Apply needs. If the key opens for writing despite its permissions,
    // there is no failure to observe and the test is skipped.
    const bool enforced =
        RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &probe) != ERROR_SUCCESS;
    if (probe)
        RegCloseKey(probe);
    lvtest::SetRegString(HKEY_CURRENT_USER, SoundEventKey(kSoundEvents[0]), L"", L"before");
    NotWritten notWritten;
    // Only the result is stored here. The checks wait until the permissions are restored, so a
    // failing one cannot leave a locked key behind for other tests.
    if (enforced)
        notWritten = Load(FullTheme(folder_ / L"plain.bmp")).Apply().notWritten;
    // Full access back, so that the key can go.
    PSECURITY_DESCRIPTOR open = nullptr;
    // Full access for everyone, without "P", so that inheritance is allowed again.
    ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;KA;;;WD)", SDDL_REVISION_1, &open, nullptr);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, WRITE_DAC, &handle) == ERROR_SUCCESS) {
        RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, open);
        RegCloseKey(handle);
    }
    // The conversion allocates the descriptor and leaves freeing it to the caller, as with the
    // first one.
    LocalFree(open);
    RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
    if (!enforced)
        GTEST_SKIP() << "this system does not enforce registry key permissions";
    const std::wstring where = L" (HKEY_CURRENT_USER\\" + key + L")";
    // One message for each value, in the order written, so a failed write does not stop the next
    // one; the unnamed value appears as ''.
    EXPECT_EQ(notWritten,
              (NotWritten{L"Failed to set data for ''" + where, L"Failed to set data for 'full'" + where,
                          L"Failed to set data for 'empty'" + where}));
    // Held "before" until Apply, so the theme's path shows that the sounds were still written
    // after the icons had failed.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, SoundEventKey(kSoundEvents[0]), L""),
              L"C:\\Sounds\\.Default.wav")
        << "the sounds come after the icons, and arrive";
}

} // namespace
} // namespace lv
