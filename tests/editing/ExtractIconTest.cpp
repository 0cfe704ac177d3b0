// "Extract Icon" on every page kind, with the stand-in icon editor copied under the
// editor's name: what the editor is started with (its one parameter and its working
// folder), where it is looked for, and the alert when it cannot be started.
#include "EditingFixture.h"

#include "base/FileUtils.h"
#include "base/Utf8.h"
#include "editing/ExtractIcon.h"
#include "support/ChildProcess.h"
#include "support/ScriptedUserInterface.h"

#include <cstring>
#include <sstream>

namespace {

using namespace lv;
using lvtest::EditingTest;
using lvtest::ScriptedUserInterface;

// What the stand-in editor recorded of its start.
struct EditorRecord {
    // The record's first line, with the quotes still on it when the editor was given some. Tests
    // that must tell a quoted parameter from an unquoted one compare this field.
    std::wstring parameter;
    // The same parameter after splitting into arguments, which takes the quotes away. A quoted
    // path with blanks in it must give one element here.
    std::vector<std::wstring> arguments;
    std::wstring workingFolder;
};

// UTF-8 never needs more UTF-16 units than it has bytes, so a buffer of the byte count is large
// enough and is cut to the count returned. Two bytes that encode one accented letter give n = 1.
// Empty text gives 0 and so an empty string.
std::wstring Wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// A file that cannot be opened gives an empty string, the same as an empty file. WaitForEditor
// relies on this after a timeout: it then parses nothing and returns empty fields.
std::string ReadWhole(const std::wstring& path) {
    std::string bytes;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// The icon drawn on white at 32 x 32, as 32-bit pixels.
std::vector<DWORD> IconPixels(HICON icon) {
    std::vector<DWORD> pixels(32 * 32);
    BITMAPINFO info{};
    // The negative height puts the top row first. At 32 bits a row has no padding, so the whole
    // picture is one block of 32 * 32 * 4 = 4096 bytes, just what the vector holds.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Transparent parts of an icon leave the background as it was, so both icons of a comparison
    // need the same ground under them.
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing calls back in a batch. They have to be finished before the bitmap's
    // memory is read directly.
    GdiFlush();
    std::memcpy(pixels.data(), bits, pixels.size() * sizeof(DWORD));
    // The bitmap must be out of the device context before it can be deleted. Its memory goes with
    // it, which is why the pixels were copied first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Answers with plain values, as the folder pages' readers would.
class FakeSources : public FolderIconSources {
public:
    // Like the other readers here, it notes the question in "asked" before answering, so a test
    // can check which source was consulted and with which path.
    std::wstring DriveIconLocation(wchar_t letter) override {
        asked.push_back(L"drive " + std::wstring(1, letter));
        return driveIcon;
    }
    std::wstring AutorunIcon(const std::wstring& file) override {
        asked.push_back(L"autorun " + file);
        return autorunIcon;
    }
    // Without a value set, the caller's own default comes back, which lets a test see what default
    // the page passed in.
    std::wstring FolderIconFile(const std::wstring& file, const std::wstring& def) override {
        asked.push_back(L"desktop.ini " + file);
        return folderIcon ? *folderIcon : def;
    }
    // Without a value set, icon and index stay as the caller initialised them. The channel reader
    // below keeps the same rule.
    void ReadShortcutIcon(const std::wstring& file, std::wstring& icon, int& index) override {
        asked.push_back(L"shortcut " + file);
        if (shortcutIcon) {
            icon = *shortcutIcon;
            index = shortcutIndex;
        }
    }
    void ReadChannelIcon(const std::wstring& file, std::wstring& icon, int& index) override {
        asked.push_back(L"channel " + file);
        if (channelIcon) {
            icon = *channelIcon;
            index = channelIndex;
        }
    }
    std::wstring driveIcon, autorunIcon;
    // Unset means that the source names no icon, which is a different answer from an empty name.
    std::optional<std::wstring> folderIcon, shortcutIcon, channelIcon;
    int shortcutIndex = 0, channelIndex = 0;
    // Grows over a whole test, in order of the calls. A test that counts the questions of a later
    // step has to clear it first.
    std::vector<std::wstring> asked;
};

class ExtractIconTest : public EditingTest {
protected:
    // The base fixture is built first, so the scratch folder exists here. Everything the set-up
    // names lies under it except the program file.
    ExtractIconTest() {
        CreateFolderPath(folder_ / L"windows\\System32");
        CreateFolderPath(folder_ / L"editor");
        CreateFolderPath(folder_ / L"program");
        // The drive test starts from these flags, under which the drive key is read. It changes
        // them later to {true, false, false}, and the Windows 98 test clears all three.
        setup_.version = {false, true, true};
        setup_.windowsDir = folder_ / L"windows";
        // The running test executable, because the cursor test needs real icon resources to open.
        // The program's folder is a separate scratch folder all the same, so an editor can be put
        // there and removed.
        setup_.programFile = ProgramFile();
        setup_.programFolder = folder_ / L"program";
        setup_.editorDir = folder_ / L"editor";
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(CopyFileW(lvtest::BesideTestExe(L"standin_editor.exe").c_str(),
                              (setup_.editorDir + L"\\Glyphsmith.Exe").c_str(), FALSE));
    }
    std::wstring System32() const { return folder_ / L"windows\\System32"; }
    // Follows the current value of editorDir, so a test that empties that field cannot wait for a
    // record afterwards.
    std::wstring Record() const { return setup_.editorDir + L"\\editor-started.txt"; }

    // Waits for the stand-in's record of the start that just happened, and removes it.
    EditorRecord WaitForEditor() {
        EditorRecord record;
        DWORD start = GetTickCount();
        // Asks every 20 ms for at most 20 seconds. The unsigned subtraction stays right when the
        // tick count wraps. After a timeout the fields are empty and the test's comparisons fail
        // instead of hanging.
        while (!FileExists(Record()) && GetTickCount() - start < 20000)
            Sleep(20);
        std::istringstream lines(ReadWhole(Record()));
        // Removed at once, or the next wait in the same test would find this record and take it
        // for the new start.
        DeleteFileW(Record().c_str());
        std::string line;
        std::getline(lines, line);
        record.parameter = Wide(line);
        std::getline(lines, line);
        // The lines are the parameter, the number of arguments, that many arguments, and the
        // working folder. With "1" on the second line, the third is the argument and the fourth
        // the folder. A missing count reads as 0.
        int count = std::atoi(line.c_str());
        for (int i = 0; i < count && std::getline(lines, line); ++i)
            record.arguments.push_back(Wide(line));
        std::getline(lines, line);
        record.workingFolder = Wide(line);
        return record;
    }

    static std::wstring ProgramFile() {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        return path;
    }

    ExtractIconSetup setup_;
    FakeSources sources_;
    ScriptedUserInterface ui_;
};

// Each case selects row 1 behind a first entry with another file, so taking the wrong row would
// show in the parameter.
TEST_F(ExtractIconTest, IconPagesHandTheEntrysLocationInDoubleQuotes) {
    const std::wstring library = Library(L"my icons.dll");
    struct Case {
        const char* name;
        int page;
        std::wstring file;
        int index;
        std::wstring parameter; // as the editor's one argument
        std::wstring folder;
    };
    // In the quote case the name after the last backslash is x" /evil "y.ico. The quotes are
    // dropped, the rest is placed in the system folder and ",2" is added, so the blanks stay
    // inside a single argument.
    const Case cases[] = {
        {"an existing file", 1, library, 3, library + L",3", folder_.Path()},
        {"a bare name looked for in the system folder", 2, L"Shell32.Dll", 19,
         System32() + L"\\Shell32.Dll,19", System32()},
        {"an unexpanded path: its file name in the system folder", 3, L"%SystemRoot%\\system32\\shell32.dll",
         8, System32() + L"\\shell32.dll,8", System32()},
        {"a double quote cannot add arguments", 5, L"C:\\x\" /evil \"y.ico", 2,
         System32() + L"\\x /evil y.ico,2", System32()},
        {"a cursor file of the user's", 6, library, 0, library + L",0", folder_.Path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries of the case before must go, or row 1 would no longer be the second one added
        // below.
        catalogue_->FreeIconEntries();
        Add(c.page, L"C:\\first.ico");
        Add(c.page, c.file, c.index);
        ExtractOutcome outcome = ExtractIconOnIconPage(setup_, *catalogue_, c.page, 1);
        ASSERT_TRUE(outcome.started);
        EXPECT_EQ(outcome.editor, setup_.editorDir + L"\\Glyphsmith.Exe");
        EditorRecord record = WaitForEditor();
        ASSERT_EQ(record.arguments.size(), 1u) << ToUtf8(record.parameter);
        EXPECT_EQ(record.arguments[0], c.parameter);
        // The split argument has lost its quotes, so their presence is checked on the raw text.
        EXPECT_EQ(record.parameter.front(), L'"');
        // Windows folder names are equal whatever their case, and the editor may report another
        // spelling than the set-up's.
        EXPECT_EQ(_wcsicmp(record.workingFolder.c_str(), c.folder.c_str()), 0)
            << ToUtf8(record.workingFolder);
    }
    EXPECT_TRUE(ui_.Requests().empty());
}

// An entry without a file stands for the default cursor, and the program's own file is opened in
// its place. Two entries are added so that row 1 exists.
TEST_F(ExtractIconTest, WindowsDefaultCursorOpensTheProgramsOwnPicture) {
    // Rows 0 and 1 show "zIcon_1" and "zIcon_2". Windows counts named icons in name order
    // ("MAINICON", "SMTRAYICON", "TRAYFRAME_1" to "_8", "ZICON_1", "ZICON_10" to "_15",
    // "ZICON_2", ...): the index is not the row plus one.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        catalogue_->FreeIconEntries();
        Add(CursorsPage, L"");
        Add(CursorsPage, L"");
        ASSERT_TRUE(ExtractIconOnIconPage(setup_, *catalogue_, CursorsPage, row).started);
        EditorRecord record = WaitForEditor();
        ASSERT_EQ(record.arguments.size(), 1u);
        const std::wstring& argument = record.arguments[0];
        // The last comma parts the index from the path, since a folder name may contain commas
        // too.
        const std::size_t comma = argument.rfind(L',');
        ASSERT_NE(comma, std::wstring::npos);
        EXPECT_EQ(argument.substr(0, comma), setup_.programFile);
        const int index = std::stoi(argument.substr(comma + 1));
        // Counting from 0: "MAINICON" is 0, "SMTRAYICON" 1, the eight tray frames 2 to 9,
        // "ZICON_1" 10, "ZICON_10" to "_15" 11 to 16, and "ZICON_2" 17. Adding a named icon that
        // sorts before these moves both numbers.
        EXPECT_EQ(index, row == 0 ? 10 : 17);
        // The icon Windows gives for that index is the built-in picture of the row.
        HICON byIndex = nullptr;
        // Checks the number against Windows itself: the icon extracted by index and the one loaded
        // by name must draw the same pixels.
        ASSERT_EQ(ExtractIconExW(setup_.programFile.c_str(), index, &byIndex, nullptr, 1), 1u);
        HICON byName = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                     (L"ZICON_" + std::to_wstring(row + 1)).c_str(),
                                                     IMAGE_ICON, 32, 32, 0));
        EXPECT_EQ(IconPixels(byIndex), IconPixels(byName));
        // Both icons belong to the test: extracted ones have to be destroyed by the caller, and
        // the other was loaded without the shared flag.
        DestroyIcon(byIndex);
        DestroyIcon(byName);
    }
}

TEST_F(ExtractIconTest, AnEmptyPageStartsNothing) {
    // "attempted" is false when there is nothing to open. That differs from an editor that could
    // not be started, which the other tests see in "started".
    EXPECT_FALSE(ExtractIconOnIconPage(setup_, *catalogue_, 4, 0).attempted);
}

TEST_F(ExtractIconTest, EditorIsLookedForInItsFolderThenBesideTheProgramThenWhereItsSetUpSaid) {
    const std::wstring inEditorDir = setup_.editorDir + L"\\Glyphsmith.Exe";
    const std::wstring besideProgram = setup_.programFolder + L"\\Glyphsmith.Exe";
    // The per-user root is redirected by the fixture, so this value is written to a scratch key.
    lvtest::SetRegString(HKEY_CURRENT_USER, L"Software\\Oakhollow\\glyphsmith", L"regdir", L"D:\\Editor");

    // The last member is true for the icon pages and false for the others. It makes no difference
    // as long as the editor is in one of the first two folders.
    EXPECT_EQ(FindIconEditor({setup_.editorDir, setup_.programFolder, true}), inEditorDir);
    EXPECT_EQ(FindIconEditor({setup_.editorDir, setup_.programFolder, false}), inEditorDir);
    // Taking the editor away from one place at a time moves the search on to the next.
    DeleteFileW(inEditorDir.c_str());
    folder_.WriteFile(L"program\\Glyphsmith.Exe", "MZ");
    EXPECT_EQ(FindIconEditor({setup_.editorDir, setup_.programFolder, true}), besideProgram);
    DeleteFileW(besideProgram.c_str());
    // Neither there: the icon pages take the set-up's folder unchecked, the others the
    // last place tried.
    EXPECT_EQ(FindIconEditor({setup_.editorDir, setup_.programFolder, true}), L"D:\\Editor\\Glyphsmith.Exe");
    EXPECT_EQ(FindIconEditor({setup_.editorDir, setup_.programFolder, false}), besideProgram);
    // Folders that are not full paths would be looked for in the current folder.
    lvtest::SetRegString(HKEY_CURRENT_USER, L"Software\\Oakhollow\\glyphsmith", L"regdir", L"");
    // With no folder from the set-up, even the icon pages get the last place tried, although the
    // file there was deleted above.
    EXPECT_EQ(FindIconEditor({L"", setup_.programFolder, true}), besideProgram);
    // "editor" is relative and the program's folder is empty, so no place is left to try and the
    // result is empty.
    EXPECT_EQ(FindIconEditor({L"editor", L"", true}), L"");
}

TEST_F(ExtractIconTest, FolderWithoutDesktopIniOpensTheClosedFolderPictureWithoutQuotes) {
    const std::wstring dir = folder_ / L"plain";
    CreateFolderPath(dir);
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, dir + L"\\sub", dir).started);
    EditorRecord record = WaitForEditor();
    EXPECT_EQ(record.parameter, System32() + L"\\Shell32.dll,3");
    // The folder has no "Desktop.ini", so the page must settle on the default picture without
    // asking a reader.
    EXPECT_TRUE(sources_.asked.empty());
    wchar_t current[MAX_PATH] = {};
    // A process started without a working folder inherits the one of its parent, here the test's.
    GetCurrentDirectoryW(MAX_PATH, current);
    EXPECT_EQ(record.workingFolder, current) << "no working folder of its own";
}

TEST_F(ExtractIconTest, FolderWithDesktopIniOpensItsIconFileInQuotes) {
    const std::wstring dir = folder_ / L"custom";
    // The file has to exist for the page to ask the reader. Its text plays no part, because the
    // answer comes from folderIcon.
    folder_.WriteFile(L"custom\\Desktop.ini", "[.ShellClassInfo]\r\n");
    const std::wstring icon = Library(L"folder icon.ico");
    sources_.folderIcon = icon;
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, dir, dir).started);
    EditorRecord record = WaitForEditor();
    EXPECT_EQ(record.parameter, L"\"" + icon + L"\"");
    EXPECT_EQ(_wcsicmp(record.workingFolder.c_str(), folder_.Path().c_str()), 0);
    ASSERT_EQ(sources_.asked.size(), 1u);
    EXPECT_EQ(sources_.asked[0], L"desktop.ini " + dir + L"\\Desktop.ini");

    // No "IconFile" in it: the reader's default, the closed folder picture, in quotes.
    sources_.folderIcon.reset();
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, dir, dir).started);
    // The index stands inside the quotes with the path, unlike the unquoted form used for a folder
    // without "Desktop.ini".
    EXPECT_EQ(WaitForEditor().parameter, L"\"" + System32() + L"\\Shell32.dll,3\"");
}

TEST_F(ExtractIconTest, DriveOnTheNtFamilyOpensOnlyAnIconFileThatExists) {
    // An ordinary folder plays the root of drive "q:", so no such drive is needed. The page gets
    // the selected name and the root as separate arguments.
    const std::wstring root = folder_ / L"drive";
    CreateFolderPath(root);
    const std::wstring icon = Library(L"drive.ico");

    // The drive key names the file.
    sources_.driveIcon = icon;
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, L"q:", root).started);
    EXPECT_EQ(WaitForEditor().parameter, L"\"" + icon + L"\"");

    // A location with an index is not a file, and there is no "autorun.Inf": nothing.
    sources_.driveIcon = icon + L",3";
    // No file is called "drive.ico,3", so the drive key's answer is passed over and the search
    // goes on to "autorun.Inf".
    EXPECT_FALSE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, L"q:", root).attempted);

    // "autorun.Inf" names a file of the drive's root.
    folder_.WriteFile(L"drive\\autorun.Inf", "[autorun]\r\nicon=drive.ico\r\n");
    // The drive key still answers with the unusable location, so this step reaches "autorun.Inf".
    // The relative name found there is joined to the root.
    folder_.WriteFile(L"drive\\drive.ico", "icon");
    sources_.autorunIcon = L"drive.ico";
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, L"q:", root).started);
    EditorRecord record = WaitForEditor();
    EXPECT_EQ(record.parameter, L"\"" + root + L"\\drive.ico\"");
    EXPECT_EQ(_wcsicmp(record.workingFolder.c_str(), root.c_str()), 0);

    // Windows 2000 and XP only read the drive key; NT 4 goes to "autorun.Inf" at once.
    sources_.asked.clear();
    // The flags for NT 4. With the list just cleared, a single question, the one for
    // "autorun.Inf", proves that the drive key was not read.
    setup_.version = {true, false, false};
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, L"q:", root).started);
    WaitForEditor();
    ASSERT_EQ(sources_.asked.size(), 1u);
    EXPECT_EQ(sources_.asked[0], L"autorun " + root + L"\\autorun.Inf");
    EXPECT_TRUE(ui_.Requests().empty());
}

TEST_F(ExtractIconTest, DriveOnWindows98IsTakenAsAFolder) {
    // With all flags false the system folder is "System" and not "System32", and a drive gets the
    // closed folder picture without a question to any reader.
    setup_.version = {};
    const std::wstring root = folder_ / L"drive";
    CreateFolderPath(root);
    ASSERT_TRUE(ExtractIconOnDirectoriesPage(setup_, sources_, ui_, L"q:", root).started);
    EXPECT_EQ(WaitForEditor().parameter, folder_.Path() + L"\\windows\\System\\Shell32.dll,3");
    EXPECT_TRUE(sources_.asked.empty());
}

TEST_F(ExtractIconTest, EditorMissingOnTheDirectoriesPageNamesTheProgramsFolder) {
    // The copied editor is still on the disk, but this place is no longer searched. The program's
    // folder holds no editor, so it is the last place tried and the one the alert names.
    setup_.editorDir = L"";
    const std::wstring dir = folder_ / L"plain";
    CreateFolderPath(dir);
    ExtractOutcome outcome = ExtractIconOnDirectoriesPage(setup_, sources_, ui_, dir, dir);
    EXPECT_FALSE(outcome.started);
    auto alerts = ui_.RequestsOf(ScriptedUserInterface::Kind::Alert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].caption, L"Error in Editing Icon");
    EXPECT_EQ(alerts[0].message, L"Unable to find " + setup_.programFolder + L"\\Glyphsmith.Exe");
}

// The icon page function is given no user interface. Its outcome is how a caller learns of the
// failure.
TEST_F(ExtractIconTest, IconPagesReportNothingWhenTheEditorIsMissing) {
    setup_.editorDir = L"";
    Add(1, L"Shell32.dll", 3);
    EXPECT_FALSE(ExtractIconOnIconPage(setup_, *catalogue_, 1, 0).started);
    EXPECT_TRUE(ui_.Requests().empty());
}

// The kind of path decides the reader: a file is read as a shortcut, while a folder is read as a
// channel through the "Desktop.Ini" inside it.
TEST_F(ExtractIconTest, FavoritesOpenTheShortcutsOrTheChannelsIcon) {
    const std::wstring icon = Library(L"fav.ico");
    folder_.WriteFile(L"favorites\\site.url", "[InternetShortcut]\r\n");
    CreateFolderPath(folder_ / L"favorites\\channel");
    const std::wstring shortcut = folder_ / L"favorites\\site.url";
    const std::wstring channel = folder_ / L"favorites\\channel";

    sources_.shortcutIcon = icon;
    sources_.shortcutIndex = 4;
    ASSERT_TRUE(ExtractIconOnFavoritesPage(setup_, sources_, ui_, shortcut, L"").started);
    EditorRecord record = WaitForEditor();
    EXPECT_EQ(record.parameter, L"\"" + icon + L",4\"");
    EXPECT_EQ(_wcsicmp(record.workingFolder.c_str(), folder_.Path().c_str()), 0);

    sources_.channelIcon = icon;
    sources_.channelIndex = 2;
    ASSERT_TRUE(ExtractIconOnFavoritesPage(setup_, sources_, ui_, channel, L"").started);
    EXPECT_EQ(WaitForEditor().parameter, L"\"" + icon + L",2\"");
    EXPECT_EQ(sources_.asked.back(), L"channel " + channel + L"\\Desktop.Ini");

    // An icon file that does not exist goes as read, a single argument all the same.
    sources_.channelIcon = L"http://example.com/a b.ico";
    // channelIndex is still 2, yet no ",2" is added, because the index goes with a file that
    // exists. The quotes keep the blank in the address from splitting it.
    ASSERT_TRUE(ExtractIconOnFavoritesPage(setup_, sources_, ui_, channel, L"").started);
    record = WaitForEditor();
    ASSERT_EQ(record.arguments.size(), 1u);
    EXPECT_EQ(record.arguments[0], L"http://example.com/a b.ico");

    // No favorite selected (an empty favorites folder): the favorites folder itself.
    ASSERT_TRUE(ExtractIconOnFavoritesPage(setup_, sources_, ui_, L"", channel).started);
    // Takes the record away. What this step checks is the question asked, not the parameter.
    WaitForEditor();
    EXPECT_EQ(sources_.asked.back(), L"channel " + channel + L"\\Desktop.Ini");
    EXPECT_TRUE(ui_.Requests().empty());

    setup_.editorDir = L"";
    // No alert came up to this point, so the one counted below belongs to this failed start.
    EXPECT_FALSE(ExtractIconOnFavoritesPage(setup_, sources_, ui_, shortcut, L"").started);
    EXPECT_EQ(ui_.RequestsOf(ScriptedUserInterface::Kind::Alert).size(), 1u);
}

} // namespace
