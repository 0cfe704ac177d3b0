// The one layer of changes and its journal: what a change records before it is made, the
// changes that are not made, and putting everything back, type and bytes included, for
// registry values and keys, files and folders; the journal's file surviving a program
// ended half-way and a second instance; the before-state as a registry file.
#include "RegistryTestHelpers.h"

#include "base/ChangeJournal.h"
#include "base/FileSystem.h"
#include "base/ProfileFile.h"
#include "base/PutBack.h"
#include "base/SystemChanges.h"
#include "support/ScratchFolder.h"

#include <functional>

namespace {

using namespace lvtest::registry;
using lv::ChangeJournal;
using lv::JournalEntry;
using lv::JournalEntryKind;

// A journal in force for one test, in a home directory of its own.
class JournalInForce {
public:
    JournalInForce() : journal_(home_.Path()) { lv::UseChangeJournal(&journal_); }
    ~JournalInForce() { lv::UseChangeJournal(nullptr); }
    ChangeJournal& operator*() { return journal_; }
    ChangeJournal* operator->() { return &journal_; }
    const lvtest::ScratchFolder& Home() const { return home_; }

private:
    lvtest::ScratchFolder home_;
    ChangeJournal journal_;
};

// An absent value has no type (the raw read leaves whatever it had).
bool SameRaw(const Raw& a, const Raw& b) {
    return a.exists == b.exists && (!a.exists || (a.type == b.type && a.data == b.data));
}

std::string ReadFileBytes(const std::wstring& path) {
    return lv::ReadWholeFile(path).value_or("<absent>");
}

TEST(ChangeJournal, EveryRegistryChangeIsRecordedOnceAndPutBackWithItsTypeAndBytes) {
    ScratchRegistry scratch;
    const std::wstring k = scratch.Path() + L"\\Key";
    struct Case {
        const char* name;
        std::function<void()> arrange;            // the state before
        std::function<void(TRegIniFile&)> change; // through the registry class
        std::function<void()> check;              // right after the change
        std::size_t entries;                      // recorded by the change
    };
    const BYTE bytes[] = {1, 2, 3, 0};
    const Case cases[] = {
        {"a new value", [] {}, [](TRegIniFile& r) { r.WriteString(L"Key", L"New", L"x"); },
         [&] { EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, k, L"New"), L"x"); }, 1},
        {"an expandable string stays one",
         [&] { SetRegText(HKEY_CURRENT_USER, k, L"Icon", REG_EXPAND_SZ, L"%SystemRoot%\\a.dll,-1"); },
         [](TRegIniFile& r) { r.WriteString(L"Key", L"Icon", L"%SystemRoot%\\b.dll,2"); },
         [&] { EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, k, L"Icon").type, DWORD(REG_EXPAND_SZ)); }, 1},
        {"a second change records nothing more",
         [&] { SetRegString(HKEY_CURRENT_USER, k, L"Twice", L"first"); },
         [](TRegIniFile& r) {
             r.WriteString(L"Key", L"Twice", L"second");
             r.WriteString(L"Key", L"Twice", L"third");
         },
         [] {}, 1},
        {"the same text is not written", [&] { SetRegString(HKEY_CURRENT_USER, k, L"Same", L"same"); },
         [](TRegIniFile& r) { r.WriteString(L"Key", L"Same", L"same"); }, [] {}, 0},
        {"a double word named by the caller",
         [&] { SetRegValue(HKEY_CURRENT_USER, k, L"Bin", REG_BINARY, bytes, 4); },
         [](TRegIniFile& r) { r.WriteDWord(L"Key", L"Bin", 7); },
         [&] { EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, k, L"Bin").type, DWORD(REG_DWORD)); }, 1},
        {"a deleted value", [&] { SetRegDWord(HKEY_CURRENT_USER, k, L"Gone", 5); },
         [](TRegIniFile& r) { r.DeleteKey(L"Key", L"Gone"); },
         [&] { EXPECT_FALSE(GetRaw(HKEY_CURRENT_USER, k, L"Gone").exists); }, 1},
        {"deleting what is not there records nothing", [] {},
         [](TRegIniFile& r) { r.DeleteKey(L"Key", L"Never"); }, [] {}, 0},
        {"keys made on the way", [] {},
         [](TRegIniFile& r) { r.WriteString(L"Key\\Made\\Deeper", L"v", L"1"); },
         [&] { EXPECT_TRUE(lvtest::RegKeyExists(HKEY_CURRENT_USER, k + L"\\Made\\Deeper")); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeW(HKEY_CURRENT_USER, k.c_str());
        SetRegString(HKEY_CURRENT_USER, k, L"Other", L"kept");
        c.arrange();
        const std::vector<std::wstring> names = {L"New", L"Icon", L"Twice", L"Same",
                                                 L"Bin", L"Gone", L"Other"};
        std::vector<Raw> before;
        for (const std::wstring& name : names)
            before.push_back(GetRaw(HKEY_CURRENT_USER, k, name));
        JournalInForce journal;
        TRegIniFile reg;
        ASSERT_TRUE(reg.OpenKey(scratch.Path(), false));
        c.change(reg);
        c.check();
        EXPECT_EQ(journal->Entries().size(), c.entries);

        const lv::PutBackOutcome outcome = lv::PutEverythingBack(*journal);
        EXPECT_TRUE(outcome.failed.empty());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_TRUE(SameRaw(GetRaw(HKEY_CURRENT_USER, k, names[i]), before[i])) << Narrow(names[i]);
        EXPECT_FALSE(lvtest::RegKeyExists(HKEY_CURRENT_USER, k + L"\\Made"));
        EXPECT_TRUE(journal->Entries().empty());
        const std::string left = ReadFileBytes(journal->Path());
        EXPECT_TRUE(left.empty() || left == "<absent>") << "emptied once everything was put back";
    }
}

TEST(ChangeJournal, AKeyTheProgramMadeStaysWhenSomeoneElsePutSomethingInIt) {
    ScratchRegistry scratch;
    JournalInForce journal;
    TRegIniFile reg;
    ASSERT_TRUE(reg.OpenKey(scratch.Path(), false));
    reg.WriteString(L"Made", L"Ours", L"1");
    SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Made", L"Theirs", L"2");
    EXPECT_TRUE(lv::PutEverythingBack(*journal).failed.empty());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Made", L"Ours"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Made", L"Theirs"), L"2");
}

TEST(ChangeJournal, TheProgramsOwnKeyIsNeverRecorded) {
    JournalInForce journal;
    TRegIniFile store(L"Software\\Oakhollow");
    store.WriteString(L"Lumivista\\JournalTest", L"Value", L"1");
    EXPECT_TRUE(journal->Entries().empty());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Oakhollow\\Lumivista\\JournalTest");
    EXPECT_TRUE(lv::IsProgramsOwnKey(HKEY_CURRENT_USER, L"software\\OAKHOLLOW"));
    EXPECT_FALSE(lv::IsProgramsOwnKey(HKEY_CURRENT_USER, L"Software\\OakhollowOther"));
    EXPECT_FALSE(lv::IsProgramsOwnKey(HKEY_LOCAL_MACHINE, L"Software\\Oakhollow"));
}

TEST(ChangeJournal, AChangeTheJournalCannotRecordIsNotMade) {
    ScratchRegistry scratch;
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Value", L"before");
    lvtest::ScratchFolder folder;
    folder.WriteFile(L"file.txt", "before");
    // A home directory that is not there: the journal cannot be written.
    ChangeJournal journal(folder / L"missing");
    lv::UseChangeJournal(&journal);
    TRegIniFile reg;
    ASSERT_TRUE(reg.OpenKey(scratch.Path(), false));
    EXPECT_THROW(reg.WriteString(L"", L"Value", L"after"), RegistryError);
    EXPECT_FALSE(lv::WriteFileWhole(folder / L"file.txt", "after"));
    EXPECT_EQ(GetLastError(), DWORD(lv::kJournalRefused));
    lv::UseChangeJournal(nullptr);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Value"), L"before");
    EXPECT_EQ(ReadFileBytes(folder / L"file.txt"), "before");
}

TEST(ChangeJournal, FilesAreReplacedWholeKeepingTheirAttributesAndPutBackByteForByte) {
    lvtest::ScratchFolder folder;
    const std::wstring ini = folder / L"Desktop.ini";
    const std::wstring fresh = folder / L"new.inf";
    const std::wstring gone = folder / L"Logo.sys";
    const std::wstring sub = folder / L"Sub";
    folder.WriteFile(L"Desktop.ini", "[.ShellClassInfo]\r\n\r\nIconFile = a.ico\r\n");
    folder.WriteFile(L"Logo.sys", std::string("BM\0\1", 4));
    CreateDirectoryW(sub.c_str(), nullptr);
    SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesW(gone.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string iniBefore = ReadFileBytes(ini);
    // As the file system reports them (Wine adds the archive bit to every file).
    const DWORD iniAttributes = GetFileAttributesW(ini.c_str());
    const DWORD goneAttributes = GetFileAttributesW(gone.c_str());
    ASSERT_TRUE(iniAttributes & FILE_ATTRIBUTE_SYSTEM);
    {
        JournalInForce journal;
        // The profile editor, through the layer: the other lines keep their bytes.
        EXPECT_TRUE(lv::ProfileFile(ini).WriteString(L".ShellClassInfo", L"IconIndex", L"3"));
        EXPECT_EQ(GetFileAttributesW(ini.c_str()), iniAttributes);
        EXPECT_NE(ReadFileBytes(ini).find("\r\n\r\nIconFile = a.ico\r\n"), std::string::npos);
        EXPECT_TRUE(lv::WriteFileWhole(fresh, "new"));
        EXPECT_TRUE(lv::RemoveFile(gone));
        EXPECT_FALSE(lv::PathExists(gone));
        EXPECT_TRUE(lv::ChangeFileAttributes(sub, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
        EXPECT_TRUE(lv::MakeFolder(folder / L"Made\\Deeper"));
        const std::size_t recorded = journal->Entries().size();
        EXPECT_EQ(recorded, 6u);
        // Nothing to change: nothing more recorded.
        EXPECT_TRUE(lv::WriteFileWhole(fresh, "new"));
        EXPECT_TRUE(lv::ChangeFileAttributes(sub, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(journal->Entries().size(), recorded);
        // Only what is not the program's is left in the folder: the copies are in the home.
        EXPECT_EQ(lvtest::NamesIn(folder.Path()).size(), 4u);

        EXPECT_TRUE(lv::PutEverythingBack(*journal).failed.empty());
        EXPECT_TRUE(lvtest::NamesIn(journal.Home().Path()).size() <= 1u) << "the copies are gone";
    }
    EXPECT_EQ(ReadFileBytes(ini), iniBefore);
    EXPECT_EQ(GetFileAttributesW(ini.c_str()), iniAttributes);
    EXPECT_EQ(ReadFileBytes(gone), std::string("BM\0\1", 4));
    EXPECT_EQ(GetFileAttributesW(gone.c_str()), goneAttributes);
    EXPECT_FALSE(lv::PathExists(fresh));
    EXPECT_FALSE(lv::PathExists(folder / L"Made"));
    EXPECT_EQ(GetFileAttributesW(sub.c_str()) & ~DWORD(FILE_ATTRIBUTE_DIRECTORY), 0u);
}

TEST(ChangeJournal, ALineCutShortOrDamagedIsPassedOverAndTheRestStays) {
    lvtest::ScratchFolder home;
    ScratchRegistry scratch;
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"A", L"a");
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"B", L"b");
    {
        ChangeJournal journal(home.Path());
        lv::RegistryValueState a{true, REG_SZ, lv::StringValueData(L"a")};
        ASSERT_TRUE(journal.RecordValue(HKEY_CURRENT_USER, scratch.Path(), L"A", a, L"first"));
    }
    const std::wstring path = home / ChangeJournal::kFileName;
    // A program ended while appending its second line.
    {
        HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const char cut[] = "V\tsecond\tHKEY_CURRENT_USER\tSoftw";
        DWORD wrote = 0;
        WriteFile(file, cut, sizeof cut - 1, &wrote, nullptr);
        CloseHandle(file);
    }
    ChangeJournal journal(home.Path());
    lv::RegistryValueState b{true, REG_SZ, lv::StringValueData(L"b")};
    ASSERT_TRUE(journal.RecordValue(HKEY_CURRENT_USER, scratch.Path(), L"B", b, L"third"));
    ChangeJournal reader(home.Path());
    std::vector<JournalEntry> entries = reader.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].group, L"first");
    EXPECT_EQ(entries[1].group, L"third");

    // A line whose bytes changed fails its check.
    std::string damaged = ReadFileBytes(path);
    const std::size_t at = damaged.find("third");
    ASSERT_NE(at, std::string::npos);
    damaged[at] = 'T';
    lvtest::ScratchFolder other;
    other.WriteFile(ChangeJournal::kFileName, damaged);
    EXPECT_EQ(ChangeJournal(other.Path()).Entries().size(), 1u);
}

TEST(ChangeJournal, TwoInstancesShareOneJournalAndKeepTheFirstOriginal) {
    lvtest::ScratchFolder home;
    ScratchRegistry scratch;
    ChangeJournal first(home.Path());
    ChangeJournal second(home.Path());
    lv::RegistryValueState original{true, REG_SZ, lv::StringValueData(L"original")};
    lv::RegistryValueState later{true, REG_SZ, lv::StringValueData(L"changed by the first")};
    ASSERT_TRUE(second.RecordValue(HKEY_CURRENT_USER, scratch.Path(), L"V", lv::RegistryValueState{}, L"g"));
    ASSERT_TRUE(first.RecordValue(HKEY_CURRENT_USER, scratch.Path(), L"W", original, L"g"));
    ASSERT_TRUE(second.RecordValue(HKEY_CURRENT_USER, scratch.Path(), L"w", later, L"g"));
    EXPECT_EQ(second.OriginalValue(HKEY_CURRENT_USER, scratch.Path(), L"W"), original);
    EXPECT_EQ(first.Entries().size(), 2u);

    // Put back by one: the other sees the place free and records its next change anew.
    for (const JournalEntry& entry : first.Entries())
        ASSERT_TRUE(first.MarkPutBack(entry));
    EXPECT_TRUE(second.Entries().empty());
    ASSERT_TRUE(second.RecordValue(HKEY_CURRENT_USER, scratch.Path(), L"W", later, L"g"));
    EXPECT_EQ(first.OriginalValue(HKEY_CURRENT_USER, scratch.Path(), L"W"), later);
}

TEST(ChangeJournal, EveryKindOfEntryReadsBackAsWritten) {
    std::vector<JournalEntry> entries(5);
    entries[0].kind = JournalEntryKind::Value;
    entries[0].root = HKEY_LOCAL_MACHINE;
    entries[0].key = L"Software\\Tab\there";
    entries[0].name = L"Line\nbreak ^ caret";
    entries[0].before = {true, REG_EXPAND_SZ, lv::StringValueData(L"%SystemRoot%")};
    entries[1].kind = JournalEntryKind::Key;
    entries[1].root = HKEY_USERS;
    entries[1].key = L".default\\x";
    entries[2].kind = JournalEntryKind::File;
    entries[2].path = L"C:\\\u65e5\u672c\\Desktop.ini";
    entries[2].existed = true;
    entries[2].attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    entries[2].copy = L"00000001.bin";
    entries[3].kind = JournalEntryKind::Attributes;
    entries[3].path = L"C:\\folder";
    entries[3].attributes = FILE_ATTRIBUTE_READONLY;
    entries[4].kind = JournalEntryKind::Folder;
    entries[4].path = L"C:\\made";
    for (JournalEntry& entry : entries) {
        entry.group = L"Desktop Icons: My Computer";
        const std::string line = ChangeJournal::EntryLine(entry);
        SCOPED_TRACE(line);
        std::optional<JournalEntry> read = ChangeJournal::ParseEntryLine(line.substr(0, line.size() - 2));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Place(), entry.Place());
        EXPECT_EQ(read->group, entry.group);
        EXPECT_EQ(read->before, entry.before);
        EXPECT_EQ(read->attributes, entry.attributes);
        EXPECT_EQ(read->copy, entry.copy);
    }
    // A copy is a file of the originals folder, never a path somewhere else.
    JournalEntry escape = entries[2];
    escape.copy = L"..\\..\\Windows\\win.ini";
    const std::string line = ChangeJournal::EntryLine(escape);
    EXPECT_FALSE(ChangeJournal::ParseEntryLine(line.substr(0, line.size() - 2)));
}

std::wstring RegFileText(const std::vector<JournalEntry>& entries) {
    const std::string bytes = lv::OriginalsAsRegistryFile(entries, L"C:\\home\\Originals");
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    return text;
}

TEST(ChangeJournal, TheBeforeStateAsARegistryFile) {
    auto value = [](const std::wstring& key, const std::wstring& name, lv::RegistryValueState before) {
        JournalEntry e;
        e.kind = JournalEntryKind::Value;
        e.root = HKEY_CURRENT_USER;
        e.key = key;
        e.name = name;
        e.before = std::move(before);
        return e;
    };
    const DWORD one = 1;
    std::vector<JournalEntry> entries = {
        value(L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon BPP",
              {true, REG_SZ, lv::StringValueData(L"32")}),
        value(L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon Size", {}),
        value(L"Software\\Classes\\x", L"", {true, REG_EXPAND_SZ, lv::StringValueData(L"%a%")}),
        value(L"Software\\Classes\\x", L"tip",
              {true, REG_DWORD,
               std::vector<BYTE>(reinterpret_cast<const BYTE*>(&one),
                                 reinterpret_cast<const BYTE*>(&one) + 4)}),
        value(L"Software\\Classes\\x", L"q\"uote\\d", {true, REG_SZ, lv::StringValueData(L"C:\\a \"b\"")}),
    };
    JournalEntry key;
    key.kind = JournalEntryKind::Key;
    key.root = HKEY_CURRENT_USER;
    key.key = L"Software\\Made";
    entries.push_back(key);
    JournalEntry file;
    file.kind = JournalEntryKind::File;
    file.path = L"C:\\WINDOWS\\SYSTEM.INI";
    file.existed = true;
    file.copy = L"00000002.bin";
    entries.push_back(file);
    EXPECT_EQ(RegFileText(entries),
              L"Windows Registry Editor Version 5.00\r\n"
              L"\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n"
              L"\"Shell Icon BPP\"=\"32\"\r\n"
              L"\"Shell Icon Size\"=-\r\n"
              L"\r\n[HKEY_CURRENT_USER\\Software\\Classes\\x]\r\n"
              L"@=hex(2):25,00,61,00,25,00,00,00\r\n"
              L"\"tip\"=dword:00000001\r\n"
              L"\"q\\\"uote\\\\d\"=\"C:\\\\a \\\"b\\\"\"\r\n"
              L"\r\n[-HKEY_CURRENT_USER\\Software\\Made]\r\n"
              L"\r\n; Files Lumivista would put back as they were:\r\n"
              L"; C:\\WINDOWS\\SYSTEM.INI (as kept in C:\\home\\Originals\\00000002.bin)\r\n");
}

} // namespace
