// The registry class: reading and writing values of each kind, and the errors it raises.
#include "RegistryTestHelpers.h"

#include <climits>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace lvtest::registry;

// Only the two single-string types, REG_SZ and REG_EXPAND_SZ, are read as text. An absent value or
// section gives the default, but a value of another type raises an error, so a wrong type is never
// hidden behind the default.
TEST(RegIniFile, ReadString) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\Section";
    SetRegString(HKEY_CURRENT_USER, s, L"Text", L"hello");
    SetRegString(HKEY_CURRENT_USER, s, L"", L"unnamed");
    SetRegString(HKEY_CURRENT_USER, s, L"Empty", L"");
    SetRegString(HKEY_CURRENT_USER, s, L"Wide", L"\u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c");
    SetRegText(HKEY_CURRENT_USER, s, L"Expand", REG_EXPAND_SZ, L"%SystemRoot%\\system32\\shell32.dll,3");
    SetRegDWord(HKEY_CURRENT_USER, s, L"Number", 5);
    const BYTE bytes[] = {1, 2, 3};
    SetRegValue(HKEY_CURRENT_USER, s, L"Binary", REG_BINARY, bytes, sizeof bytes);
    // The explicit length keeps the embedded nulls; built from the pointer alone, the text would
    // end after the first a.
    SetRegText(HKEY_CURRENT_USER, s, L"Multi", REG_MULTI_SZ, std::wstring(L"a\0b\0", 4));
    // Stored without a terminating null: the text still ends where the data does.
    SetRegValue(HKEY_CURRENT_USER, s, L"Unterminated", REG_SZ, L"abc", 3 * sizeof(wchar_t));
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Top", L"top");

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
        // The default differs from the stored texts, so a read that missed its value cannot pass
        // for one that found it.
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
    // The cases share one scratch key and run in order: the last one needs the Name value from the
    // first to show that a second write replaces it.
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
        Raw raw = GetRaw(HKEY_CURRENT_USER, scratch.Path() + c.key, c.ident);
        // The type is checked along with the text because GetRegString alone would not show
        // whether the value was stored as a plain string.
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, scratch.Path() + c.key, c.ident), c.text);
    }
}

// Each kind of write creates its section first, so all four fail in the same way below the
// volatile key. The message repeats the section as the caller passed it, without the path of the
// current key.
TEST(RegIniFile, WriteErrors) {
    ScratchRegistry scratch;
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    TRegIniFile ini(scratch.Path());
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

// The message text is short, so the exception also carries the system status, the full key path
// beginning with the root's name, and the value name. The path is complete even when the section
// was relative or started with a backslash.
TEST(RegIniFile, ErrorsCarryTheStatusTheKeyAndTheValueName) {
    ScratchRegistry scratch;
    SetRegDWord(HKEY_CURRENT_USER, scratch.Path() + L"\\Section", L"Number", 5);
    MakeVolatileKey(scratch.Path() + L"\\Volatile");
    TRegIniFile ini(scratch.Path());
    // The calls are stored as lambdas that refer to ini, so nothing runs until the loop invokes
    // them inside its try block.
    struct Case {
        const char* name;
        std::function<void()> call;
        LONG status; // 0: any failure status
        std::wstring key;
        std::wstring valueName;
    } cases[] = {
        {"wrong type", [&] { ini.ReadString(L"Section", L"Number", L""); }, ERROR_DATATYPE_MISMATCH,
         L"HKEY_CURRENT_USER\\" + scratch.Path() + L"\\Section", L"Number"},
        {"section from the root",
         [&] { ini.ReadInteger(L"\\" + scratch.Path() + L"\\Section", L"Number", 0); },
         ERROR_DATATYPE_MISMATCH, L"HKEY_CURRENT_USER\\" + scratch.Path() + L"\\Section", L"Number"},
        {"key not created", [&] { ini.WriteString(L"Volatile\\Lasting", L"Name", L"x"); }, 0,
         L"HKEY_CURRENT_USER\\" + scratch.Path() + L"\\Volatile\\Lasting", L"Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only if the call did not throw. ADD_FAILURE records this and lets the
            // remaining cases run, where a fatal failure would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const RegistryError& e) {
            if (c.status) {
                EXPECT_EQ(e.Status(), c.status);
            } else {
                EXPECT_NE(e.Status(), ERROR_SUCCESS);
            }
            EXPECT_EQ(Narrow(e.Key()), Narrow(c.key));
            EXPECT_EQ(Narrow(e.ValueName()), Narrow(c.valueName));
        }
    }
    // The key in force after OpenKey is where a section is taken below.
    TRegIniFile root;
    ASSERT_TRUE(root.OpenKey(scratch.Path(), false));
    // The second open is relative to the first, so the object has to join the two paths to report
    // the whole key. Keeping only the last path would give just Section in the error below.
    ASSERT_TRUE(root.OpenKey(L"Section", false));
    try {
        root.ReadString(L"", L"Number", L"");
        ADD_FAILURE() << "no error";
    } catch (const RegistryError& e) {
        EXPECT_EQ(Narrow(e.Key()), Narrow(L"HKEY_CURRENT_USER\\" + scratch.Path() + L"\\Section"));
    }
}

// Numbers are stored as text, and the whole text has to be a valid number: 12a gives the default,
// unlike the INI reader, which takes 12 from 12abc. A real REG_DWORD is refused as the wrong type.
TEST(RegIniFile, ReadIntegerAndReadBool) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\S";
    SetRegDWord(HKEY_CURRENT_USER, s, L"Dword", 12);
    SetRegText(HKEY_CURRENT_USER, s, L"Expand", REG_EXPAND_SZ, L"42");
    struct Case {
        const char* name;
        const wchar_t* stored; // nullptr: the value is absent (or set up above)
        const wchar_t* ident;
        int expected;      // default is 77
        // ReadBool is true for any number other than zero, so -7 counts as true. Text that is not
        // a number gives the default, so with true as the default only the stored 0 gives false.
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
        // Cases with stored text reuse the value V and overwrite it. A null leaves the registry
        // alone, which keeps Absent missing and Expand at the 42 set above.
        if (c.stored)
            SetRegString(HKEY_CURRENT_USER, s, c.ident, c.stored);
        // Hexadecimal is read as a 32-bit pattern, so 0xFFFFFFFF becomes -1, while decimal must
        // fit an int: 2147483647 is accepted and 2147483648 gives 77.
        EXPECT_EQ(ini.ReadInteger(L"S", c.ident, 77), c.expected);
        EXPECT_EQ(ini.ReadBool(L"S", c.ident, true), c.boolExpected);
    }
    // With false as the default the same kind of miss gives false, which shows that the true
    // results for absent values above came from the default.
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
    // would not be an int expression.
    ini.WriteInteger(L"S", L"Neg", -2147483647 - 1);
    // The top bit makes this negative as an int: -2147483648 + 15 is -2147483633, the text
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
    // The negative text must read back to the same bit pattern, so values with the top bit set
    // survive the round trip.
    EXPECT_EQ(ini.ReadInteger(L"S", L"Colour", 0), static_cast<int>(0x8000000F));
}

TEST(RegIniFile, DoubleWords) {
    ScratchRegistry scratch;
    const std::wstring s = scratch.Path() + L"\\S";
    SetRegString(HKEY_CURRENT_USER, s, L"Text", L"5");
    // These bytes have the size of a double word and would read as 1, but the stored type decides,
    // so ReadDWord must refuse them.
    const BYTE bytes[] = {1, 0, 0, 0};
    SetRegValue(HKEY_CURRENT_USER, s, L"Binary", REG_BINARY, bytes, sizeof bytes);
    TRegIniFile ini(scratch.Path());
    ini.WriteDWord(L"S", L"Value", 0xDEADBEEF);
    // Writing a double word creates missing sections at every level, as WriteString does.
    ini.WriteDWord(L"New\\Key", L"Value", 7);

    Raw raw = GetRaw(HKEY_CURRENT_USER, s, L"Value");
    ASSERT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
    // The size is asserted before the copy, so memcpy cannot read past the end of the stored data.
    ASSERT_EQ(raw.data.size(), sizeof(DWORD));
    DWORD stored;
    std::memcpy(&stored, raw.data.data(), sizeof stored);
    EXPECT_EQ(stored, 0xDEADBEEFu);

    EXPECT_EQ(ini.ReadDWord(L"S", L"Value", 1), 0xDEADBEEFu);
    EXPECT_EQ(ini.ReadDWord(L"New\\Key", L"Value", 1), 7u);
    // The defaults differ from each other and from the stored numbers, so each result can only
    // come from its own call.
    EXPECT_EQ(ini.ReadDWord(L"S", L"Absent", 99), 99u);
    EXPECT_EQ(ini.ReadDWord(L"Missing", L"Value", 98), 98u);
    EXPECT_EQ(ErrorOf([&] { ini.ReadDWord(L"S", L"Text", 0); }), L"Invalid data type for 'Text'");
    EXPECT_EQ(ErrorOf([&] { ini.ReadDWord(L"S", L"Binary", 0); }), L"Invalid data type for 'Binary'");
}

// ReadBinaryData takes no section and reads from the current key. It returns the number of bytes
// copied: 0 for an absent or empty value, and an error for another type or a buffer that is too
// small.
TEST(RegIniFile, ReadBinaryData) {
    ScratchRegistry scratch;
    const BYTE four[] = {0x10, 0x20, 0x30, 0x40};
    SetRegValue(HKEY_CURRENT_USER, scratch.Path(), L"Four", REG_BINARY, four, sizeof four);
    SetRegValue(HKEY_CURRENT_USER, scratch.Path(), L"Zero", REG_BINARY, nullptr, 0);
    SetRegString(HKEY_CURRENT_USER, scratch.Path(), L"Text", L"ab");
    SetRegDWord(HKEY_CURRENT_USER, scratch.Path(), L"Dword", 1);
    TRegIniFile ini(scratch.Path());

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
        // The object is told only bufferSize, so the four extra bytes reveal a write past the end.
        // For a size of 3 the vector holds 7 bytes.
        std::vector<BYTE> buffer(c.bufferSize + 4, 0xCD); // canary bytes after the buffer
        // No case expects this number, so a call that returned without a real count would stand
        // out.
        std::size_t got = 12345;
        std::wstring error = ErrorOf([&] { got = ini.ReadBinaryData(c.ident, buffer.data(), c.bufferSize); });
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_EQ(error, L"<none>");
            EXPECT_EQ(got, c.expected);
            // When nothing was read, got is 0 and the comparison covers no bytes, so the empty and
            // absent cases pass here.
            EXPECT_EQ(std::memcmp(buffer.data(), four, got), 0);
        }
        // After an error the whole buffer must be untouched, so a value that does not fit is not
        // copied in part. Otherwise the check starts after the data: with a size of 8 and 4 bytes
        // read, bytes 4 to 11 must still be 0xCD.
        for (std::size_t i = c.error ? 0 : got; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], 0xCD) << "byte " << i;
    }
}

// The parser is called directly, without the registry. Leading zeros stay decimal, so 00012 is 12
// and not octal. Spaces, a lone or doubled sign, and a sign after 0x all give the default.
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
        // The default 5 is not the value of any valid text in the table, so getting it means the
        // text was refused. This covers numbers just out of range too: 0x100000000 needs 33 bits,
        // and -2147483649 is one below INT_MIN.
        EXPECT_EQ(lv::ParseRegistryInteger(c.text, 5), c.expected);
    }
}

} // namespace
