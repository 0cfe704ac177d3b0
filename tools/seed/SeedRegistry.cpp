/*
 * Writes the registry of a Windows XP machine with some settings customised: file types, shell
 * objects, icons, cursors, desktop, Explorer options, version and theme program. Two tables drive
 * the classes part, and the cursor table of the file seeding drives most of the cursor scheme; the
 * rest are single writer calls. Paths are taken from the report, so it must be filled before this
 * runs. An empty value name stands for the default value of a key.
 */
#include "SeedParts.h"

#include "base/PathText.h"

namespace lvseed {

using lv::JoinPath;

namespace {

// Used below both the user's root and the machine's, which hold different Explorer settings under
// the same path.
const wchar_t kExplorer[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

// Each row becomes two linked keys, the extension and its class. In an icon text a negative number
// is a resource identifier, while zero or a positive one is a position in the file. "%1" stands
// for the file itself, so each such file shows its own picture.
struct FileType {
    const wchar_t* extension;
    const wchar_t* progId;
    const wchar_t* description;
    const wchar_t* icon; // DefaultIcon of the class; nullptr: none
};

// File types as a Windows XP machine registers them.
const FileType kFileTypes[] = {
    {L".txt", L"txtfile", L"Text Document", L"%SystemRoot%\\system32\\shell32.dll,-152"},
    {L".ini", L"inifile", L"Configuration Settings", L"%SystemRoot%\\system32\\shell32.dll,-151"},
    {L".bat", L"batfile", L"MS-DOS Batch File", L"%SystemRoot%\\System32\\shell32.dll,-153"},
    {L".dll", L"dllfile", L"Application Extension", L"%SystemRoot%\\System32\\shell32.dll,-154"},
    {L".exe", L"exefile", L"Application", L"%1"},
    {L".scr", L"scrfile", L"Screen Saver", L"%1"},
    {L".ico", L"icofile", L"Icon", L"%1"},
    {L".bmp", L"Paint.Picture", L"Bitmap Image", L"%1"},
    {L".cur", L"curfile", L"Cursor", L"%1"},
    {L".ani", L"anifile", L"Animated Cursor", L"%1"},
    {L".jpg", L"jpegfile", L"JPEG Image", L"%SystemRoot%\\System32\\shimgvw.dll,2"},
    {L".gif", L"giffile", L"GIF Image", L"%SystemRoot%\\System32\\shimgvw.dll,3"},
    {L".htm", L"htmlfile", L"HTML Document", L"%SystemRoot%\\system32\\shdocvw.dll,1"},
    {L".url", L"InternetShortcut", L"Internet Shortcut", L"%SystemRoot%\\system32\\url.dll,5"},
    {L".lnk", L"lnkfile", L"Shortcut", nullptr},
    {L".theme", L"themefile", L"Windows Theme File", L"%SystemRoot%\\system32\\themeui.dll,0"},
    {L".wav", L"soundrec", L"Wave Sound", L"%SystemRoot%\\system32\\sndrec32.exe,1"},
    {L".rtf", L"rtffile", L"Rich Text Format", L"%ProgramFiles%\\Windows NT\\Accessories\\WORDPAD.EXE,1"},
    {L".hlp", L"hlpfile", L"Help File", L"%SystemRoot%\\System32\\shell32.dll,23"},
    {L".chm", L"chm.file", L"Compiled HTML Help file", L"%SystemRoot%\\System32\\hh.exe,0"},
    {L".zip", L"CompressedFolder", L"Compressed (zipped) Folder", L"%SystemRoot%\\system32\\zipfldr.dll"},
    {L".inf", L"inffile", L"Setup Information", L"%SystemRoot%\\system32\\shell32.dll,-151"},
    {L".reg", L"regfile", L"Registration Entries", L"%SystemRoot%\\regedit.exe,1"},
    {L".msi", L"Msi.Package", L"Windows Installer Package", L"%SystemRoot%\\System32\\msiexec.exe,0"},
};

// Becomes one key under "CLSID". Unlike in FileType the icon may not be null here, as the loop
// writes it without a test.
struct ShellClass {
    const wchar_t* clsid;
    const wchar_t* name;
    const wchar_t* icon; // DefaultIcon default value
};

// The shell's own objects, the class identifiers the program's catalogue names.
const ShellClass kShellClasses[] = {
    {L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"My Computer", L"%SystemRoot%\\explorer.exe,0"},
    {L"{208D2C60-3AEA-1069-A2D7-08002B30309D}", L"My Network Places",
     L"%SystemRoot%\\system32\\shell32.dll,17"},
    {L"{645FF040-5081-101B-9F08-00AA002F954E}", L"Recycle Bin", L"%SystemRoot%\\System32\\shell32.dll,31"},
    {L"{00028B00-0000-0000-C000-000000000046}", L"The Microsoft Network",
     L"%ProgramFiles%\\The Microsoft Network\\Mosstub.dll,0"},
    {L"{00020D75-0000-0000-C000-000000000046}", L"Inbox", L"%SystemRoot%\\system32\\mapi32.dll,3"},
    {L"{871C5380-42A0-1069-A2EA-08002B30309D}", L"Internet",
     L"%ProgramFiles%\\Internet Explorer\\iexplore.exe,-32528"},
    {L"{85BBD920-42A0-1069-A2E4-08002B30309D}", L"Briefcase", L"%SystemRoot%\\system32\\syncui.dll,0"},
    {L"{4B876A40-4EE8-11D1-811E-00C04FB98EEC}", L"Setup the Microsoft Network",
     L"%SystemRoot%\\system32\\shell32.dll,21"},
    {L"{450D8FBA-AD25-11D0-98A8-0800361B1103}", L"My Documents", L"%SystemRoot%\\system32\\mydocs.dll,0"},
    {L"{992CFFA0-F557-101A-88EC-00DD010CCC48}", L"Network Connections",
     L"%SystemRoot%\\system32\\shell32.dll,33"},
    {L"{21EC2020-3AEA-1069-A2DD-08002B30309D}", L"Control Panel",
     L"%SystemRoot%\\System32\\shell32.dll,-137"},
    {L"{2227A280-3AEA-1069-A2DE-08002B30309D}", L"Printers and Faxes",
     L"%SystemRoot%\\system32\\shell32.dll,-138"},
    {L"{FF393560-C2A7-11CF-BFF4-444553540000}", L"History", L"%SystemRoot%\\system32\\shdocvw.dll,-20780"},
    {L"{1A9BA3A0-143A-11CF-8350-444553540000}", L"Favorites", L"%SystemRoot%\\system32\\shell32.dll,-173"},
};

} // namespace

// Only writes and reads nothing back, so a later write to the same value would replace an earlier
// one. Of the report it uses the icon, theme, favorites, Windows and program folders; the channel
// and the custom folder need no registry entries here.
void SeedShellRegistry(const RegistryRoots& roots, const SeedReport& f, SeedWriter& w) {
    // Registered file types: the extension names its class, the class holds the icon.
    for (const FileType& t : kFileTypes) {
        // For ".txt" this makes the key ".txt" point to "txtfile", whose own key then gets the
        // description and the icon.
        w.String(roots.classes, t.extension, L"", t.progId);
        w.String(roots.classes, t.progId, L"", t.description);
        // A class without an icon, as for ".lnk", gets no DefaultIcon key at all rather than an
        // empty one.
        if (t.icon)
            w.ExpandString(roots.classes, std::wstring(t.progId) + L"\\DefaultIcon", L"", t.icon);
    }
    // The Zip Archive item reads the extension's own "defaulticon".
    w.String(roots.classes, L".zip\\DefaultIcon", L"", L"%SystemRoot%\\system32\\zipfldr.dll,0");
    // One type of the sandbox with an icon from the collection.
    w.String(roots.classes, L".lvproj", L"", L"Sandbox.Project");
    w.String(roots.classes, L"Sandbox.Project", L"", L"Sandbox Project");
    // A plain string is enough, since the path comes complete from the report and needs no
    // variable expanded.
    w.String(roots.classes, L"Sandbox.Project\\DefaultIcon", L"",
             JoinPath(f.icons, L"Purple Cross.ico") + L",0");

    for (const ShellClass& c : kShellClasses) {
        // The identifiers in the table already have their braces, so the key is simply "CLSID\"
        // and the text.
        std::wstring key = std::wstring(L"CLSID\\") + c.clsid;
        w.String(roots.classes, key, L"", c.name);
        w.ExpandString(roots.classes, key + L"\\DefaultIcon", L"", c.icon);
    }
    // The loop above has already made this key and set its default to icon 31. The two named
    // values add an icon for each state, and Empty repeats that 31.
    const std::wstring recycle = L"CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon";
    w.ExpandString(roots.classes, recycle, L"Full", L"%SystemRoot%\\System32\\shell32.dll,32");
    w.ExpandString(roots.classes, recycle, L"Empty", L"%SystemRoot%\\System32\\shell32.dll,31");

    // Windows XP keeps the Recycle Bin's name and its current icons per user too.
    const std::wstring userRecycle =
        std::wstring(kExplorer) + L"\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}";
    w.String(roots.user, userRecycle, L"", L"Recycle Bin");
    // The default value is the icon in use. It equals Empty here, so the bin starts out looking
    // empty; a change to one of them should be made to both.
    w.ExpandString(roots.user, userRecycle + L"\\DefaultIcon", L"",
                   L"%SystemRoot%\\System32\\shell32.dll,31");
    w.ExpandString(roots.user, userRecycle + L"\\DefaultIcon", L"Full",
                   L"%SystemRoot%\\System32\\shell32.dll,32");
    w.ExpandString(roots.user, userRecycle + L"\\DefaultIcon", L"Empty",
                   L"%SystemRoot%\\System32\\shell32.dll,31");

    // "Shell Icons": a few numbers customised, the rest left to shell32.
    const std::wstring shellIcons = std::wstring(kExplorer) + L"\\Shell Icons";
    // The value name is the number of the shell32 icon to replace, the data is the replacement as
    // "file,index". An .ico file holds one icon in two sizes, hence index 0 in all four.
    w.String(roots.machine, shellIcons, L"3", JoinPath(f.icons, L"Yellow Folder.ico") + L",0");
    w.String(roots.machine, shellIcons, L"4", JoinPath(f.icons, L"Open Folder.ico") + L",0");
    w.String(roots.machine, shellIcons, L"19", JoinPath(f.icons, L"Orange Ring.ico") + L",0");
    w.String(roots.machine, shellIcons, L"34", JoinPath(f.icons, L"Grey Page.ico") + L",0");
    // The count is stored as text, not as a DWORD.
    w.String(roots.machine, kExplorer, L"Max Cached Icons", L"2048");

    // The cursor scheme: some cursors from the collection, the others the default.
    w.String(roots.user, L"Control Panel\\Cursors", L"", L"Sandbox");
    w.DWord(roots.user, L"Control Panel\\Cursors", L"Scheme Source", 2);
    // Together with the six named in kCursorFiles these nine make up the scheme. A name should be
    // in only one of the two places: the table is written afterwards, so its file would replace
    // the empty value.
    const wchar_t* defaults[] = {L"Help",     L"IBeam",    L"NWPen",   L"SizeNS", L"SizeWE",
                                 L"SizeNWSE", L"SizeNESW", L"UpArrow", L"Hand"};
    for (const wchar_t* name : defaults)
        w.ExpandString(roots.user, L"Control Panel\\Cursors", name, L"");
    // The spare cursor has no value name and is skipped here; it exists only as a file in the icon
    // folder.
    for (std::size_t i = 0; i < kCursorFileCount; ++i)
        if (kCursorFiles[i].value)
            w.ExpandString(roots.user, L"Control Panel\\Cursors", kCursorFiles[i].value,
                           JoinPath(f.icons, kCursorFiles[i].name));

    // The desktop, its icon metrics and the Explorer options the settings pages show.
    w.String(roots.user, L"Control Panel\\Desktop", L"Wallpaper", JoinPath(f.themes, L"Ocean Wallpaper.bmp"));
    // Tiling off and style 2 together mean a stretched wallpaper: WallpaperStyleItemFor turns this
    // pair into kStyleStretch. With "1" here the style below would no longer count.
    w.String(roots.user, L"Control Panel\\Desktop", L"TileWallpaper", L"0");
    w.String(roots.user, L"Control Panel\\Desktop", L"WallpaperStyle", L"2");
    w.String(roots.user, L"Control Panel\\Desktop", L"Pattern", L"(None)");
    // Sizes under WindowMetrics are stored as text, so both numbers are strings.
    w.String(roots.user, L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon Size", L"32");
    w.String(roots.user, L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon BPP", L"32");
    w.Binary(roots.user, kExplorer, L"ShellState",
             {0x24, 0, 0, 0, 0x1c, 0x08, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
              0,    0, 1, 0, 0,    0,    0x0d, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0});
    w.DWord(roots.user, std::wstring(kExplorer) + L"\\Advanced", L"ShowInfoTip", 1);
    // Windows keeps this folder twice: "Shell Folders" holds the finished path, while "User Shell
    // Folders" may contain variables and is therefore of the expandable type. Both get the same
    // path so that they agree whichever one is read.
    w.String(roots.user, std::wstring(kExplorer) + L"\\Shell Folders", L"Favorites", f.favorites);
    w.ExpandString(roots.user, std::wstring(kExplorer) + L"\\User Shell Folders", L"Favorites", f.favorites);

    // The Windows XP version and folders.
    const wchar_t* versionKeys[] = {L"Software\\Microsoft\\Windows NT\\CurrentVersion",
                                    L"Software\\Microsoft\\Windows\\CurrentVersion"};
    // Both keys get both folders, so a program finds them whether it looks under "Windows NT" or
    // under "Windows".
    for (const wchar_t* key : versionKeys) {
        w.String(roots.machine, key, L"SystemRoot", f.windows);
        w.String(roots.machine, key, L"ProgramFilesDir", f.programFiles);
    }
    // The same key as the first of versionKeys. The values below are stored as text and go
    // together: Windows XP is version 5.1, build 2600.
    const wchar_t nt[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion";
    w.String(roots.machine, nt, L"CurrentVersion", L"5.1");
    w.String(roots.machine, nt, L"CurrentBuildNumber", L"2600");
    w.String(roots.machine, nt, L"CSDVersion", L"Service Pack 3");
    w.String(roots.machine, nt, L"ProductName", L"Microsoft Windows XP");

    // Wine reports Windows XP to the program, as the machine this configuration comes
    // from would (Wine's own default is a later Windows).
    w.String(roots.user, L"Software\\Wine\\AppDefaults\\lumivista.exe", L"Version", L"winxp");

    // The registered theme program; its "Path" is the theme folder.
    const wchar_t themesExe[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Themes.Exe";
    // The default value of an "App Paths" key is the program's full path. SeedFiles writes no such
    // program, so only the registration exists.
    w.String(roots.machine, themesExe, L"", JoinPath(f.programFiles, L"Plus!\\Themes.exe"));
    w.String(roots.machine, themesExe, L"Path", f.themes);

    // The default user's start-up wallpaper and the browser logos.
    w.String(roots.users, L".DEFAULT\\Control Panel\\Desktop", L"Wallpaper",
             JoinPath(f.windows, L"Sandbox Logon.bmp"));
    // roots.users holds the profiles by name, so the path starts with ".DEFAULT"; under roots.user
    // the same kind of path starts at "Software".
    const wchar_t toolbar[] = L".DEFAULT\\Software\\Microsoft\\Internet Explorer\\Toolbar";
    // Both logo values name the same bitmap, the one SeedFiles writes into the Windows folder; its
    // name must stay the same in both places.
    w.String(roots.users, toolbar, L"BrandBitmap", JoinPath(f.windows, L"Sandbox Brand.bmp"));
    w.String(roots.users, toolbar, L"SmBrandBitmap", JoinPath(f.windows, L"Sandbox Brand.bmp"));
}

} // namespace lvseed
