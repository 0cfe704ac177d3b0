/*
 * Works out the sandbox's folders and fills them with icons, cursors, wallpapers, themes,
 * shortcuts and folder settings files. SeedFolders stores the paths in the report; SeedFiles reads
 * them from there and hands each file to the writer, so SeedFolders has to run first. Each theme
 * is a table row that ThemeText expands into the text of a theme file, with its binary metrics
 * spelled out as decimal bytes. The icon and cursor tables are visible to the other seeding code
 * as well, which uses the cursor table to register the same files.
 */
#include "SeedParts.h"

#include "base/PathText.h"

#include <shlobj.h>

#include <cstdint>
#include <string>

namespace lvseed {

using lv::JoinPath;

// Several of these names are repeated as plain text in ThemeText, SeedFiles and SeedShellRegistry,
// so a file renamed here must be renamed there too. The extern declarations in SeedParts.h matter:
// without them a const table would be local to this source file and the others could not link to
// it.
const IconFileSpec kIconFiles[] = {
    {L"Blue Circle.ico", Shape::Circle, {40, 90, 220}},
    {L"Green Square.ico", Shape::Square, {40, 170, 60}},
    {L"Red Diamond.ico", Shape::Diamond, {210, 40, 40}},
    {L"Orange Ring.ico", Shape::Ring, {240, 140, 20}},
    {L"Yellow Folder.ico", Shape::Folder, {235, 200, 60}},
    {L"Open Folder.ico", Shape::Folder, {250, 225, 120}},
    {L"Grey Page.ico", Shape::Page, {170, 170, 180}},
    {L"Purple Cross.ico", Shape::Cross, {140, 60, 190}},
    // A name outside code page 1252: the program works with any file name.
    {L"\u0417\u0432\u0435\u0437\u0434\u0430 \u661f.ico", Shape::Diamond, {20, 160, 170}},
};
// Computed here because the header declares the array without a length, so sizeof cannot be
// applied to it elsewhere.
const std::size_t kIconFileCount = sizeof kIconFiles / sizeof kIconFiles[0];

// The second column must match the value names under "Control Panel\Cursors". The arrow's hot spot
// is its tip, the top-left pixel, while the other shapes use 16, 16, the middle of the 32x32
// image. The last row has no value name, so its file is written but not registered.
const CursorFileSpec kCursorFiles[] = {
    {L"Blue Arrow.cur", L"Arrow", Shape::Arrow, {30, 60, 200}, 0, 0},
    {L"Busy Ring.cur", L"Wait", Shape::Ring, {200, 120, 20}, 16, 16},
    {L"Working Ring.cur", L"AppStarting", Shape::Ring, {60, 160, 60}, 16, 16},
    {L"Precision Cross.cur", L"Crosshair", Shape::Cross, {20, 20, 20}, 16, 16},
    {L"Unavailable Circle.cur", L"No", Shape::Circle, {200, 30, 30}, 16, 16},
    {L"Move Diamond.cur", L"SizeAll", Shape::Diamond, {80, 80, 80}, 16, 16},
    {L"Spare Square.cur", nullptr, Shape::Square, {120, 120, 200}, 16, 16},
};
const std::size_t kCursorFileCount = sizeof kCursorFiles / sizeof kCursorFiles[0];

namespace {

// Asks Windows for a known folder, creating it when it does not exist yet. A failure gives an
// empty string, not an error, so callers build their paths on an empty base in that case.
std::wstring ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

// Holds what differs between themes; ThemeText writes everything else the same for each of them.
struct ThemeSpec {
    // The part before the first dot also becomes the name of the cursor scheme in the theme text.
    const wchar_t* file;
    // The ending chooses the format: SeedFiles makes a JPEG for ".jpg" and a bitmap for anything
    // else.
    const wchar_t* wallpaper;
    Rgb from, to;
    const wchar_t* background; // "Control Panel\Colors" Background
    const wchar_t* activeTitle;
    const wchar_t* tile; // TileWallpaper
    bool ownIcons;       // My Computer and Recycle Bin from the icon collection
};

// Forest differs from the other two in format, tiling and icons, so both branches of each of these
// choices are used.
const ThemeSpec kThemes[] = {
    {L"Ocean.Theme",
     L"Ocean Wallpaper.bmp",
     {10, 40, 120},
     {40, 170, 200},
     L"0 64 128",
     L"0 84 227",
     L"0",
     true},
    {L"Forest.Theme",
     L"Forest Wallpaper.jpg",
     {20, 70, 20},
     {150, 200, 90},
     L"0 96 32",
     L"40 110 40",
     L"1",
     false},
    {L"Sunset.Theme",
     L"Sunset Wallpaper.bmp",
     {120, 30, 60},
     {250, 190, 80},
     L"128 32 64",
     L"180 60 40",
     L"0",
     true},
};

// The bytes of an ANSI LOGFONT for the theme's metrics: height, weight and face name.
void AppendFont(std::vector<std::uint8_t>& out, int height, int weight, const char* face) {
    // The cast to unsigned comes before the shift so that negative heights split into plain two's
    // complement bytes: -11 becomes 245 255 255 255.
    auto put32 = [&](std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    };
    // Between height and weight stand width, escapement and orientation, all left at 0.
    put32(height);
    put32(0);
    put32(0);
    put32(0);
    put32(weight);
    for (int i = 0; i < 8; ++i) // italic, underline, strike-out, char set, precisions, quality, pitch
        out.push_back(0);
    // The name fills a fixed 32-byte field: face stops moving at its terminator, so the rest
    // becomes zeros. A name may have at most 31 characters to keep a closing zero. The whole font
    // is 20 + 8 + 32 = 60 bytes, which the size fields of both metrics blocks count on.
    for (int i = 0; i < 32; ++i)
        out.push_back(static_cast<std::uint8_t>(*face ? *face++ : 0));
}

// Separates the bytes with single spaces and leaves none at the end: the number 76 stored in four
// bytes reads "76 0 0 0". No bytes give an empty string.
std::wstring AsDecimalBytes(const std::vector<std::uint8_t>& bytes) {
    std::wstring text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            text += L' ';
        text += std::to_wstring(bytes[i]);
    }
    return text;
}

std::vector<std::uint8_t> IconMetricsBytes() {
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    };
    // The structure's own size comes first: four 32-bit fields and one font, 16 + 60 = 76. It must
    // change with the layout below.
    put32(76);
    put32(75); // horizontal spacing
    put32(75); // vertical spacing
    put32(1);  // title wrap
    AppendFont(out, -11, 400, "Tahoma");
    return out;
}

std::vector<std::uint8_t> NonClientMetricsBytes() {
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    };
    // The size of the whole block: 24 bytes of leading fields, five fonts of 60 bytes and two
    // pairs of 32-bit fields, 24 + 300 + 16 = 340.
    put32(340);
    put32(1);  // border
    put32(16); // scroll width
    put32(16); // scroll height
    put32(18); // caption width
    put32(18); // caption height
    AppendFont(out, -11, 700, "Trebuchet MS");
    // Width and height of the small caption, followed by its font.
    put32(12);
    put32(15);
    AppendFont(out, -11, 700, "Tahoma");
    // Width and height of the menu bar, followed by the menu, status and message fonts. The three
    // are alike now, but each has its own place in the structure.
    put32(18);
    put32(19);
    AppendFont(out, -11, 400, "Tahoma");
    AppendFont(out, -11, 400, "Tahoma");
    AppendFont(out, -11, 400, "Tahoma");
    return out;
}

// Builds the text strictly in call order: an entry belongs to the section opened last, and end
// only adds a blank line. Of the report it uses just the icon folder. Names such as %WinDir% are
// written without a backslash after them, so their replacement has to end in one.
std::wstring ThemeText(const ThemeSpec& t, const SeedReport& folders) {
    const std::wstring icons = folders.icons;
    std::wstring text = L"; A desktop theme of the sandbox\r\n\r\n";
    auto section = [&](const std::wstring& name) { text += L"[" + name + L"]\r\n"; };
    auto entry = [&](const std::wstring& key, const std::wstring& value) {
        text += key + L"=" + value + L"\r\n";
    };
    auto end = [&] { text += L"\r\n"; };

    // The My Computer object. Icons are written as "file,index", and the index is 0 for files of
    // the collection because each holds a single icon.
    section(L"CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon");
    entry(L"DefaultValue",
          t.ownIcons ? JoinPath(icons, L"Blue Circle.ico") + L",0" : L"%WinDir%explorer.exe,0");
    end();
    section(L"CLSID\\{208D2C60-3AEA-1069-A2D7-08002B30309D}\\DefaultIcon");
    entry(L"DefaultValue", L"%WinDir%SYSTEM32\\shell32.dll,17");
    end();
    section(L"CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon");
    // The Recycle Bin needs an icon for each state; its default repeats the empty one, with the
    // collection's icons as well as with the system's.
    entry(L"full",
          t.ownIcons ? JoinPath(icons, L"Red Diamond.ico") + L",0" : L"%WinDir%SYSTEM32\\shell32.dll,32");
    entry(L"empty",
          t.ownIcons ? JoinPath(icons, L"Green Square.ico") + L",0" : L"%WinDir%SYSTEM32\\shell32.dll,31");
    entry(L"DefaultValue",
          t.ownIcons ? JoinPath(icons, L"Green Square.ico") + L",0" : L"%WinDir%SYSTEM32\\shell32.dll,31");
    end();
    section(L"Control Panel\\Cursors");
    // These names must match kCursorFiles, since nothing here looks them up in the table. An empty
    // value, as for Help, names no file for that cursor.
    entry(L"Arrow", JoinPath(icons, L"Blue Arrow.cur"));
    entry(L"Wait", JoinPath(icons, L"Busy Ring.cur"));
    entry(L"AppStarting", JoinPath(icons, L"Working Ring.cur"));
    entry(L"Crosshair", JoinPath(icons, L"Precision Cross.cur"));
    entry(L"Help", L"");
    entry(L"IBeam", L"");
    entry(L"No", JoinPath(icons, L"Unavailable Circle.cur"));
    entry(L"NWPen", L"");
    entry(L"SizeAll", JoinPath(icons, L"Move Diamond.cur"));
    entry(L"SizeNESW", L"");
    entry(L"SizeNS", L"");
    entry(L"SizeNWSE", L"");
    entry(L"SizeWE", L"");
    entry(L"UpArrow", L"");
    // Cuts the file name at its first dot: "Ocean.Theme" gives "Ocean". A name without a dot would
    // be used whole, as find then returns npos.
    entry(L"DefaultValue", std::wstring(t.file).substr(0, std::wstring(t.file).find(L'.')));
    end();
    section(L"Control Panel\\Colors");
    // Pairs of colour name and "red green blue" text that all themes share; not all are grey.
    // Background and ActiveTitle are missing because they come from the theme's own row.
    const wchar_t* greys[][2] = {
        {L"ActiveBorder", L"212 208 200"},
        {L"AppWorkspace", L"128 128 128"},
        {L"ButtonDkShadow", L"64 64 64"},
        {L"ButtonFace", L"236 233 216"},
        {L"ButtonHilight", L"255 255 255"},
        {L"ButtonLight", L"241 239 226"},
        {L"ButtonShadow", L"172 168 153"},
        {L"ButtonText", L"0 0 0"},
        {L"GrayText", L"172 168 153"},
        {L"Hilight", L"49 106 197"},
        {L"HilightText", L"255 255 255"},
        {L"InactiveBorder", L"212 208 200"},
        {L"InactiveTitle", L"122 150 223"},
        {L"InactiveTitleText", L"216 228 248"},
        {L"InfoText", L"0 0 0"},
        {L"InfoWindow", L"255 255 225"},
        {L"Menu", L"255 255 255"},
        {L"MenuText", L"0 0 0"},
        {L"Scrollbar", L"212 208 200"},
        {L"TitleText", L"255 255 255"},
        {L"Window", L"255 255 255"},
        {L"WindowFrame", L"0 0 0"},
        {L"WindowText", L"0 0 0"},
    };
    entry(L"Background", t.background);
    entry(L"ActiveTitle", t.activeTitle);
    for (const auto& g : greys)
        entry(g[0], g[1]);
    end();
    section(L"AppEvents\\Schemes\\Apps\\.Default\\.Default\\.Current");
    entry(L"DefaultValue", L"%WinDir%media\\Windows XP Ding.wav");
    end();
    section(L"AppEvents\\Schemes\\Apps\\.Default\\SystemStart\\.Current");
    entry(L"DefaultValue", L"%ThemeDir%Startup.wav");
    end();
    section(L"AppEvents\\Schemes\\Apps\\Explorer\\EmptyRecycleBin\\.Current");
    entry(L"DefaultValue", L"%WinDir%media\\Windows XP Recycle.wav");
    end();
    section(L"Control Panel\\Desktop");
    // Named relative to the theme folder, which works because SeedFiles puts the picture beside
    // the theme file.
    entry(L"Wallpaper", std::wstring(L"%ThemeDir%") + t.wallpaper);
    entry(L"TileWallpaper", t.tile);
    entry(L"Pattern", L"(None)");
    end();
    section(L"boot");
    entry(L"SCRNSAVE.EXE", L"%WinDir%system32\\logon.scr");
    end();
    section(L"Metrics");
    entry(L"IconMetrics", AsDecimalBytes(IconMetricsBytes()));
    entry(L"NonclientMetrics", AsDecimalBytes(NonClientMetricsBytes()));
    end();
    return text;
}

} // namespace

// An empty root means the real folders of this Windows installation; any other root gets all of
// them as subfolders, with fixed names.
void SeedFolders(const std::wstring& filesRoot, SeedReport& r) {
    if (filesRoot.empty()) {
        wchar_t windows[MAX_PATH] = {};
        // The buffer starts zeroed, so if this call fails r.windows ends up empty and the drive
        // letter below falls back to C.
        GetWindowsDirectoryW(windows, MAX_PATH);
        r.windows = windows;
        r.programFiles = ShellFolder(CSIDL_PROGRAM_FILES);
        r.favorites = ShellFolder(CSIDL_FAVORITES);
        // Uses the drive Windows is on: "D:\WINDOWS" gives "D:\My Projects".
        r.customFolder = std::wstring(1, r.windows.empty() ? L'C' : r.windows[0]) + L":\\My Projects";
    } else {
        r.windows = JoinPath(filesRoot, L"WINDOWS");
        r.programFiles = JoinPath(filesRoot, L"Program Files");
        r.favorites = JoinPath(filesRoot, L"Favorites");
        r.customFolder = JoinPath(filesRoot, L"My Projects");
    }
    // These three build on the program and favorites folders, so they must come after both
    // branches.
    r.themes = JoinPath(r.programFiles, L"Plus!\\Themes");
    r.icons = JoinPath(r.programFiles, L"Icon Collection");
    r.channel = JoinPath(r.favorites, L"Channels\\Sandbox News");
}

// Takes all paths from the report and works out none of the base folders itself. Attributes are
// set last for each folder, once the files in it exist.
void SeedFiles(const SeedReport& f, SeedWriter& w) {
    w.Folder(f.windows);
    w.Folder(f.programFiles);
    for (std::size_t i = 0; i < kIconFileCount; ++i)
        w.File(JoinPath(f.icons, kIconFiles[i].name),
               MakeIconFile(kIconFiles[i].shape, kIconFiles[i].colour));
    for (std::size_t i = 0; i < kCursorFileCount; ++i) {
        const CursorFileSpec& c = kCursorFiles[i];
        w.File(JoinPath(f.icons, c.name), MakeCursorFile(c.shape, c.colour, c.hotX, c.hotY));
    }

    for (const ThemeSpec& t : kThemes) {
        std::wstring wallpaper = t.wallpaper;
        // The length is tested first because size() - 4 would wrap around for a shorter name and
        // substr would throw. The comparison is case-sensitive: a name ending in ".JPG" would get
        // bitmap content.
        bool jpeg = wallpaper.size() > 4 && wallpaper.substr(wallpaper.size() - 4) == L".jpg";
        w.File(JoinPath(f.themes, wallpaper),
               jpeg ? MakeJpegFile(320, 240, t.from, t.to) : MakeBitmapFile(320, 240, t.from, t.to));
        w.TextFile(JoinPath(f.themes, t.file), ThemeText(t, f));
    }
    // Bitmaps for the start-up screen and the browser logo fields.
    w.File(JoinPath(f.windows, L"Sandbox Logon.bmp"), MakeBitmapFile(160, 120, {0, 50, 150}, {90, 140, 230}));
    // 38 wide and 380 high, that is ten squares stacked on top of each other.
    w.File(JoinPath(f.windows, L"Sandbox Brand.bmp"),
           MakeBitmapFile(38, 38 * 10, {255, 255, 255}, {60, 100, 200}));

    // Favorites: Internet shortcuts, one with its own icon, one in a subfolder, and a
    // channel folder whose "Desktop.Ini" names its icon as a file address.
    w.Folder(f.favorites);
    w.TextFile(JoinPath(f.favorites, L"Sandbox Home.url"),
               L"[InternetShortcut]\r\nURL=http://sandbox.invalid/\r\n");
    // Here [InternetShortcut] is the second section, so a reader has to find it by name. The icon
    // is a file of the collection written above.
    w.TextFile(JoinPath(f.favorites, L"Weather.url"),
               L"[DEFAULT]\r\nBASEURL=http://weather.invalid/\r\n[InternetShortcut]\r\nURL=http://"
               L"weather.invalid/\r\n"
               L"IconFile=" +
                   JoinPath(f.icons, L"Orange Ring.ico") +
                   L"\r\nIconIndex=0\r\nModified=C0A0E5A3C4D2C201A3\r\n");
    // The Links folder gets no Folder call of its own; creating it is left to the writer.
    w.TextFile(JoinPath(f.favorites, L"Links\\Search.url"),
               L"[InternetShortcut]\r\nURL=http://search.invalid/\r\n");
    // This shortcut's icon is in explorer.exe of the report's Windows folder, a file that
    // SeedFiles does not write.
    w.TextFile(JoinPath(f.favorites, L"Links\\News.url"),
               L"[InternetShortcut]\r\nURL=http://news.invalid/\r\nIconFile=" +
                   JoinPath(f.windows, L"explorer.exe") + L"\r\nIconIndex=0\r\n");
    std::wstring channelIni = JoinPath(f.channel, L"Desktop.Ini");
    w.TextFile(
        channelIni,
        L"[.ShellClassInfo]\r\nConfirmFileOp=0\r\nIconFile=" + JoinPath(f.icons, L"Blue Circle.ico") +
            L"\r\nIconIndex=0\r\n\r\n[Channel]\r\nCDFURL=http://news.invalid/channel.cdf\r\nIcon=file://" +
            JoinPath(f.icons, L"Blue Circle.ico") + L"\r\nLogo=\r\n");
    w.TextFile(JoinPath(f.channel, L"Front Page.url"), L"[InternetShortcut]\r\nURL=http://news.invalid/\r\n");
    w.Attributes(channelIni, FILE_ATTRIBUTE_HIDDEN, false);
    // Explorer reads a folder's Desktop.ini only when the folder itself is marked system or
    // read-only; without this the channel would show the ordinary folder icon. The last argument
    // is true for folders and false for files.
    w.Attributes(f.channel, FILE_ATTRIBUTE_SYSTEM, true);

    // A folder that shows its own icon, and one beside it that does not.
    std::wstring folderIni = JoinPath(f.customFolder, L"Desktop.Ini");
    w.TextFile(folderIni, L"[.ShellClassInfo]\r\nIconFile=" + JoinPath(f.icons, L"Yellow Folder.ico") +
                              L"\r\nIconIndex=0\r\nInfoTip=Projects of the sandbox\r\n");
    w.TextFile(JoinPath(f.customFolder, L"Readme.txt"), L"A folder with an icon of its own.\r\n");
    w.Folder(JoinPath(f.customFolder, L"Plain Folder"));
    w.Attributes(folderIni, FILE_ATTRIBUTE_HIDDEN, false);
    // Needed for the same reason as for the channel folder: without the mark the yellow icon would
    // not appear.
    w.Attributes(f.customFolder, FILE_ATTRIBUTE_SYSTEM, true);
}

} // namespace lvseed
