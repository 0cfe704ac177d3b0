#include "FolderTestFiles.h"
#include "base/FileErrors.h"
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/ProfileFile.h"
#include "controls/ErrorReporting.h"
#include "folders/FavoriteIcons.h"
#include "folders/FolderIcons.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>
#include <functional>
#include <shlobj.h>

namespace {

using lvtest::Attributes;
using lvtest::FileBytes;

// Windows looks at a folder's Desktop.ini when the folder is marked system or read-only, so the
// attribute has to come and go with the icon.
constexpr DWORD kSystem = FILE_ATTRIBUTE_SYSTEM;

TEST(MarkCustomised, SendsTheThreeNoticesInOrderAndKeepsOtherAttributes) {
    lvtest::ScratchFolder folder;
    const std::wstring dir = folder / L"dir";
    CreateDirectoryW(dir.c_str(), nullptr);
    lvtest::SetAttributes(dir, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    SHFILEINFOW info{};
    // Asks for the folder's place in the system image list before the change; the second notice
    // has to carry this same number.
    SHGetFileInfoW((dir + L"\\").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX);

    lvtest::RecordedNotices notices;
    EXPECT_TRUE(lv::MarkCustomised(dir + L"\\", true));
    EXPECT_EQ(Attributes(dir), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | kSystem);
    ASSERT_EQ(notices.All().size(), 3u);
    EXPECT_EQ(notices.All()[0].event, SHCNE_ATTRIBUTES);
    // SHCNF_FLUSH makes the call wait until the notice is delivered, so the attribute change is
    // known before the image notices follow.
    EXPECT_EQ(notices.All()[0].flags, static_cast<UINT>(SHCNF_PATHW | SHCNF_FLUSH));
    EXPECT_EQ(notices.All()[0].path, dir + L"\\");
    EXPECT_EQ(notices.All()[1].event, SHCNE_UPDATEIMAGE);
    EXPECT_EQ(notices.All()[1].flags, static_cast<UINT>(SHCNF_DWORD));
    EXPECT_EQ(notices.All()[1].number, static_cast<DWORD>(info.iIcon));
    EXPECT_EQ(notices.All()[2].event, SHCNE_ASSOCCHANGED);
    EXPECT_EQ(notices.All()[2].flags, static_cast<UINT>(SHCNF_IDLIST));

    // Taking the mark off clears the system bit alone; the hidden bit set at the start survives
    // both calls.
    EXPECT_TRUE(lv::MarkCustomised(dir + L"\\", false));
    EXPECT_EQ(Attributes(dir), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);

    // A path that is gone: nothing to change, the shell is told all the same.
    EXPECT_FALSE(lv::MarkCustomised(folder / L"gone", true));
    // Three calls with three notices each make 9, the failed one included.
    EXPECT_EQ(notices.All().size(), 9u);
}

// The folder of one test with the paths the operations take.
struct IconFolder {
    lvtest::ScratchFolder scratch;
    // The members build on one another from top to bottom: dir needs scratch, ini needs dir and
    // file needs ini. Reordering them would use a path before it exists.
    std::wstring dir = scratch / L"Pictures";
    std::wstring ini = dir + L"\\Desktop.Ini";
    lv::ProfileFile file{ini};
    IconFolder() { CreateDirectoryW(dir.c_str(), nullptr); }
    std::wstring IconFile() const { return file.ReadString(L".ShellClassInfo", L"IconFile", L"<none>"); }
    int IconIndex() const { return file.ReadInteger(L".ShellClassInfo", L"IconIndex", -99); }
};

TEST(FolderIcon, FirstChangeCreatesTheFileWithTheRecordFirstAndRestoreEmptiesIt) {
    IconFolder f;
    lvtest::RecordedNotices notices;
    lv::SetFolderIcon(f.ini, L"C:\\Icons\\lib.dll", 5);

    // Without a file there was no earlier icon, so the record holds an empty name and 0. New
    // sections go at the end of the file, so [Lumivista] coming first shows that the record is
    // written before the icon.
    EXPECT_EQ(FileBytes(f.ini), "[Lumivista]\r\nUndoIconfile=\r\nUndoIconIndex=0\r\n"
                                "[.ShellClassInfo]\r\nIconFile=C:\\Icons\\lib.dll\r\nIconIndex=5\r\n");
    EXPECT_EQ(Attributes(f.ini), DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_TRUE(Attributes(f.dir) & kSystem);
    EXPECT_EQ(notices.AttributePaths(), std::vector<std::wstring>{f.dir + L"\\"});

    lv::RestoreFolderIcon(f.ini);
    EXPECT_EQ(f.IconFile(), L"");
    EXPECT_EQ(f.IconIndex(), 0);
    EXPECT_FALSE(f.file.SectionExists(L"Lumivista"));
    EXPECT_EQ(Attributes(f.ini), DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_FALSE(Attributes(f.dir) & kSystem);
}

TEST(FolderIcon, TheRecordHoldsTheIconFromBeforeTheFirstChange) {
    IconFolder f;
    f.scratch.WriteFile(L"Pictures\\Desktop.Ini", "[.ShellClassInfo]\r\nIconFile=old.ico\r\nIconIndex=3\r\n");
    lv::SetFolderIcon(f.ini, L"first.ico", 1);
    // The second change finds a record already there and leaves it alone. Otherwise it would hold
    // first.ico and 1, and the restore could not get back to old.ico and 3.
    lv::SetFolderIcon(f.ini, L"second.dll", 2);
    EXPECT_EQ(f.IconFile(), L"second.dll");
    EXPECT_EQ(f.IconIndex(), 2);
    EXPECT_EQ(f.file.ReadString(L"Lumivista", L"UndoIconfile", L""), L"old.ico");
    EXPECT_EQ(f.file.ReadInteger(L"Lumivista", L"UndoIconIndex", -1), 3);

    lv::RestoreFolderIcon(f.ini);
    EXPECT_EQ(f.IconFile(), L"old.ico");
    EXPECT_EQ(f.IconIndex(), 3);
}

TEST(FolderIcon, RestoreOnAFolderNeverChangedEmptiesTheIconAndTakesTheSystemAttribute) {
    IconFolder f;
    f.scratch.WriteFile(L"Pictures\\Desktop.Ini",
                        "[.ShellClassInfo]\r\nIconFile=theirs.ico\r\nIconIndex=7\r\n");
    lvtest::SetAttributes(f.dir, FILE_ATTRIBUTE_DIRECTORY | kSystem);
    // With no record to read, the restore falls back to an empty name and 0, which also wipes an
    // icon this program did not set.
    lv::RestoreFolderIcon(f.ini);
    EXPECT_EQ(f.IconFile(), L"");
    EXPECT_EQ(f.IconIndex(), 0);
    EXPECT_FALSE(Attributes(f.dir) & kSystem);

    // Without the file nothing is written, and the folder still loses the attribute.
    IconFolder bare;
    lvtest::SetAttributes(bare.dir, FILE_ATTRIBUTE_DIRECTORY | kSystem);
    lv::RestoreFolderIcon(bare.ini);
    EXPECT_EQ(FileBytes(bare.ini), "<missing>");
    EXPECT_FALSE(Attributes(bare.dir) & kSystem);
}

TEST(FolderIcon, AReadOnlyOrSystemFileEndsUpHiddenOnlyWithTheIconSet) {
    // The braces give the values one type, DWORD, as a list in a range loop needs.
    for (DWORD before :
         {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
          DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN}}) {
        SCOPED_TRACE(before);
        IconFolder f;
        f.scratch.WriteFile(L"Pictures\\Desktop.Ini", "[.ShellClassInfo]\r\nIconFile=old.ico\r\n");
        // The attributes go on after the bytes are written, since a read-only file would refuse
        // them.
        lvtest::SetAttributes(f.ini, before);
        lv::SetFolderIcon(f.ini, L"new.ico", 0);
        // The result does not depend on the start: read-only, system and archive are dropped and
        // hidden is set.
        EXPECT_EQ(Attributes(f.ini), DWORD{FILE_ATTRIBUTE_HIDDEN});
        EXPECT_EQ(f.IconFile(), L"new.ico");
        EXPECT_EQ(f.file.ReadString(L"Lumivista", L"UndoIconfile", L""), L"old.ico");
    }
}

TEST(FolderIcon, ARefusedRestoreIsReportedAsUnableToWrite) {
    IconFolder f;
    // The record is there, so the restore has something to write and must run into the lock.
    const std::string before = "[.ShellClassInfo]\r\nIconFile=old.ico\r\n[Lumivista]\r\nUndoIconfile=x\r\n";
    f.scratch.WriteFile(L"Pictures\\Desktop.Ini", before);

    lvtest::ScriptedUserInterface ui;
    lvtest::InstalledScript installed(ui);
    {
        // The lock ends with this block, before the bytes are read back below.
        lvtest::LockedFile locked(f.ini);
        try {
            lv::RestoreFolderIcon(f.ini);
            ADD_FAILURE() << "a file that refuses writes cannot be restored";
        } catch (...) {
            // ReportError turns the exception into one alert for the user, whose text names the
            // file.
            lv::ReportError(std::current_exception());
        }
    }
    ASSERT_EQ(ui.Requests().size(), 1u);
    EXPECT_EQ(ui.Requests()[0].kind, lvtest::ScriptedUserInterface::Kind::Alert);
    EXPECT_EQ(ui.Requests()[0].message, L"Unable to write to " + f.ini);
    EXPECT_EQ(FileBytes(f.ini), before);
}

TEST(FolderIcon, SettersEndSilentlyWhereNothingCanBeWritten) {
    lvtest::ScratchFolder scratch;
    scratch.WriteFile(L"plain.txt", "x");
    // A folder that vanished since it was listed, and a path through a file.
    for (const std::wstring& ini : {scratch / L"gone\\Desktop.Ini", scratch / L"plain.txt\\Desktop.Ini"}) {
        SCOPED_TRACE(std::string(ini.begin(), ini.end()));
        lv::SetFolderIcon(ini, L"a.ico", 0);
        EXPECT_FALSE(lv::PathExists(ini));
        // The drive setter is tried in the same unusable folder and has to stay just as quiet.
        lv::SetDriveAutorunIcon(lv::FolderOfPath(ini) + L"\\autorun.Inf", L"a.ico");
    }
    // Neither setter creates the missing folder on the way to its file.
    EXPECT_FALSE(lv::PathExists(scratch / L"gone"));
    EXPECT_EQ(FileBytes(scratch / L"plain.txt"), "x");
    // Restoring in a folder that is gone writes nothing and raises nothing.
    lv::RestoreFolderIcon(scratch / L"gone\\Desktop.Ini");
    lv::RemoveDriveAutorunIcon(scratch / L"gone\\autorun.Inf", {});
    EXPECT_FALSE(lv::PathExists(scratch / L"gone"));
}

// Hand-edited files keep every byte the program does not own: the set and the restore
// give back the very bytes the file started with when it named its icon already.
TEST(FolderIcon, SetAndRestoreKeepEveryOtherByte) {
    IconFolder f;
    const std::string original = "; made by hand\r\n"
                                 "[.ShellClassInfo]\r\n"
                                 "InfoTip = keep my spacing\r\n"
                                 "IconFile=old.ico\r\n"
                                 "IconIndex=2\r\n"
                                 "\r\n"
                                 "[ViewState]\r\n"
                                 "  Mode =  4  \r\n"
                                 "; trailing comment\r\n";
    f.scratch.WriteFile(L"Pictures\\Desktop.Ini", original);
    lv::SetFolderIcon(f.ini, L"new.ico", 0);
    std::string changed = original;
    // The lengths are those of the old text: IconFile=old.ico has 16 characters and IconIndex=2
    // has 11. Values change in place, so the comments, the blank line and the odd spacing stay as
    // they were.
    changed.replace(changed.find("IconFile=old.ico"), 16, "IconFile=new.ico");
    changed.replace(changed.find("IconIndex=2"), 11, "IconIndex=0");
    changed += "[Lumivista]\r\nUndoIconfile=old.ico\r\nUndoIconIndex=2\r\n";
    EXPECT_EQ(FileBytes(f.ini), changed);

    lv::RestoreFolderIcon(f.ini);
    // The record's section goes completely, header included, or the file would not match its first
    // bytes.
    EXPECT_EQ(FileBytes(f.ini), original);
}

// The drive root of Windows 95, 98 and Me: how the Directories page changes it.
void ChangeDriveIcon(const std::wstring& inf, const std::wstring& icon) {
    // The old entries go first, which may delete the file; setting the icon writes it again.
    // Marking comes last because it needs an existing file, and here it marks the file itself, not
    // its folder.
    lv::RemoveDriveAutorunIcon(inf, {});
    lv::SetDriveAutorunIcon(inf, icon);
    lv::MarkCustomised(inf, true);
}

TEST(DriveAutorunIcon, OtherEntriesStayAndTheFileGoesOnlyWhenEmpty) {
    lvtest::ScratchFolder root;
    const std::wstring inf = root / L"autorun.Inf";
    const std::string original = "[autorun]\r\nopen=setup.exe\r\n; keep me\r\n\r\n[Other]\r\n a = b \r\n";
    root.WriteFile(L"autorun.Inf", original);
    root.WriteFile(L"drive.ico", "icon");

    ChangeDriveIcon(inf, L"D:\\Somewhere\\drive.ico");
    lv::ProfileFile file(inf);
    // Just the file name is stored, without D:\Somewhere, so the icon is looked for in the drive
    // root.
    EXPECT_EQ(file.ReadString(L"autorun", L"icon", L""), L"drive.ico");
    EXPECT_EQ(file.ReadString(L"autorun", L"open", L""), L"setup.exe");
    EXPECT_TRUE(file.ReadBool(L"lumivista", L"save", false));
    EXPECT_TRUE(Attributes(inf) & kSystem);

    int redraws = 0;
    // The callback runs once per removal, and an empty one, as used elsewhere here, is accepted.
    lv::RemoveDriveAutorunIcon(inf, [&] { ++redraws; });
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(FileBytes(inf), original) << "the other entries stay, byte for byte";
    // A file that stays keeps its system attribute; the removal takes out the entries alone.
    EXPECT_TRUE(Attributes(inf) & kSystem);
    EXPECT_TRUE(lv::PathExists(root / L"drive.ico")) << "the icon file is never deleted";

    // Nothing but the program's entries: the file goes once they are removed.
    lvtest::SetAttributes(inf, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(inf.c_str());
    ChangeDriveIcon(inf, L"drive.ico");
    // Removing both the icon entry and the [lumivista] section leaves just the [autorun] line,
    // short enough for the file to be deleted.
    EXPECT_EQ(FileBytes(inf), "[autorun]\r\nicon=drive.ico\r\n[lumivista]\r\nsave=1\r\n");
    lv::RemoveDriveAutorunIcon(inf, {});
    EXPECT_FALSE(lv::PathExists(inf));
    EXPECT_TRUE(lv::PathExists(root / L"drive.ico"));
}

TEST(DriveAutorunIcon, AFileOfElevenBytesOrLessIsDeletedAndOneMoreIsKept) {
    struct Case {
        std::string bytes;
        bool kept;
    } cases[] = {
        {"[autorun]\r\n", false},
        {"[autorun]\r\nicon=a.ico\r\n", false},
        {"[autorun]\r\nx\r\n", true},
    };
    // The size is judged after the icon entry is gone. [autorun] and its line end are 9 + 2 = 11
    // bytes, so the first two cases end at 11 and are deleted. The line with x adds 3 and makes
    // 14, so that file is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        lvtest::ScratchFolder root;
        root.WriteFile(L"autorun.Inf", c.bytes);
        lv::RemoveDriveAutorunIcon(root / L"autorun.Inf", {});
        EXPECT_EQ(lv::PathExists(root / L"autorun.Inf"), c.kept);
    }
}

TEST(DriveAutorunIcon, ARefusedRemovalRaisesUnableToWrite) {
    lvtest::ScratchFolder root;
    root.WriteFile(L"autorun.Inf", "[autorun]\r\nicon=a.ico\r\n");
    // Declared after root, so the lock is let go before the scratch folder is cleared away.
    lvtest::LockedFile locked(root / L"autorun.Inf");
    try {
        lv::RemoveDriveAutorunIcon(root / L"autorun.Inf", {});
        ADD_FAILURE() << "no error";
    } catch (const lv::FileError& e) {
        // Message carries the full path, the same wording as for a refused folder restore.
        EXPECT_EQ(e.Message(), L"Unable to write to " + (root / L"autorun.Inf"));
    }
}

// What the system's own profile reader (the shell's) finds in the file.
std::wstring SystemRead(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
    lv::ProfileFile::FlushCache();
    wchar_t value[512] = {};
    GetPrivateProfileStringW(section, key, L"<absent>", value, 512, path.c_str());
    return value;
}

TEST(IconFilesOutsideTheCodePage, EachFileBesideAnObjectBecomesUtf16AndNamesTheIconWhole) {
    if (GetACP() == CP_UTF8)
        GTEST_SKIP() << "this code page holds every character";
    // "Bilder" in Cyrillic and Greek letters, which code page 1252 lacks.
    const std::wstring folderName = L"\x0411\x0438\x043B\x0434\x0435\x0440 \x03B1\x03B2";
    const std::wstring icon = L"C:\\" + folderName + L"\\\x0437\x043D\x0430\x0447\x043E\x043A.ico";
    struct Case {
        const char* name;
        const wchar_t* file;
        std::string before;
        std::function<void(const std::wstring& file)> change;
        const wchar_t* section;
        const wchar_t* key;
        std::wstring expected;
        const wchar_t* keptKey; // a key the file had before, which stays
    };
    const Case cases[] = {
        {"a folder's Desktop.Ini", L"Desktop.Ini", "[.ShellClassInfo]\r\nInfoTip=mine\r\n",
         [&](const std::wstring& file) { lv::SetFolderIcon(file, icon, 3); }, L".ShellClassInfo", L"IconFile",
         icon, L"InfoTip"},
        {"a favorite's shortcut", L"Site.url", "[InternetShortcut]\r\nURL=http://example.com/\r\n",
         [&](const std::wstring& file) { lv::SetShortcutIcon(file, icon, 0, {}); }, L"InternetShortcut",
         L"IconFile", icon, L"URL"},
        {"a drive's autorun.Inf", L"autorun.Inf", "[autorun]\r\nopen=setup.exe\r\n",
         [&](const std::wstring& file) { lv::SetDriveAutorunIcon(file, icon); }, L"autorun", L"icon",
         L"\x0437\x043D\x0430\x0447\x043E\x043A.ico", L"open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lvtest::ScratchFolder folder;
        folder.WriteFile(c.file, c.before);
        const std::wstring file = folder / c.file;
        c.change(file);
        const std::string bytes = FileBytes(file);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "UTF-16 with its byte-order mark";
        EXPECT_EQ(SystemRead(file, c.section, c.key), c.expected) << "as the shell reads it";
        EXPECT_EQ(lv::ProfileFile(file).ReadString(c.section, c.key, L""), c.expected);
        EXPECT_NE(SystemRead(file, c.section, c.keptKey), L"<absent>") << "the other lines stay";
    }
}

} // namespace
