/*
 * Checks how an INI text held in memory is read and what an edit leaves behind. Each test builds
 * an IniText from a string, so no file is involved. The reading test puts many questions to one
 * text that mixes odd spacing, quotes, repeated names and three kinds of line end. The editing
 * test gives each case a fresh text, applies one change and compares the whole result, so a change
 * to any other line shows up.
 */
#include "base/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using lv::IniText;

TEST(IniText, ReadsValuesByTheProfileRules) {
    // Spaces around names and values are dropped, and a line is split at its first equals sign, so
    // equals=a=b gives a=b. Quotes go only as a matching pair: half keeps its single opening
    // quote.
    IniText text(L"top=ignored\r\n"
                 L"  [ Section One ]  \r\n"
                 L"; key=comment\r\n"
                 L"  Padded  =  spaced value  \r\n"
                 L"quoted=\"in quotes\"\r\n"
                 L"single='x'\r\n"
                 L"half=\"open\r\n"
                 L"equals=a=b\n"
                 L"bare line\r\n"
                 L"padded=second copy\r\n"
                 L"[section one]\r\n"
                 L"late=not read\r\n"
                 L"[Last]\r"
                 L"k=v");
    // Lookups ignore case and the first match wins. PADDED finds "spaced value" and not the second
    // copy, and late is not found because it stands under a repeated section header.
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        std::optional<std::wstring> value;
    } cases[] = {
        {L"section one", L"PADDED", L"spaced value"},
        {L"Section One", L"quoted", L"in quotes"},
        {L"Section One", L"single", L"x"},
        {L"Section One", L"half", L"\"open"},
        {L"Section One", L"equals", L"a=b"},
        {L"Section One", L"; key", std::nullopt},
        {L"Section One", L"late", std::nullopt},
        {L"Section One", L"top", std::nullopt},
        {L"last", L"k", L"v"},
        {L"none", L"k", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.section) + L"/" + c.key);
        EXPECT_EQ(text.Value(c.section, c.key), c.value);
    }
    // The listings are wider than the lookups: both spellings of the repeated section and of the
    // repeated key appear. Comments and the line without an equals sign are left out.
    EXPECT_EQ(text.SectionNames(), (std::vector<std::wstring>{L"Section One", L"section one", L"Last"}));
    EXPECT_EQ(text.KeyNames(L"SECTION ONE"),
              (std::vector<std::wstring>{L"Padded", L"quoted", L"single", L"half", L"equals", L"padded"}));
}

TEST(IniText, EditsTouchOnlyTheirOwnLine) {
    // The edit is a plain function pointer, so its lambda can capture nothing; calls that return a
    // result are checked inside it. A replaced entry loses the spaces around its equals sign, so
    // "Key = old " becomes "Key=new". Added lines follow the line end already in the text, or use
    // \r\n when it is empty.
    struct Case {
        const char* name;
        std::wstring before;
        void (*edit)(IniText&);
        std::wstring after;
    } cases[] = {
        {"replace keeps the key's spelling and the line end", L"[S]\nKey = old \n\n[T]\r\nx=1\r\n",
         [](IniText& t) { t.Set(L"s", L"KEY", L"new"); }, L"[S]\nKey=new\n\n[T]\r\nx=1\r\n"},
        {"a new key goes after the last entry, before blank lines", L"[S]\r\na=1\r\n\r\n; c\r\n[T]\r\n",
         [](IniText& t) { t.Set(L"S", L"b", L"2"); }, L"[S]\r\na=1\r\nb=2\r\n\r\n; c\r\n[T]\r\n"},
        {"a new key in an empty section", L"[S]\r\n[T]\r\n", [](IniText& t) { t.Set(L"S", L"b", L"2"); },
         L"[S]\r\nb=2\r\n[T]\r\n"},
        {"a new section at the end, with the file's line end", L"[S]\na=1",
         [](IniText& t) { t.Set(L"N", L"k", L"v"); }, L"[S]\na=1\n[N]\nk=v\n"},
        {"an empty text", L"", [](IniText& t) { t.Set(L"N", L"k", L"v"); }, L"[N]\r\nk=v\r\n"},
        {"a key on the last line without a line end", L"[S]\r\na=1",
         [](IniText& t) { t.Set(L"S", L"b", L"2"); }, L"[S]\r\na=1\r\nb=2\r\n"},
        {"remove a key", L"[S]\r\na=1\r\nb=2\r\n", [](IniText& t) { EXPECT_TRUE(t.RemoveKey(L"s", L"A")); },
         L"[S]\r\nb=2\r\n"},
        {"remove a missing key", L"[S]\r\na=1\r\n", [](IniText& t) { EXPECT_FALSE(t.RemoveKey(L"s", L"b")); },
         L"[S]\r\na=1\r\n"},
        {"remove a section with its comments", L"; top\r\n[S]\r\na=1\r\n; mine\r\n[T]\r\nb=2\r\n",
         [](IniText& t) { EXPECT_TRUE(t.RemoveSection(L"s")); }, L"; top\r\n[T]\r\nb=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniText text(c.before);
        c.edit(text);
        EXPECT_EQ(text.Text(), c.after);
    }
}

} // namespace
