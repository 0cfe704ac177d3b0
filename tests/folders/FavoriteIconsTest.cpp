/*
 * Checks how icons of Internet shortcuts and channel folders are changed, recorded for undo and
 * put back, using real files in scratch folders. A change first stores the old icon in a
 * "Lumivista" section of the same file and then writes the new one; a restore copies the record
 * back and drops the section. An existing record is not overwritten by a later change, so the icon
 * from before the first change can always be recovered. The first test covers the text helpers
 * that take a channel's address apart.
 */
#include "FolderTestFiles.h"
#include "base/FileUtils.h"
#include "base/ProfileFile.h"
#include "folders/FavoriteIcons.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using lvtest::Attributes;
using lvtest::FileBytes;

TEST(ChannelIconText, AddressPartsIconFilesAndIndexes) {
    EXPECT_EQ(lv::ChannelAddressPart(L"file://C:\\Icons\\a.ico"), L"C:\\Icons\\a.ico");
    EXPECT_EQ(lv::ChannelAddressPart(L"/C:\\Icons\\a.ico"), L"C:\\Icons\\a.ico");
    EXPECT_EQ(lv::ChannelAddressPart(L"file:C:\\a.ico"), L"ile:C:\\a.ico");
    EXPECT_EQ(lv::ChannelAddressPart(L"http://x//y"), L"x//y");
    EXPECT_EQ(lv::ChannelAddressPart(L""), L"");

    // The extension decides, whatever its case, and ".ico" and ".cur" are the two that count. The
    // dot in "C:\\v1.0\\x" belongs to a folder, so that file has no extension.
    struct Kind {
        const wchar_t* path;
        bool iconOrCursor;
    } kinds[] = {{L"C:\\a.ico", true},    {L"C:\\a.CUR", true},  {L"C:\\a.dll", false},
                 {L"C:\\a.exe", false},   {L"C:\\a.icl", false}, {L"C:\\readme", false},
                 {L"C:\\v1.0\\x", false}, {L"C:\\x.ani", false}};
    for (const Kind& k : kinds)
        EXPECT_EQ(lv::IsIconOrCursorFile(k.path), k.iconOrCursor) << std::wstring(k.path).size();

    struct Split {
        const wchar_t* value;
        const wchar_t* file;
        int index;
    } splits[] = {
        {L"file://C:\\x.dll,3", L"C:\\x.dll", 3},
        {L"file://C:\\x.ico", L"C:\\x.ico", 0},
        {L"file://C:\\x.dll,abc", L"C:\\x.dll", 0},
        {L"file://C:\\x.dll,-2", L"C:\\x.dll", -2},
        {L"", L"", 0},
    };
    for (const Split& s : splits) {
        lv::ChannelIcon icon = lv::SplitChannelIcon(s.value);
        EXPECT_EQ(icon.file, s.file);
        EXPECT_EQ(icon.index, s.index);
    }
}

// The order of the members matters: url is built from scratch, and file from url.
struct Favorites {
    lvtest::ScratchFolder scratch;
    std::wstring url = scratch / L"Links\\Site.url";
    lv::ProfileFile file{url};
};

TEST(ShortcutIcon, AShortcutWithoutAnIconRecordsEmptyValuesAndRestoresThem) {
    Favorites f;
    f.scratch.WriteFile(L"Links\\Site.url", "[InternetShortcut]\r\nURL=http://example.com/\r\n");
    int redraws = 0;
    // Created before the change, so that it catches the notice sent for the folder holding the
    // shortcut.
    lvtest::RecordedNotices notices;
    lv::SetShortcutIcon(f.url, L"C:\\Icons\\globe.ico", 0, [&] { ++redraws; });
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(f.file.ReadString(L"Lumivista", L"UndoIconfile", L"<none>"), L"");
    EXPECT_EQ(f.file.ReadInteger(L"Lumivista", L"UndoIconIndex", -1), 0);
    EXPECT_EQ(f.file.ReadString(L"InternetShortcut", L"IconFile", L""), L"C:\\Icons\\globe.ico");
    EXPECT_EQ(f.file.ReadString(L"InternetShortcut", L"URL", L""), L"http://example.com/");
    EXPECT_TRUE(Attributes(f.scratch / L"Links") & FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(notices.AttributePaths(), std::vector<std::wstring>{f.scratch / L"Links"});

    // Filled with values that no file holds, so that it shows whether the read has set both
    // members.
    lv::ChannelIcon read{L"unchanged", 9};
    lv::ReadShortcutIcon(f.url, read);
    EXPECT_EQ(read.file, L"C:\\Icons\\globe.ico");
    EXPECT_EQ(read.index, 0);

    lv::RestoreShortcutIcon(f.url, [&] { ++redraws; });
    EXPECT_EQ(redraws, 2);
    // The undo section is gone, but the two icon keys stay, empty and 0, because they were part of
    // the record.
    EXPECT_EQ(FileBytes(f.url),
              "[InternetShortcut]\r\nURL=http://example.com/\r\nIconfile=\r\nIconIndex=0\r\n");
}

TEST(ShortcutIcon, ChangesAndRestoresKeepEveryOtherByte) {
    Favorites f;
    // The odd parts are there on purpose: a blank line, a comment, and spaces around a key and its
    // value. Rewriting the file through a parser that tidies it would change them.
    const std::string original = "[DEFAULT]\r\nBASEURL=http://example.com/\r\n"
                                 "[InternetShortcut]\r\nURL=http://example.com/\r\n"
                                 "IconFile=C:\\old.ico\r\nIconIndex=4\r\n\r\n; note\r\n"
                                 "[{000214A0-0000-0000-C000-000000000046}]\r\n Prop3 = 19,2 \r\n";
    f.scratch.WriteFile(L"Links\\Site.url", original);
    lv::SetShortcutIcon(f.url, L"C:\\first.ico", 0, {});
    // The second change finds a record and must leave it alone, or the undo values would be
    // "C:\\first.ico" and 0 in place of "C:\\old.ico" and 4. The empty callback is allowed.
    lv::SetShortcutIcon(f.url, L"C:\\second.ico", 0, {});
    EXPECT_EQ(f.file.ReadString(L"Lumivista", L"UndoIconfile", L""), L"C:\\old.ico");
    EXPECT_EQ(f.file.ReadInteger(L"Lumivista", L"UndoIconIndex", -1), 4);
    lv::RestoreShortcutIcon(f.url, {});
    EXPECT_EQ(FileBytes(f.url), original);

    // A shortcut the program never changed is left as it is; a missing one reads nothing.
    lv::RestoreShortcutIcon(f.url, {});
    EXPECT_EQ(FileBytes(f.url), original);
    lv::ChannelIcon read{L"unchanged", 9};
    lv::ReadShortcutIcon(f.scratch / L"Links\\gone.url", read);
    EXPECT_EQ(read.file, L"unchanged");
    EXPECT_EQ(read.index, 9);
}

struct Channel {
    lvtest::ScratchFolder scratch;
    std::wstring dir = scratch / L"Channel";
    std::wstring ini = dir + L"\\Desktop.Ini";
    lv::ProfileFile file{ini};
    explicit Channel(const std::string& bytes) {
        CreateDirectoryW(dir.c_str(), nullptr);
        // Empty text means a folder without any Desktop.Ini, which is not the same as one with an
        // empty file.
        if (!bytes.empty())
            scratch.WriteFile(L"Channel\\Desktop.Ini", bytes);
    }
    std::wstring Read(const wchar_t* section, const wchar_t* key) const {
        return file.ReadString(section, key, L"<none>");
    }
    // As the Internet Favorites page changes a channel's icon.
    void Change(const std::wstring& icon, int index) {
        // The restore comes first so that the record always describes the original icon. From
        // a.ico changed to new.ico, a further change goes back to a.ico, records it again and then
        // writes newer.ico.
        lv::RestoreChannelIcon(ini, {});
        lv::SetChannelIcon(ini, icon, index);
    }
};

TEST(ChannelIcon, TheRecordComesFromTheChannelAddressWithAndWithoutSlashes) {
    struct Case {
        const char* icon;
        const wchar_t* undoFile;
    } cases[] = {
        {"file://C:\\Icons\\a.ico", L"C:\\Icons\\a.ico"},
        {"/C:\\Icons\\a.ico", L"C:\\Icons\\a.ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        Channel ch(std::string("[channel]\r\nIcon=") + c.icon + "\r\n");
        ch.Change(L"C:\\new.ico", 0);
        EXPECT_EQ(ch.Read(L"Lumivista", L"UndoIconfile"), c.undoFile);
        EXPECT_EQ(ch.Read(L"Lumivista", L"UndoIconIndex"), L"0");
        EXPECT_EQ(ch.Read(L"Lumivista", L"UndoIconChannel"), std::wstring(c.icon, c.icon + strlen(c.icon)));
        EXPECT_EQ(ch.Read(L"channel", L"Icon"), L"file://C:\\new.ico");

        // A second change keeps the record; restoring puts the first icon back.
        ch.Change(L"C:\\newer.ico", 0);
        EXPECT_EQ(ch.Read(L"Lumivista", L"UndoIconfile"), c.undoFile);
        lv::RestoreChannelIcon(ch.ini, {});
        EXPECT_EQ(ch.Read(L"channel", L"Icon"), std::wstring(c.icon, c.icon + strlen(c.icon)));
        EXPECT_EQ(ch.Read(L".ShellClassInfo", L"IconFile"), c.undoFile);
        EXPECT_FALSE(ch.file.SectionExists(L"Lumivista"));
        EXPECT_TRUE(Attributes(ch.dir) & FILE_ATTRIBUTE_SYSTEM) << "a channel keeps its system attribute";
    }
}

TEST(ChannelIcon, ALibraryIconGivesIndexZeroAndDeleteIconOne) {
    // Icon and cursor files keep their index and get DeleteIcon 0: "one.ico" with 4 stays 4.
    // Anything else, even a file without an extension, is written with index 0 and DeleteIcon 1:
    // "lib.dll" with 5 becomes 0.
    struct Case {
        const wchar_t* source;
        int index;
        const wchar_t* written;
        const wchar_t* deleteIcon;
    } cases[] = {
        {L"C:\\Icons\\lib.dll", 5, L"0", L"1"},   {L"C:\\Icons\\prog.exe", 2, L"0", L"1"},
        {L"C:\\Icons\\set.icl", 3, L"0", L"1"},   {L"C:\\Icons\\one.ico", 4, L"4", L"0"},
        {L"C:\\Icons\\arrow.cur", 1, L"1", L"0"}, {L"C:\\Icons\\noext", 6, L"0", L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.source).size());
        Channel ch("");
        lv::SetChannelIcon(ch.ini, c.source, c.index);
        EXPECT_EQ(ch.Read(L".ShellClassInfo", L"IconIndex"), c.written);
        EXPECT_EQ(ch.Read(L".ShellClassInfo", L"IconFile"), c.source);
        EXPECT_EQ(ch.Read(L"Lumivista", L"DeleteIcon"), c.deleteIcon);
        EXPECT_EQ(ch.Read(L"channel", L"Icon"), std::wstring(L"file://") + c.source);
        // An exact match: hidden must be the sole attribute of the file.
        EXPECT_EQ(Attributes(ch.ini), DWORD{FILE_ATTRIBUTE_HIDDEN});
        EXPECT_TRUE(Attributes(ch.dir) & FILE_ATTRIBUTE_SYSTEM);
    }
}

TEST(ChannelIcon, AFolderThatWasNoChannelGetsAnEmptyChannelRecord) {
    // The folder has an icon of its own but no channel section. The record follows the channel's
    // address, so "folder.ico" does not turn up in it.
    Channel ch("[.ShellClassInfo]\r\nIconFile=folder.ico\r\nIconIndex=2\r\n");
    ch.Change(L"C:\\new.ico", 0);
    EXPECT_EQ(ch.Read(L"Lumivista", L"UndoIconChannel"), L"");
    EXPECT_EQ(ch.Read(L"Lumivista", L"UndoIconfile"), L"") << "the address part of no channel icon";
    // The record section exists but the channel had no icon: "UndoIconChannel" is emptied.
    Channel other("[Lumivista]\r\nUndoIconfile=kept.ico\r\nUndoIconChannel=stale\r\n");
    // Called without the restore that Change makes first, since that would use up the prepared
    // record before it could be checked.
    lv::SetChannelIcon(other.ini, L"C:\\x.ico", 0);
    EXPECT_EQ(other.Read(L"Lumivista", L"UndoIconChannel"), L"");
    EXPECT_EQ(other.Read(L"Lumivista", L"UndoIconfile"), L"kept.ico");

    // Restoring a channel never changed writes nothing; the folder is marked all the same.
    Channel never("[channel]\r\nIcon=file://C:\\a.ico\r\n");
    lv::RestoreChannelIcon(never.ini, {});
    EXPECT_EQ(FileBytes(never.ini), "[channel]\r\nIcon=file://C:\\a.ico\r\n");
    EXPECT_TRUE(Attributes(never.dir) & FILE_ATTRIBUTE_SYSTEM);
}

TEST(ChannelIcon, ReadsTheFileAndIndexOfTheAddress) {
    // The section is spelled "Channel" here and "channel" elsewhere; the read must find it in
    // either case.
    Channel ch("[Channel]\r\nIcon=file://C:\\x.dll,3\r\n");
    lv::ChannelIcon icon{L"unchanged", 9};
    lv::ReadChannelIcon(ch.ini, icon);
    EXPECT_EQ(icon.file, L"C:\\x.dll");
    EXPECT_EQ(icon.index, 3);
    lv::ChannelIcon missing{L"unchanged", 9};
    // Neither the folder nor the file exists, and the caller's value must then stay as it was.
    lv::ReadChannelIcon(ch.scratch / L"none\\Desktop.Ini", missing);
    EXPECT_EQ(missing.file, L"unchanged");
}

} // namespace
