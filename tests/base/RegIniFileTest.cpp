// The registry class: opening, creating, listing and deleting keys.
#include "RegistryTestHelpers.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace lvtest::registry;

// The constructor takes a path below HKEY_CURRENT_USER and creates One, Two and Three in one go.
// An empty section name stands for the current key itself, so the raw read finds Here directly
// under Three.
TEST(RegIniFile, CreationOpensThePathCreatingEveryMissingKey) {
    ScratchRegistry scratch;
    TRegIniFile ini(scratch.Path() + L"\\One\\Two\\Three");
    EXPECT_TRUE(ini.HasCurrentKey());
    EXPECT_EQ(ini.RootKey(), HKEY_CURRENT_USER);
    ini.WriteString(L"", L"Here", L"yes");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\One\\Two\\Three", L"Here"), L"yes");
}

// The constructor raises nothing when the key can't be created. A caller learns of it from
// HasCurrentKey, or from the error the first write raises, as the next test shows.
TEST(RegIniFile, CreationThatFailsLeavesNoCurrentKey) {
    ScratchRegistry scratch;
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    TRegIniFile ini(scratch.Path() + L"\\Volatile\\Lasting");
    EXPECT_FALSE(ini.HasCurrentKey());
    EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, scratch.Path() + L"\\Volatile\\Lasting"));
}

// An object whose key failed to open remembers the failed path. Without that, having no current
// key would mean sections are taken below the root, and a write would land in the user's real
// keys.
TEST(RegIniFile, WritesMeantForAKeyThatDidNotOpenNeverLandBelowTheRoot) {
    ScratchRegistry scratch;
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    const std::wstring lasting = scratch.Path() + L"\\Volatile\\Lasting";
    // Where a write that fell through would land; cleared of what an earlier run left.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Cursors", L"Arrow");
    // A null subkey deletes the value from HKEY_CURRENT_USER itself, which is where a write with
    // an empty section name would end up.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, nullptr, L"Arrow");
    TRegIniFile made(lasting);
    // The error names the path that did not open, not the section or value being written, and it
    // is the same for a named section and for the empty one.
    EXPECT_EQ(ErrorOf([&] { made.WriteString(L"Cursors", L"Arrow", L"x"); }),
              L"Failed to create key " + lasting);
    EXPECT_EQ(ErrorOf([&] { made.WriteString(L"", L"Arrow", L"x"); }), L"Failed to create key " + lasting);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Cursors", L"Arrow"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"", L"Arrow"), L"<absent>");
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Kept", L"1");
    TRegIniFile opened;
    // With create false the miss is only a false result, but no key was open before, so the object
    // now counts as failed.
    EXPECT_FALSE(opened.OpenKey(scratch.Path() + L"\\Missing", false));
    // The scratch path is a real section when taken from the root, so a write that fell through
    // would succeed and turn Kept into 2. The raw read below would then no longer find "1".
    EXPECT_EQ(ErrorOf([&] { opened.WriteInteger(scratch.Path(), L"Kept", 2); }),
              L"Failed to create key " + scratch.Path() + L"\\Missing");
    // Deleting, unlike writing, raises no error in this state; it just does nothing.
    opened.DeleteKey(scratch.Path(), L"Kept");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Kept"), L"1");
    // A key that opens afterwards takes writes again.
    ASSERT_TRUE(opened.OpenKey(scratch.Path(), false));
    // The successful OpenKey cleared the remembered failure, so the empty section is the scratch
    // key again.
    EXPECT_EQ(ErrorOf([&] { opened.WriteString(L"", L"Kept", L"3"); }), L"<none>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Kept"), L"3");
}

TEST(RegIniFile, RootKeyClosesTheCurrentKey) {
    ScratchRegistry scratch;
    scratch.Redirect(HKEY_LOCAL_MACHINE);
    SetRegString(HKEY_LOCAL_MACHINE, L"Machine", L"Where", L"machine");
    TRegIniFile ini(scratch.Path());
    ASSERT_TRUE(ini.HasCurrentKey());
    // Setting the root drops the current key, which belonged to the old root. Until another key is
    // opened, Machine is therefore looked up directly below HKEY_LOCAL_MACHINE.
    ini.RootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(ini.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(ini.HasCurrentKey());
    // With no key open, sections are taken below the root.
    EXPECT_EQ(ini.ReadString(L"Machine", L"Where", L"def"), L"machine");
    EXPECT_TRUE(ini.OpenKey(L"Machine", false));
    EXPECT_EQ(ini.ReadString(L"", L"Where", L"def"), L"machine");
}

// A run of values of one section opens it once; what happens to the keys meanwhile still
// decides where each value goes.
TEST(RegIniFile, ASectionKeptOpenFollowsTheKeys) {
    ScratchRegistry scratch;
    TRegIniFile ini(scratch.Path());
    // The section spelt in two ways is one key, read before and after a write through it.
    EXPECT_EQ(ini.ReadString(L"lumivista", L"First", L"none"), L"none");
    // The read above found no such section. That miss must not be remembered, because this write
    // has to create the key.
    ini.WriteString(L"Lumivista", L"First", L"1");
    ini.WriteInteger(L"lumivista", L"Second", 2);
    EXPECT_EQ(ini.ReadString(L"LUMIVISTA", L"First", L"none"), L"1");
    EXPECT_EQ(ini.ReadInteger(L"Lumivista", L"Second", 0), 2);
    // Written by someone else between two reads: the next read sees it.
    SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"Third", L"3");
    EXPECT_EQ(ini.ReadString(L"Lumivista", L"Third", L"none"), L"3");
    // The section deleted by someone else: the next write makes it anew.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, (scratch.Path() + L"\\Lumivista").c_str()), ERROR_SUCCESS);
    // A handle kept from the earlier reads now refers to a deleted key, and the registry refuses
    // writes through it. The section has to be created and opened again for the value to arrive.
    ini.WriteString(L"Lumivista", L"Again", L"yes");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"Again"), L"yes");
    // Another current key: the same section name is its own subkey.
    ASSERT_TRUE(ini.OpenKey(L"Other", true));
    // The section name is the same as before but the current key is now Other, so a section handle
    // kept from the old key must not be used.
    ini.WriteString(L"Lumivista", L"First", L"other");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Other\\Lumivista", L"First"), L"other");
    // The earlier First went with the deleted tree and only Again was written since, so finding
    // First here would mean the write went to the old section.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\Lumivista", L"First"), L"<absent>");
    // Setting the root closes the current key even when the root stays the same. The full path in
    // the next read only resolves from the root, not from below Other.
    ini.RootKey(HKEY_CURRENT_USER);
    EXPECT_EQ(ini.ReadString(scratch.Path() + L"\\Other\\Lumivista", L"First", L"none"), L"other");
}

// A leading backslash starts a path at the root. Without one it starts at the current key, or at
// the root when no key is open: from A, the path B\C leads to A\B\C.
TEST(RegIniFile, OpenKeyPaths) {
    ScratchRegistry scratch;
    const std::wstring base = scratch.Path();
    // Each key names itself in its value "Where", so a case can tell which key is current.
    for (const wchar_t* key : {L"A", L"A\\B", L"A\\B\\C", L"B"})
        SetRegString(HKEY_CURRENT_USER, base + L"\\" + key, L"Where", key);

    struct Case {
        const char* name;
        std::wstring first; // opened before, empty for none
        std::wstring path;
        bool create;
        bool result;
        std::wstring where; // "Where" of the current key afterwards
    } cases[] = {
        {"absolute from the root", L"", L"\\" + base + L"\\A\\B", false, true, L"A\\B"},
        {"absolute while a key is open", L"\\" + base + L"\\A\\B", L"\\" + base + L"\\B", false, true, L"B"},
        {"relative below the current key", L"\\" + base + L"\\A", L"B", false, true, L"A\\B"},
        {"relative two levels", L"\\" + base + L"\\A", L"B\\C", false, true, L"A\\B\\C"},
        {"relative with no key open", L"", base + L"\\B", false, true, L"B"},
        {"missing without create keeps the key", L"\\" + base + L"\\A", L"Missing", false, false, L"A"},
        {"missing with create", L"\\" + base + L"\\A", L"New\\Deeper", true, true, L"<none>"},
        {"existing with create", L"\\" + base + L"\\A", L"B", true, true, L"A\\B"},
        {"empty path reopens the current key", L"\\" + base + L"\\A", L"", false, true, L"A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so the current key comes only from the case's own first
        // path.
        TRegIniFile ini;
        if (!c.first.empty()) {
            ASSERT_TRUE(ini.OpenKey(c.first, false));
        }
        EXPECT_EQ(ini.OpenKey(c.path, c.create), c.result);
        // Where tells whether the current key moved. After the failed open it still reads A; after
        // New\Deeper is created it reads the default, because the new key has no such value.
        EXPECT_EQ(ini.ReadString(L"", L"Where", L"<none>"), c.where);
    }
    EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, base + L"\\A\\New\\Deeper"));
    EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, base + L"\\A\\Missing"));
}

TEST(RegIniFile, OpenKeyFallsBackToReadOnly) {
    ScratchRegistry scratch;
    const std::wstring path = scratch.Path() + L"\\Locked";
    // Declared after scratch, so it is destroyed first and restores the access list before the
    // scratch area is cleaned up.
    ReadOnlyKey locked(path);
    TRegIniFile ini;
    // Full access is refused here, yet OpenKey returns true because it settles for a key that can
    // only be read.
    ASSERT_TRUE(ini.OpenKey(L"\\" + path, false));
    EXPECT_EQ(ini.ReadString(L"", L"Name", L"def"), L"value");
    EXPECT_EQ(ini.ReadString(L"Inner", L"Name", L"def"), L"inside");
    // A key is open, so the failure shows up at the value and the message names it, unlike the
    // "Failed to create key" raised when no key opened.
    EXPECT_EQ(ErrorOf([&] { ini.WriteString(L"", L"Name", L"changed"); }), L"Failed to set data for 'Name'");
    EXPECT_EQ(ErrorOf([&] { ini.WriteDWord(L"", L"Count", 3); }), L"Failed to set data for 'Count'");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, path, L"Name"), L"value");
}

TEST(RegIniFile, KeyExistsLeavesTheCurrentKey) {
    ScratchRegistry scratch;
    const std::wstring base = scratch.Path();
    SetRegString(HKEY_CURRENT_USER, base + L"\\A\\B", L"Where", L"A\\B");
    SetRegString(HKEY_CURRENT_USER, base + L"\\A", L"Where", L"A");
    TRegIniFile ini;
    ASSERT_TRUE(ini.OpenKey(L"\\" + base + L"\\A", false));
    struct Case {
        std::wstring path;
        bool expected;
    } cases[] = {
        {L"B", true},
        {L"b", true},
        {L"Missing", false},
        {L"\\" + base + L"\\A\\B", true},
        {L"\\" + base + L"\\B", false},
        {L"", true},
    };
    // Reading Where after each query shows that even an absolute path leaves A current. The empty
    // path asks about the current key, so it exists.
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        EXPECT_EQ(ini.KeyExists(c.path), c.expected);
        EXPECT_EQ(ini.ReadString(L"", L"Where", L"<none>"), L"A");
    }
}

TEST(RegIniFile, DeleteKeyAndDeleteValue) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\S";
    SetRegString(HKEY_CURRENT_USER, s, L"Gone", L"x");
    SetRegString(HKEY_CURRENT_USER, s, L"Kept", L"y");
    SetRegString(HKEY_CURRENT_USER, s, L"", L"unnamed");
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Top", L"t");
    TRegIniFile ini(scratch.Path());

    ini.DeleteKey(L"S", L"Gone");
    // An empty name removes the key's unnamed value, not the section.
    ini.DeleteKey(L"S", L"");
    ini.DeleteKey(L"S", L"NeverThere");
    ini.DeleteKey(L"Missing", L"Gone"); // a section that does not open: nothing happens
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L"Gone"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L""), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L"Kept"), L"y");
    EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, s)); // only the value goes
    EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, scratch.Path() + L"\\Missing"));

    // DeleteValue works on the current key and reports whether a value was removed, so the second
    // call returns false.
    EXPECT_TRUE(ini.DeleteValue(L"Top"));
    EXPECT_FALSE(ini.DeleteValue(L"Top"));
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Top"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L"Kept"), L"y");
}

TEST(RegIniFile, GetKeyNamesInRegistryOrder) {
    ScratchRegistry scratch;
    const std::wstring names[] = {L"Zeta", L"alpha", L"\u65e5\u672c", L"Mid", std::wstring(200, L'k')};
    // Every key gets a Child, which would show up in the list if names from deeper levels were
    // included.
    for (const std::wstring& name : names)
        SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\List\\" + name + L"\\Child", L"", L"x");
    SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\List", L"NotAKey", L"x");

    // The expected order is taken from the registry's own enumeration, since it need not be the
    // order of creation.
    std::vector<std::wstring> expected;
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (scratch.Path() + L"\\List").c_str(), 0, KEY_READ, &k),
              ERROR_SUCCESS);
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // The call takes the buffer size in and gives the name's length back, so it must be set
        // anew each round.
        DWORD len = 256;
        if (RegEnumKeyExW(k, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        expected.emplace_back(name, len);
    }
    RegCloseKey(k);
    // Without this check, a listing that came back empty on both sides would pass.
    ASSERT_EQ(expected.size(), 5u);

    TRegIniFile ini(scratch.Path() + L"\\List");
    EXPECT_EQ(ini.GetKeyNames(), expected);
    ASSERT_TRUE(ini.OpenKey(L"Mid\\Child", false));
    EXPECT_TRUE(ini.GetKeyNames().empty());
}

TEST(RegIniFile, RedirectedClassesRoot) {
    ScratchRegistry scratch;
    scratch.Redirect(HKEY_CLASSES_ROOT);
    SetRegString(HKEY_CLASSES_ROOT, L"txtfile\\DefaultIcon", L"", L"%SystemRoot%\\notepad.exe,1");
    TRegIniFile ini;
    ini.RootKey(HKEY_CLASSES_ROOT);
    // The list holds txtfile alone, so the names come from the redirected root and not from the
    // system's real classes.
    EXPECT_EQ(ini.GetKeyNames(), std::vector<std::wstring>{L"txtfile"});
    // The unnamed value comes back with %SystemRoot% as stored, not expanded.
    EXPECT_EQ(ini.ReadString(L"txtfile\\defaulticon", L"", L""), L"%SystemRoot%\\notepad.exe,1");
}

} // namespace
