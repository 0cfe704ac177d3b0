/*
 * Drives TRegIniFile and ParseRegistryInteger and compares the outcome with what plain Win32 calls
 * and the support helpers see, so an error shared by the class's own reads and writes would still
 * show. Tests that touch the registry begin with a ScratchRegistry, which is therefore destroyed
 * after the objects holding keys below it. ReadOnlyKey and MakeVolatileKey provoke refusals on
 * demand, and ErrorOf turns the resulting exception into text that can be compared. Many cases sit
 * in tables, and where the rows share an object or a stored value their order matters.
 */
#include "base/RegIniFile.h"
#include "support/ScratchRegistry.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using lv::RegistryError;
using lv::TRegIniFile;
using lvtest::GetRegString;
using lvtest::ScratchRegistry;
using lvtest::SetRegDWord;
using lvtest::SetRegString;

// Cuts each wide character down to one char, so only ASCII text survives. That is enough for the
// trace labels it is used for; do not use it to compare values.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Creates the key when it is missing and stores the bytes exactly as given, with no terminator
// added. This lets a test store malformed or empty data that the string helpers would not produce.
void SetRegValue(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type, const void* data,
                 DWORD size) {
    HKEY k = nullptr;
    // An assertion that fails here leaves the function at once, so the value is never set through
    // a null handle.
    ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(k, name.c_str(), 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(k);
}

void SetRegText(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                const std::wstring& text) {
    // The size is in bytes and includes the terminating null: "42" is stored as (2 + 1) * 2 = 6
    // bytes. It comes from size() and not from a search for a null, so text with embedded nulls is
    // stored whole.
    SetRegValue(root, key, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Type and raw bytes of a value; type REG_NONE with no bytes and exists false when absent.
struct Raw {
    // Tells an absent value from a present one of zero length; in both cases data is empty.
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
Raw GetRaw(HKEY root, const std::wstring& key, const std::wstring& name) {
    Raw raw;
    DWORD size = 0;
    // The first call passes no buffer and only asks for the size. RRF_NOEXPAND keeps the percent
    // variables of a REG_EXPAND_SZ value as stored, since RegGetValueW would otherwise expand
    // them.
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &raw.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return raw;
    raw.data.resize(size);
    // An empty vector passes an explicit null, so a value without bytes still counts as existing.
    if (RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &raw.type,
                     raw.data.empty() ? nullptr : raw.data.data(), &size) == ERROR_SUCCESS) {
        raw.exists = true;
        // The second call sets size to the bytes it really delivered, which can be fewer than the
        // first call asked for.
        raw.data.resize(size);
    }
    return raw;
}

// Answers false for any failure to open, including a refused read, not just for a missing key. The
// probe opens and never creates, so asking cannot change the answer of a later check.
bool KeyPresent(HKEY root, const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

// The message of the RegistryError the call raises; "<none>" when it raises nothing.
template <typename F> std::wstring ErrorOf(F&& call) {
    // Only RegistryError is caught; any other exception goes on to the test framework and fails
    // the test. The call's own result is dropped, so a lambda that needs it must store it in a
    // captured variable.
    try {
        call();
    } catch (const RegistryError& e) {
        return e.Message();
    }
    return L"<none>";
}

// A key of the scratch area whose access list lets everyone read it and nothing more, so
// that opening it for full access is refused. The access list is put back at the end so
// the scratch area can be removed.
class ReadOnlyKey {
public:
    // The values have to be written before the access list is narrowed, because afterwards this
    // very code would be refused. Inner gives the tests a section to read below the locked key.
    ReadOnlyKey(const std::wstring& path) : path_(path) {
        SetRegString(HKEY_CURRENT_USER, path_ + L"\\Inner", L"Name", L"inside");
        SetRegString(HKEY_CURRENT_USER, path_, L"Name", L"value");
        // The P marks the list as protected, so no entry inherited from the parent key can add
        // write access to the read right granted here.
        SetAccess(L"D:P(A;OICI;KR;;;WD)");
    }
    ~ReadOnlyKey() { SetAccess(L"D:P(A;OICI;KA;;;WD)"); }

private:
    void SetAccess(const wchar_t* sddl) {
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_TRUE(
            ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr));
        HKEY k = nullptr;
        // Asks for WRITE_DAC alone. The owner of a key is granted that right even when the list
        // does not mention it, which is how the destructor can get back in; asking for full access
        // would be refused while the key is locked.
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, WRITE_DAC, &k), ERROR_SUCCESS);
        EXPECT_EQ(RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
        RegCloseKey(k);
        // The descriptor was allocated by the conversion call and belongs to the caller, who must
        // release it with LocalFree.
        LocalFree(sd);
    }
    std::wstring path_;
};

// A volatile key: the registry refuses to create a lasting key below it, which makes key
// creation fail on demand.
void MakeVolatileKey(const std::wstring& path) {
    HKEY k = nullptr;
    // The volatile option only counts when this call creates the key; for a key that already
    // exists it is ignored. The path must therefore be new, or the later creations below it would
    // succeed.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(k);
}

TEST(RegIniFile, CreationOpensThePathCreatingEveryMissingKey) {
    ScratchRegistry scratch;
    // None of the three levels exists yet, so the constructor has to create the parents as well as
    // the last key.
    TRegIniFile ini(scratch.Path() + L"\\One\\Two\\Three");
    EXPECT_TRUE(ini.HasCurrentKey());
    EXPECT_EQ(ini.RootKey(), HKEY_CURRENT_USER);
    // An empty section means the current key itself, so the value must turn up directly in Three.
    ini.WriteString(L"", L"Here", L"yes");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\One\\Two\\Three", L"Here"), L"yes");
}

TEST(RegIniFile, CreationThatFailsLeavesNoCurrentKey) {
    ScratchRegistry scratch;
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    // The constructor does not throw when the key cannot be created. HasCurrentKey is how the
    // caller learns of it.
    TRegIniFile ini(scratch.Path() + L"\\Volatile\\Lasting");
    EXPECT_FALSE(ini.HasCurrentKey());
    EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, scratch.Path() + L"\\Volatile\\Lasting"));
}

// With no key open, a section is normally taken below the root. After a failed open that rule
// would send a write meant for one key to an unrelated one, so the object refuses writes until
// some key opens. The failure is brought about twice, once through the constructor and once
// through OpenKey.
TEST(RegIniFile, WritesMeantForAKeyThatDidNotOpenNeverLandBelowTheRoot) {
    ScratchRegistry scratch;
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    const std::wstring lasting = scratch.Path() + L"\\Volatile\\Lasting";
    // Where a write that fell through would land; cleared of what an earlier run left.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Cursors", L"Arrow");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, nullptr, L"Arrow");
    TRegIniFile made(lasting);
    // The message names the path that failed to open earlier, not the section of this write. Both
    // a named and an empty section are tried, because each would land in a different place below
    // the root.
    EXPECT_EQ(ErrorOf([&] { made.WriteString(L"Cursors", L"Arrow", L"x"); }),
              L"Failed to create key " + lasting);
    EXPECT_EQ(ErrorOf([&] { made.WriteString(L"", L"Arrow", L"x"); }), L"Failed to create key " + lasting);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"Cursors", L"Arrow"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, L"", L"Arrow"), L"<absent>");
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Kept", L"1");
    TRegIniFile opened;
    EXPECT_FALSE(opened.OpenKey(scratch.Path() + L"\\Missing", false));
    // The scratch path is itself a valid section below HKEY_CURRENT_USER, so a write that fell
    // through would find Kept and turn its 1 into 2.
    EXPECT_EQ(ErrorOf([&] { opened.WriteInteger(scratch.Path(), L"Kept", 2); }),
              L"Failed to create key " + scratch.Path() + L"\\Missing");
    // Unlike a write, a delete in this state raises nothing and simply has no effect. The 1 read
    // next shows that neither the write nor the delete reached the value.
    opened.DeleteKey(scratch.Path(), L"Kept");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Kept"), L"1");
    // A key that opens afterwards takes writes again.
    ASSERT_TRUE(opened.OpenKey(scratch.Path(), false));
    EXPECT_EQ(ErrorOf([&] { opened.WriteString(L"", L"Kept", L"3"); }), L"<none>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Kept"), L"3");
}

TEST(RegIniFile, RootKeyClosesTheCurrentKey) {
    ScratchRegistry scratch;
    scratch.Redirect(HKEY_LOCAL_MACHINE);
    SetRegString(HKEY_LOCAL_MACHINE, L"Machine", L"Where", L"machine");
    TRegIniFile ini(scratch.Path());
    ASSERT_TRUE(ini.HasCurrentKey());
    // Changing the root drops the open key, which belonged to the old root. Were it kept, the
    // section Machine would be looked for below the scratch path and the read would give "def".
    ini.RootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(ini.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(ini.HasCurrentKey());
    // With no key open, sections are taken below the root.
    EXPECT_EQ(ini.ReadString(L"Machine", L"Where", L"def"), L"machine");
    EXPECT_TRUE(ini.OpenKey(L"Machine", false));
    EXPECT_EQ(ini.ReadString(L"", L"Where", L"def"), L"machine");
}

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
        // A new object for each row, so that a key left open by one row cannot serve as the
        // starting point of the next.
        TRegIniFile ini;
        if (!c.first.empty()) {
            ASSERT_TRUE(ini.OpenKey(c.first, false));
        }
        EXPECT_EQ(ini.OpenKey(c.path, c.create), c.result);
        EXPECT_EQ(ini.ReadString(L"", L"Where", L"<none>"), c.where);
    }
    // The keys created by the "missing with create" row outlive its object. The refused open must
    // have left nothing behind, which the return value alone would not show.
    EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, base + L"\\A\\New\\Deeper"));
    EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, base + L"\\A\\Missing"));
}

TEST(RegIniFile, OpenKeyFallsBackToReadOnly) {
    ScratchRegistry scratch;
    const std::wstring path = scratch.Path() + L"\\Locked";
    // Declared after scratch and before ini, so on leaving the test ini goes first, then the
    // access list is restored, and only then is the scratch area cleaned up.
    ReadOnlyKey locked(path);
    TRegIniFile ini;
    // Full access is refused here, yet the open must succeed with read access. The caller gets no
    // sign of the difference until it writes.
    ASSERT_TRUE(ini.OpenKey(L"\\" + path, false));
    EXPECT_EQ(ini.ReadString(L"", L"Name", L"def"), L"value");
    EXPECT_EQ(ini.ReadString(L"Inner", L"Name", L"def"), L"inside");
    // The key itself did open, so the error names the value. A key that cannot be made gives
    // "Failed to create key" instead.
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
    // Relative paths start at A, which is why B is found while the absolute path to B directly
    // below the scratch key is not. Lookup ignores case, and an empty path stands for the current
    // key.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        EXPECT_EQ(ini.KeyExists(c.path), c.expected);
        // Reading "Where" after each query proves that A is still open, even when the queried key
        // was absolute or missing.
        EXPECT_EQ(ini.ReadString(L"", L"Where", L"<none>"), L"A");
    }
}

TEST(RegIniFile, ReadString) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\Section";
    SetRegString(HKEY_CURRENT_USER, s, L"Text", L"hello");
    SetRegString(HKEY_CURRENT_USER, s, L"", L"unnamed");
    SetRegString(HKEY_CURRENT_USER, s, L"Empty", L"");
    SetRegString(HKEY_CURRENT_USER, s, L"Wide", L"\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c");
    // Holds a variable so that the read can be seen to return the text unexpanded.
    SetRegText(HKEY_CURRENT_USER, s, L"Expand", REG_EXPAND_SZ, L"%SystemRoot%\\system32\\shell32.dll,3");
    SetRegDWord(HKEY_CURRENT_USER, s, L"Number", 5);
    const BYTE bytes[] = {1, 2, 3};
    SetRegValue(HKEY_CURRENT_USER, s, L"Binary", REG_BINARY, bytes, sizeof bytes);
    // The explicit length of 4 keeps the inner nulls. SetRegText then adds one more, giving a,
    // null, b, null, null, where the last null closes the list.
    SetRegText(HKEY_CURRENT_USER, s, L"Multi", REG_MULTI_SZ, std::wstring(L"a\0b\0", 4));
    // Stored without a terminating null: the text still ends where the data does.
    SetRegValue(HKEY_CURRENT_USER, s, L"Unterminated", REG_SZ, L"abc", 3 * sizeof(wchar_t));
    // Lies in the scratch key itself, for the row that reads with an empty section.
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Top", L"top");

    // The rows separate two kinds of failure: a missing value or section gives the default, while
    // a value that exists with a type other than REG_SZ or REG_EXPAND_SZ raises an error despite
    // the default.
    struct Case {
        const char* name;
        std::wstring section, ident;
        std::wstring expected; // the result, or the error text when error is true
        bool error;
    } cases[] = {
        {"string", L"Section", L"Text", L"hello", false},
        {"ident is case blind", L"section", L"TEXT", L"hello", false},
        {"unnamed value", L"Section", L"", L"unnamed", false},
        {"empty string", L"Section", L"Empty", L"", false},
        {"wide text", L"Section", L"Wide", L"\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c", false},
        {"expandable, unexpanded", L"Section", L"Expand", L"%SystemRoot%\\system32\\shell32.dll,3", false},
        {"unterminated", L"Section", L"Unterminated", L"abc", false},
        {"absent value", L"Section", L"Missing", L"default", false},
        {"absent section", L"Nowhere", L"Text", L"default", false},
        {"empty section is the current key", L"", L"Top", L"top", false},
        {"absolute section", L"\\" + scratch.Path() + L"\\Section", L"Text", L"hello", false},
        {"double word", L"Section", L"Number", L"Invalid data type for 'Number'", true},
        {"binary", L"Section", L"Binary", L"Invalid data type for 'Binary'", true},
        {"multi string", L"Section", L"Multi", L"Invalid data type for 'Multi'", true},
    };
    TRegIniFile ini(scratch.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring got;
        // ErrorOf returns only the message, so the text read is carried out through got, which
        // means something only when nothing was raised.
        std::wstring error = ErrorOf([&] { got = ini.ReadString(c.section, c.ident, L"default"); });
        if (c.error) {
            EXPECT_EQ(error, c.expected);
        } else {
            EXPECT_EQ(error, L"<none>");
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(RegIniFile, WriteStringCreatesTheSection) {
    ScratchRegistry scratch;
    TRegIniFile ini(scratch.Path());
    // The rows run in order on one object and build on each other: "new section" creates New with
    // Name, and "replaces" later overwrites that same value with "second".
    struct Case {
        const char* name;
        std::wstring section, ident, text;
        std::wstring key; // where the value lands, below the scratch key
    } cases[] = {
        {"new section", L"New", L"Name", L"value", L"\\New"},
        {"nested new section", L"One\\Two", L"Name", L"deep", L"\\One\\Two"},
        {"unnamed value", L"New", L"", L"unnamed", L"\\New"},
        {"current key", L"", L"Top", L"top", L""},
        {"wide text", L"\u65e5\u672c", L"\u0416", L"\u03a9 \u20ac", L"\\\u65e5\u672c"},
        {"empty text", L"New", L"Blank", L"", L"\\New"},
        {"replaces", L"New", L"Name", L"second", L"\\New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini.WriteString(c.section, c.ident, c.text);
        // Read back for its type; a value that was never written keeps REG_NONE and fails the next
        // check.
        Raw raw = GetRaw(HKEY_CURRENT_USER, scratch.Path() + c.key, c.ident);
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + c.key, c.ident), c.text);
    }
}

TEST(RegIniFile, WriteErrors) {
    ScratchRegistry scratch;
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    TRegIniFile ini(scratch.Path());
    // Here the scratch key is open, so the message gives the section as it was passed, not the
    // full path. All four writers must report the failure the same way.
    EXPECT_EQ(ErrorOf([&] { ini.WriteString(L"Volatile\\Lasting", L"Name", L"x"); }),
              L"Failed to create key Volatile\\Lasting");
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger(L"Volatile\\Lasting", L"Name", 1); }),
              L"Failed to create key Volatile\\Lasting");
    EXPECT_EQ(ErrorOf([&] { ini.WriteBool(L"Volatile\\Lasting", L"Name", true); }),
              L"Failed to create key Volatile\\Lasting");
    EXPECT_EQ(ErrorOf([&] { ini.WriteDWord(L"Volatile\\Lasting", L"Name", 1); }),
              L"Failed to create key Volatile\\Lasting");
    // The existing volatile key itself takes values.
    EXPECT_EQ(ErrorOf([&] { ini.WriteString(L"Volatile", L"Name", L"x"); }), L"<none>");
}

TEST(RegIniFile, ReadIntegerAndReadBool) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\S";
    // Kept out of the table because reading a double word as an integer or boolean raises an
    // error, even though its number would fit.
    SetRegDWord(HKEY_CURRENT_USER, s, L"Dword", 12);
    SetRegText(HKEY_CURRENT_USER, s, L"Expand", REG_EXPAND_SZ, L"42");
    // Text that does not parse as a whole gives the default, so "12a" is 77 and not 12.
    // Hexadecimal may fill all 32 bits, making 0xFFFFFFFF read as -1, while decimal must fit an
    // int, so 2147483648 is refused. ReadBool is false for 0, true for other numbers, and its
    // default for text that is no number.
    struct Case {
        const char* name;
        const wchar_t* stored; // nullptr: the value is absent (or set up above)
        const wchar_t* ident;
        int expected;      // default is 77
        bool boolExpected; // ReadBool with default true
    } cases[] = {
        {"decimal", L"12", L"V", 12, true},
        {"zero", L"0", L"V", 0, false},
        {"negative", L"-7", L"V", -7, true},
        {"plus sign", L"+8", L"V", 8, true},
        {"hexadecimal", L"0x1F", L"V", 31, true},
        {"hexadecimal upper X", L"0XfF", L"V", 255, true},
        {"hexadecimal all bits", L"0xFFFFFFFF", L"V", -1, true},
        {"only 0x", L"0x", L"V", 77, true},
        {"hexadecimal with junk", L"0x1G", L"V", 77, true},
        {"not a number", L"abc", L"V", 77, true},
        {"trailing junk", L"12a", L"V", 77, true},
        {"empty", L"", L"V", 77, true},
        {"largest", L"2147483647", L"V", INT_MAX, true},
        {"smallest", L"-2147483648", L"V", INT_MIN, true},
        {"too large", L"2147483648", L"V", 77, true},
        {"absent", nullptr, L"Absent", 77, true},
        {"expandable string", nullptr, L"Expand", 42, true},
    };
    TRegIniFile ini(scratch.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows with text all reuse the value V, each replacing the one before. Rows without
        // text read what was set up above, or nothing.
        if (c.stored)
            SetRegString(HKEY_CURRENT_USER, s, c.ident, c.stored);
        EXPECT_EQ(ini.ReadInteger(L"S", c.ident, 77), c.expected);
        EXPECT_EQ(ini.ReadBool(L"S", c.ident, true), c.boolExpected);
    }
    // Repeated with the opposite default, since the table only uses true and could not tell a
    // returned default from a fixed answer.
    EXPECT_FALSE(ini.ReadBool(L"S", L"Absent", false));
    EXPECT_FALSE(ini.ReadBool(L"Missing", L"V", false));
    EXPECT_EQ(ErrorOf([&] { ini.ReadInteger(L"S", L"Dword", 0); }), L"Invalid data type for 'Dword'");
    EXPECT_EQ(ErrorOf([&] { ini.ReadBool(L"S", L"Dword", false); }), L"Invalid data type for 'Dword'");
}

TEST(RegIniFile, IntegersAndBooleansAreWrittenAsText) {
    ScratchRegistry scratch;
    TRegIniFile ini(scratch.Path());
    ini.WriteInteger(L"S", L"Pos", 1234);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    ini.WriteInteger(L"S", L"Neg", -2147483647 - 1);
    // Bit 31 is set, so as a signed number this is 2147483663 - 4294967296 = -2147483633, the text
    // expected below.
    ini.WriteInteger(L"S", L"Colour", static_cast<int>(0x8000000F));
    ini.WriteBool(L"S", L"True", true);
    ini.WriteBool(L"S", L"False", false);
    struct Case {
        const wchar_t* ident;
        const wchar_t* text;
    } cases[] = {{L"Pos", L"1234"},
                 {L"Neg", L"-2147483648"},
                 {L"Colour", L"-2147483633"},
                 {L"True", L"1"},
                 {L"False", L"0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.ident));
        EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, scratch.Path() + L"\\S", c.ident).type,
                  static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\S", c.ident), c.text);
    }
    // The negative text has to come back as the same bit pattern.
    EXPECT_EQ(ini.ReadInteger(L"S", L"Colour", 0), static_cast<int>(0x8000000F));
}

TEST(RegIniFile, DoubleWords) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\S";
    SetRegString(HKEY_CURRENT_USER, s, L"Text", L"5");
    // Four bytes, as many as a double word has, to show that the stored type decides and not the
    // size.
    const BYTE bytes[] = {1, 0, 0, 0};
    SetRegValue(HKEY_CURRENT_USER, s, L"Binary", REG_BINARY, bytes, sizeof bytes);
    TRegIniFile ini(scratch.Path());
    // The high bit is set, so a detour through a signed or text form would show up here.
    ini.WriteDWord(L"S", L"Value", 0xDEADBEEF);
    ini.WriteDWord(L"New\\Key", L"Value", 7);

    Raw raw = GetRaw(HKEY_CURRENT_USER, s, L"Value");
    ASSERT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
    // Must stop the test on failure, because the copy below reads sizeof(DWORD) bytes from the
    // vector.
    ASSERT_EQ(raw.data.size(), sizeof(DWORD));
    DWORD stored;
    std::memcpy(&stored, raw.data.data(), sizeof stored);
    EXPECT_EQ(stored, 0xDEADBEEFu);

    EXPECT_EQ(ini.ReadDWord(L"S", L"Value", 1), 0xDEADBEEFu);
    EXPECT_EQ(ini.ReadDWord(L"New\\Key", L"Value", 1), 7u);
    EXPECT_EQ(ini.ReadDWord(L"S", L"Absent", 99), 99u);
    EXPECT_EQ(ini.ReadDWord(L"Missing", L"Value", 98), 98u);
    EXPECT_EQ(ErrorOf([&] { ini.ReadDWord(L"S", L"Text", 0); }), L"Invalid data type for 'Text'");
    EXPECT_EQ(ErrorOf([&] { ini.ReadDWord(L"S", L"Binary", 0); }), L"Invalid data type for 'Binary'");
}

TEST(RegIniFile, DeleteKeyAndDeleteValue) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\S";
    SetRegString(HKEY_CURRENT_USER, s, L"Gone", L"x");
    SetRegString(HKEY_CURRENT_USER, s, L"Kept", L"y");
    SetRegString(HKEY_CURRENT_USER, s, L"", L"unnamed");
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Top", L"t");
    TRegIniFile ini(scratch.Path());

    // Despite its name, DeleteKey removes one value from a section and leaves the section in
    // place. An empty ident removes the unnamed value, and a value that does not exist is passed
    // over without an error.
    ini.DeleteKey(L"S", L"Gone");
    ini.DeleteKey(L"S", L"");
    ini.DeleteKey(L"S", L"NeverThere");
    ini.DeleteKey(L"Missing", L"Gone"); // a section that does not open: nothing happens
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L"Gone"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L""), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L"Kept"), L"y");
    EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, s)); // only the value goes
    // Looking for the section must not create it, as a write would.
    EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, scratch.Path() + L"\\Missing"));

    // DeleteValue works on the current key and reports whether something was removed, so the
    // second call for the same name gives false.
    EXPECT_TRUE(ini.DeleteValue(L"Top"));
    EXPECT_FALSE(ini.DeleteValue(L"Top"));
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Top"), L"<absent>");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, s, L"Kept"), L"y");
}

TEST(RegIniFile, ReadBinaryData) {
    ScratchRegistry scratch;
    const BYTE four[] = {0x10, 0x20, 0x30, 0x40};
    SetRegValue(HKEY_CURRENT_USER, scratch.Path(), L"Four", REG_BINARY, four, sizeof four);
    SetRegValue(HKEY_CURRENT_USER, scratch.Path(), L"Zero", REG_BINARY, nullptr, 0);
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Text", L"ab");
    SetRegDWord(HKEY_CURRENT_USER, scratch.Path(), L"Dword", 1);
    TRegIniFile ini(scratch.Path());

    // A buffer that is too small raises the same message as a wrong type, and nothing is copied in
    // part. An absent value and an empty one both give 0 and cannot be told apart by the result.
    struct Case {
        const char* name;
        const wchar_t* ident;
        std::size_t bufferSize;
        std::size_t expected;
        const wchar_t* error; // nullptr for none
    } cases[] = {
        {"exact buffer", L"Four", 4, 4, nullptr},
        {"larger buffer", L"Four", 8, 4, nullptr},
        {"empty value", L"Zero", 4, 0, nullptr},
        {"absent", L"Absent", 4, 0, nullptr},
        {"buffer too small", L"Four", 3, 0, L"Invalid data type for 'Four'"},
        {"string", L"Text", 64, 0, L"Invalid data type for 'Text'"},
        {"double word", L"Dword", 64, 0, L"Invalid data type for 'Dword'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> buffer(c.bufferSize + 4, 0xCD); // canary bytes after the buffer
        // A number no row expects, so that a result of 0 is known to come from the call.
        std::size_t got = 12345;
        std::wstring error = ErrorOf([&] { got = ini.ReadBinaryData(c.ident, buffer.data(), c.bufferSize); });
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_EQ(error, L"<none>");
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(std::memcmp(buffer.data(), four, got), 0);
        }
        // Bytes not filled must be untouched. For "larger buffer" 4 of the 12 bytes are filled and
        // bytes 4 to 11 are checked; after an error the check starts at byte 0.
        for (std::size_t i = c.error ? 0 : got; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 0xCD) << "byte " << i;
    }
}

TEST(RegIniFile, GetKeyNamesInRegistryOrder) {
    ScratchRegistry scratch;
    const std::wstring names[] = {L"Zeta", L"alpha", L"\u65e5\u672c", L"Mid", std::wstring(200, L'k')};
    // Each name gets a Child, so a listing that went deeper than one level would return too many
    // names.
    for (const std::wstring& name : names)
        SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\List\\" + name + L"\\Child", L"", L"x");
    // A value beside the keys, which must not appear among their names.
    SetRegString(HKEY_CURRENT_USER, scratch.Path() + L"\\List", L"NotAKey", L"x");

    // The expected order is asked from the registry itself and not written out, since the order of
    // enumeration is the system's affair.
    std::vector<std::wstring> expected;
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (scratch.Path() + L"\\List").c_str(), 0, KEY_READ, &k),
              ERROR_SUCCESS);
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // Set anew on each pass: the call takes the buffer size in len and overwrites it with the
        // length of the name, so a short name would otherwise leave too little room for the next.
        DWORD len = 256;
        if (RegEnumKeyExW(k, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        expected.emplace_back(name, len);
    }
    RegCloseKey(k);
    // The loop above ends on any error, not just at the end of the list, so the count guards
    // against comparing two short lists.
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
    // No key is open, so the names come from the root itself. Exactly one is returned because the
    // redirected root holds only what this test wrote.
    EXPECT_EQ(ini.GetKeyNames(), std::vector<std::wstring>{L"txtfile"});
    EXPECT_EQ(ini.ReadString(L"txtfile\\defaulticon", L"", L""), L"%SystemRoot%\\notepad.exe,1");
}

// Calls the parser without the registry, with 5 as the default. Leading zeros stay decimal, so
// 00012 is 12 and not octal 10. Blanks are not skipped, a sign after 0x is refused, and
// 0x100000000 fails because it needs 33 bits. -2147483649 is one below the smallest int.
TEST(RegIniFile, ParseRegistryIntegerAlone) {
    struct Case {
        const wchar_t* text;
        int expected;
    } cases[] = {
        {L"1", 1},           {L"-0", 0},          {L"00012", 12},     {L"0x0", 0}, {L"0x7fffffff", INT_MAX},
        {L"0x100000000", 5}, {L" 1", 5},          {L"1 ", 5},         {L"-", 5},   {L"0x-1", 5},
        {L"--1", 5},         {L"99999999999", 5}, {L"-2147483649", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(lv::ParseRegistryInteger(c.text, 5), c.expected);
    }
}

} // namespace
