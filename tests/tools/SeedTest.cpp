/*
 * Runs the seeding against scratch registry keys and a scratch folder, then reads the result back
 * through the registry, the profile calls and the system's image loaders. SeedFixture prepares
 * those targets and hands them over in options, so a test calls lvseed::Seed(options) and uses the
 * paths in the returned report to find what was written. The helpers above the fixture turn a
 * missing key, file or picture into a value that can be compared, such as "<absent>", an empty
 * list or -1. A test that changes options must do so before it calls Seed.
 */
#include "SeedSandbox.h"
#include "base/Handles.h"
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <cstdio> // before the JPEG library's header, which uses FILE
#include <jpeglib.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using lv::JoinPath;
using lvtest::GetRegString;

// Cuts each character down to one byte, which keeps ASCII text intact; the result is used only in
// failure messages and traces, not in comparisons.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Returns "<absent>" when the file, section or key is missing, so a key that is present but empty
// can be told apart from one that was not written.
std::wstring Profile(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
    // The longest value read here is a metrics list: 340 byte values of up to three digits, each
    // with a space, come to about 1360 characters, well within the buffer.
    std::vector<wchar_t> buffer(8192);
    DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<absent>", buffer.data(),
                                       static_cast<DWORD>(buffer.size()), file.c_str());
    // The returned count leaves out the terminator, so the string is built from exactly the
    // characters copied.
    return std::wstring(buffer.data(), n);
}

// Lists the direct subkeys of a key. An empty path opens the root itself, and a key that cannot be
// opened gives an empty list, which the caller's count check then reports.
std::vector<std::wstring> SubkeyNames(HKEY root, const std::wstring& path) {
    std::vector<std::wstring> names;
    lv::RegKey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return names;
    // A registry key name has at most 255 characters, so this holds the longest one with its
    // terminator.
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // The call reads this as the buffer size and overwrites it with the name's length, so it
        // has to be set again for each subkey; otherwise a short name would leave too little room
        // for a longer one after it.
        DWORD len = 256;
        if (RegEnumKeyExW(key.get(), i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, len);
    }
    return names;
}

// A file that cannot be read gives an empty vector, the same as an empty file.
std::vector<unsigned char> ReadAll(const std::wstring& path) {
    std::string bytes = lv::ReadWholeFile(path).value_or(std::string());
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// The width of a bitmap (through the system) or of a JPEG file (through the program's
// JPEG library); -1 when it does not read.
int PictureWidth(const std::wstring& path) {
    // The suffix is compared exactly, in lower case; a file with another ending goes to the
    // system's bitmap loader below.
    if (path.size() > 4 && path.substr(path.size() - 4) == L".jpg") {
        std::vector<unsigned char> bytes = ReadAll(path);
        // Turns away a missing, empty or tiny file before the library is given a buffer with
        // nothing to parse.
        if (bytes.size() < 4)
            return -1;
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr jerr{};
        // The error handler must be in place before the decompressor is created, because creation
        // itself may report through it.
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_decompress(&cinfo);
        // The library reads straight from this memory without copying it, so bytes has to outlive
        // cinfo.
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        // Reading the header is enough to learn the width; no pixels are decoded.
        int width =
            jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK ? static_cast<int>(cinfo.image_width) : -1;
        jpeg_destroy_decompress(&cinfo);
        return width;
    }
    // Zero width and height without LR_DEFAULTSIZE keep the file's own dimensions, so the width
    // measured is the real one and not a scaled one.
    HANDLE bitmap = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!bitmap)
        return -1;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    return info.bmWidth;
}

// The seeding aimed at scratch keys and a scratch folder instead of the prefix's own.
class SeedFixture : public testing::Test {
protected:
    // The classes and machine roots are redirected as a whole. The current user and the users root
    // are instead replaced by two subkeys of the scratch path, passed through options.roots, so
    // the real HKEY_CURRENT_USER stays readable for checking that nothing leaked into it.
    void SetUp() override {
        scratch.Redirect(HKEY_CLASSES_ROOT);
        scratch.Redirect(HKEY_LOCAL_MACHINE);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (scratch.Path() + L"\\HKCU").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, user.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (scratch.Path() + L"\\HKU").c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, users.put(), nullptr),
                  ERROR_SUCCESS);
        // options holds plain handles; user and users keep owning the keys, which must stay open
        // for as long as Seed may run.
        options.roots.user = user.get();
        options.roots.users = users.get();
        options.filesRoot = files.Path();
    }

    // Members are destroyed in reverse order, so the user and users keys are closed before the
    // scratch registry that contains them goes away.
    lvtest::ScratchRegistry scratch;
    lvtest::ScratchFolder files;
    lv::RegKey user, users;
    lvseed::SeedOptions options;
};

// Checks the registered icon locations and file types against literal text. The expected values
// keep %SystemRoot% and %1 as written, so the comparison also shows that the variables were stored
// unexpanded.
TEST_F(SeedFixture, ShellClassesAndFileTypes) {
    lvseed::SeedReport report = lvseed::Seed(options);
    ASSERT_TRUE(report.Ok()) << report.firstError << " " << Narrow(report.firstErrorWhere);
    struct Case {
        const wchar_t* key;
        const wchar_t* name;
        const wchar_t* expected;
    } cases[] = {
        {L"CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon", L"", L"%SystemRoot%\\explorer.exe,0"},
        {L"CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon", L"Full",
         L"%SystemRoot%\\System32\\shell32.dll,32"},
        {L"CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon", L"Empty",
         L"%SystemRoot%\\System32\\shell32.dll,31"},
        {L"CLSID\\{208D2C60-3AEA-1069-A2D7-08002B30309D}\\defaulticon", L"",
         L"%SystemRoot%\\system32\\shell32.dll,17"},
        {L"CLSID\\{450D8FBA-AD25-11D0-98A8-0800361B1103}\\DefaultIcon", L"",
         L"%SystemRoot%\\system32\\mydocs.dll,0"},
        {L"CLSID\\{1A9BA3A0-143A-11CF-8350-444553540000}\\DefaultIcon", L"",
         L"%SystemRoot%\\system32\\shell32.dll,-173"},
        {L".txt", L"", L"txtfile"},
        {L"txtfile\\DefaultIcon", L"", L"%SystemRoot%\\system32\\shell32.dll,-152"},
        {L"icofile\\DefaultIcon", L"", L"%1"},
        {L"Paint.Picture\\DefaultIcon", L"", L"%1"},
        {L".zip\\defaulticon", L"", L"%SystemRoot%\\system32\\zipfldr.dll,0"},
    };
    // The trace names the key and value, since a failure inside the loop would otherwise show only
    // the two strings.
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.key) + " " + Narrow(c.name));
        EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, c.key, c.name), c.expected);
    }
    EXPECT_EQ(GetRegString(user.get(),
                           L"Software\\Microsoft\\Windows\\CurrentVersion\\explorer\\CLSID\\"
                           L"{645FF040-5081-101B-9F08-00AA002F954E}",
                           L""),
              L"Recycle Bin");
    // Nothing reached the prefix's own classes or current user.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Control Panel\\Cursors", L"Scheme Source"), L"<absent>");
}

// Checks that the folders named in the registry agree with the report and that the files named
// there exist on disk.
TEST_F(SeedFixture, VersionFoldersAndShellSettings) {
    lvseed::SeedReport report = lvseed::Seed(options);
    ASSERT_TRUE(report.Ok());
    // Registry lookups ignore case, so the differing capitals in these paths reach the same keys.
    const wchar_t nt[] = L"software\\microsoft\\windows NT\\currentversion";
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, nt, L"SystemRoot"), report.windows);
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, nt, L"ProgramFilesDir"), report.programFiles);
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, nt, L"CurrentVersion"), L"5.1");
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE,
                           L"software\\microsoft\\windows\\currentversion\\App Paths\\Themes.Exe", L"Path"),
              report.themes);
    EXPECT_EQ(GetRegString(user.get(),
                           L"Software\\microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                           L"Favorites"),
              report.favorites);
    EXPECT_EQ(GetRegString(user.get(), L"Software\\Wine\\AppDefaults\\lumivista.exe", L"Version"), L"winxp");
    EXPECT_TRUE(lv::IsDirectory(report.windows));
    EXPECT_TRUE(lv::IsDirectory(report.favorites));

    // "Shell Icons" and the cursors name files that exist.
    std::wstring closedFolder = GetRegString(
        HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons", L"3");
    // Makes sure there is a comma to cut at. The value has the form "folder.ico,0": a file and an
    // icon index, and cutting at the last comma leaves "folder.ico" even if the path has a comma
    // of its own.
    ASSERT_NE(closedFolder.find(L",0"), std::wstring::npos);
    EXPECT_TRUE(lv::PathExists(closedFolder.substr(0, closedFolder.rfind(L','))));
    // Only some of the icon slots are seeded; this one must stay unwritten, not be empty.
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE,
                           L"software\\microsoft\\windows\\currentversion\\Explorer\\Shell Icons", L"0"),
              L"<absent>");
    std::wstring arrow = GetRegString(user.get(), L"control panel\\Cursors", L"Arrow");
    EXPECT_TRUE(lv::PathExists(arrow)) << Narrow(arrow);
    // An empty string, not "<absent>": the value has to exist and name no file.
    EXPECT_EQ(GetRegString(user.get(), L"control panel\\Cursors", L"IBeam"), L"");
    EXPECT_TRUE(lv::PathExists(GetRegString(user.get(), L"Control Panel\\Desktop", L"Wallpaper")));
    EXPECT_TRUE(lv::PathExists(GetRegString(users.get(), L".default\\Control Panel\\Desktop", L"WallPaper")));
}

// Walks the icon folder and loads each entry through the system, which proves the files are well
// formed and of the kind their suffix promises.
TEST_F(SeedFixture, IconAndCursorFilesLoad) {
    lvseed::SeedReport report = lvseed::Seed(options);
    ASSERT_TRUE(report.Ok());
    WIN32_FIND_DATAW data;
    int icons = 0, cursors = 0;
    lv::UniqueFind find(FindFirstFileW(JoinPath(report.icons, L"*").c_str(), &data));
    ASSERT_TRUE(find);
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        SCOPED_TRACE(Narrow(name));
        std::wstring path = JoinPath(report.icons, name);
        // The suffix alone decides between cursor and icon, and with it how the image is loaded,
        // checked, counted and destroyed.
        bool isCursor = name.size() > 4 && name.substr(name.size() - 4) == L".cur";
        HANDLE image =
            LoadImageW(nullptr, path.c_str(), isCursor ? IMAGE_CURSOR : IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
        ASSERT_NE(image, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(static_cast<HICON>(image), &info));
        // The system's own view of the loaded image: fIcon is TRUE for an icon and FALSE for a
        // cursor.
        EXPECT_EQ(info.fIcon, isCursor ? FALSE : TRUE);
        // GetIconInfo makes new bitmaps that the caller must delete. The colour one is null for a
        // monochrome image, whose mask holds both halves.
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (isCursor) {
            DestroyCursor(static_cast<HCURSOR>(image));
            ++cursors;
        } else {
            DestroyIcon(static_cast<HICON>(image));
            // Index -1 with no output arrays asks only for the number of icons in the file, so
            // there is nothing to destroy afterwards.
            EXPECT_EQ(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u);
            ++icons;
        }
    } while (FindNextFileW(find.get(), &data));
    EXPECT_GE(icons, 8);
    EXPECT_GE(cursors, 6);
}

// Reads each theme file as a profile and follows its wallpaper path to the picture.
TEST_F(SeedFixture, ThemeFilesAndTheirWallpapers) {
    lvseed::SeedReport report = lvseed::Seed(options);
    ASSERT_TRUE(report.Ok());
    for (const wchar_t* name : {L"Ocean.Theme", L"Forest.Theme", L"Sunset.Theme"}) {
        SCOPED_TRACE(Narrow(name));
        std::wstring theme = JoinPath(report.themes, name);
        ASSERT_TRUE(lv::PathExists(theme));
        std::wstring wallpaper = Profile(theme, L"Control Panel\\Desktop", L"Wallpaper");
        // A search limited to position 0 is a prefix test. "%ThemeDir%" has ten characters, so
        // substr(10) below leaves the part to be joined to the themes folder.
        ASSERT_EQ(wallpaper.rfind(L"%ThemeDir%", 0), 0u) << Narrow(wallpaper);
        std::wstring file = JoinPath(report.themes, wallpaper.substr(10));
        // An unreadable picture gives -1 and fails here too, so this one check covers existence,
        // format and width.
        EXPECT_EQ(PictureWidth(file), 320) << Narrow(file);

        std::wstring my =
            Profile(theme, L"CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon", L"DefaultValue");
        EXPECT_NE(my, L"<absent>");
        EXPECT_NE(Profile(theme, L"CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}\\DefaultIcon", L"full"),
                  L"<absent>");
        EXPECT_EQ(Profile(theme, L"Control Panel\\Colors", L"ButtonFace"), L"236 233 216");
        // The metrics are the bytes of the ANSI structures, size field first.
        struct Metric {
            const wchar_t* key;
            std::size_t size;
        } metrics[] = {{L"IconMetrics", 76}, {L"NonclientMetrics", 340}};
        for (const Metric& m : metrics) {
            // Extraction stops at the first text that is not a number, so an "<absent>" value
            // yields no bytes and fails the size check.
            std::wistringstream numbers(Profile(theme, L"Metrics", m.key));
            std::vector<int> bytes;
            int b;
            while (numbers >> b) {
                EXPECT_TRUE(b >= 0 && b <= 255);
                bytes.push_back(b);
            }
            // Must hold before the first two elements are read below.
            ASSERT_EQ(bytes.size(), m.size);
            // The size is stored low byte first: 340 appears as 84 and 1, and 84 + 1 * 256 = 340,
            // while 76 appears as 76 and 0.
            EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(m.size));
        }
    }
}

// Covers the shortcut files and the two folders that take their icon from a Desktop.Ini, including
// the attributes set on them.
TEST_F(SeedFixture, FavoritesChannelAndFolderIcon) {
    lvseed::SeedReport report = lvseed::Seed(options);
    ASSERT_TRUE(report.Ok());
    std::wstring weather = JoinPath(report.favorites, L"Weather.url");
    EXPECT_EQ(Profile(weather, L"InternetShortcut", L"URL"), L"http://weather.invalid/");
    EXPECT_TRUE(lv::PathExists(Profile(weather, L"InternetShortcut", L"IconFile")));
    EXPECT_EQ(Profile(JoinPath(report.favorites, L"Sandbox Home.url"), L"InternetShortcut", L"IconFile"),
              L"<absent>");

    std::wstring channelIni = JoinPath(report.channel, L"Desktop.Ini");
    std::wstring icon = Profile(channelIni, L"channel", L"Icon");
    // The prefix has seven characters; what follows substr(7) is used as a plain path.
    ASSERT_EQ(icon.rfind(L"file://", 0), 0u);
    EXPECT_TRUE(lv::PathExists(icon.substr(7)));
    // Hidden alone; Wine reports the archive attribute beside it whatever was set.
    DWORD iniAttributes = GetFileAttributesW(channelIni.c_str());
    // The comparison is exact apart from the archive bit, so the all-ones result for a missing
    // file fails as well.
    EXPECT_EQ(iniAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(GetFileAttributesW(report.channel.c_str()) & FILE_ATTRIBUTE_SYSTEM);

    std::wstring folderIni = JoinPath(report.customFolder, L"Desktop.Ini");
    EXPECT_TRUE(lv::PathExists(Profile(folderIni, L".ShellClassInfo", L"Iconfile")));
    EXPECT_EQ(Profile(folderIni, L".ShellClassInfo", L"IconIndex"), L"0");
    EXPECT_TRUE(GetFileAttributesW(report.customFolder.c_str()) & FILE_ATTRIBUTE_SYSTEM);
}

// Seeding over an earlier result must succeed and report the same counts, so existing keys and
// files are neither an error nor left out of the totals.
TEST_F(SeedFixture, SeedingTwiceGivesTheSameResult) {
    lvseed::SeedReport first = lvseed::Seed(options);
    lvseed::SeedReport second = lvseed::Seed(options);
    EXPECT_TRUE(first.Ok());
    EXPECT_TRUE(second.Ok()) << second.firstError << " " << Narrow(second.firstErrorWhere);
    EXPECT_EQ(first.values, second.values);
    EXPECT_EQ(first.files, second.files);
}

// With the shell part switched off, only the generated entries are present, so the subkeys can be
// counted exactly.
TEST_F(SeedFixture, SyntheticTypesAndClasses) {
    options.shell = false;
    options.extraFileTypes = 50;
    options.extraClasses = 20;
    lvseed::SeedReport report = lvseed::Seed(options);
    ASSERT_TRUE(report.Ok());
    std::vector<std::wstring> top = SubkeyNames(HKEY_CLASSES_ROOT, L"");
    EXPECT_EQ(top.size(), 101u); // 50 extensions, 50 classes, "CLSID"
    EXPECT_EQ(SubkeyNames(HKEY_CLASSES_ROOT, L"CLSID").size(), 20u);
    EXPECT_EQ(GetRegString(HKEY_CLASSES_ROOT, lvseed::SyntheticExtension(7), L""),
              lvseed::SyntheticProgId(7));
    // The number is padded to five digits: 7 becomes 00007.
    EXPECT_EQ(lvseed::SyntheticExtension(7), L".lvsyn00007");
    // Index 50 exists for 50 types, and 20 for 20 classes, only if numbering starts at 1; counting
    // from 0 would end at 49 and 19.
    EXPECT_NE(GetRegString(HKEY_CLASSES_ROOT, lvseed::SyntheticProgId(50) + L"\\DefaultIcon", L""),
              L"<absent>");
    EXPECT_NE(
        GetRegString(HKEY_CLASSES_ROOT, L"CLSID\\" + lvseed::SyntheticClsid(20) + L"\\DefaultIcon", L""),
        L"<absent>");
    // Three values for a file type and two for a class: 150 + 40 = 190.
    EXPECT_EQ(report.values, 50 * 3 + 20 * 2);
}

} // namespace
