/*
 * Checks the text format that stores each icon's default location, by writing records with
 * DefaultsRecordLine and reading them with RecordedDefaults::Parse. The opening bytes select the
 * format: the known header means one tab-separated record per line, found by key; text without a
 * byte order mark is the first format, found by display name.
 */
#include "catalogue/RecordedDefaults.h"

#include <gtest/gtest.h>

namespace {

// The UTF-8 byte order mark and the format's line. Parse needs both, since a marked file with
// another first line yields no records.
constexpr std::string_view kHeader = "\xEF\xBB\xBFLumivista recorded defaults: key, location, name\r\n";

std::string FileOf(const std::vector<std::string>& lines) {
    std::string bytes(kHeader);
    for (const std::string& line : lines)
        bytes += line;
    return bytes;
}

TEST(RecordedDefaults, EveryCharacterSurvivesTheRecord) {
    struct Case {
        const char* name;
        std::wstring key, description, location;
    };
    const Case cases[] = {
        {"plain", L"txtfile", L"Text Document", L"%SystemRoot%\\system32\\shell32.dll,-152"},
        {"line breaks", L"a", L"one\r\ntwo\rthree\nfour", L"c:\\x.ico"},
        {"tabs and carets", L"b\tc", L"^t is not a tab, ^^ two carets\t^", L"c:\\^n.ico,1"},
        {"outside 1252", L"CLSID\\{1}", L"\u65e5\u672c\u8a9e \u0416 \U0001F600", L"c:\\\u56f3\\\u0416.ico,2"},
        {"empty fields", L"c", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = lv::DefaultsRecordLine(c.key, c.description, c.location);
        // The first line break is the closing pair itself, so breaks inside a description must
        // have been escaped.
        EXPECT_EQ(line.find_first_of("\r\n"), line.size() - 2) << "one line per record";
        // A record ahead of it must not shift it.
        lv::RecordedDefaults read = lv::RecordedDefaults::Parse(
            FileOf({lv::DefaultsRecordLine(L"first", c.description, L"f.ico"), line}));
        EXPECT_EQ(read.Find(c.key, L"whatever"), std::optional<std::wstring>(c.location));
        EXPECT_EQ(read.Find(L"first", L""), std::optional<std::wstring>(L"f.ico"));
    }
}

TEST(RecordedDefaults, RecordsAreFoundByKey) {
    lv::RecordedDefaults read = lv::RecordedDefaults::Parse(FileOf({
        "txtfile\tc:\\text.ico\tSame\r\n",
        "damaged line without its fields\r\n",
        "inifile\tc:\\ini.ico\tSame\r\n",
        "TXTFILE\tc:\\later.ico\tOther\r\n",
        "odd\tc:\\^x.ico\tOdd\n",
    }));
    // Five lines leave three records: the damaged one is skipped, and TXTFILE repeats txtfile
    // because keys ignore case.
    EXPECT_EQ(read.Size(), 3u);
    EXPECT_EQ(read.Find(L"txtfile", L"Other"), std::optional<std::wstring>(L"c:\\text.ico"))
        << "first of a key";
    EXPECT_EQ(read.Find(L"TxtFile", L""), std::optional<std::wstring>(L"c:\\text.ico")) << "any case";
    EXPECT_EQ(read.Find(L"inifile", L"Same"), std::optional<std::wstring>(L"c:\\ini.ico"));
    EXPECT_EQ(read.Find(L"odd", L""), std::optional<std::wstring>(L"c:\\^x.ico")) << "unknown escape kept";
    EXPECT_EQ(read.Find(L"Same", L"Same"), std::nullopt) << "never by name";
}

TEST(RecordedDefaults, FirstFormatIsReadByName) {
    lv::RecordedDefaults read =
        lv::RecordedDefaults::Parse("Caf\xE9\r\nc:\\\xBD.ico\r\nSame\nc:\\1.ico\nSame\r\nc:\\2.ico\r\nLast");
    EXPECT_EQ(read.Find(L"anykey", L"Caf\u00e9"), std::optional<std::wstring>(L"c:\\\u00bd.ico"));
    EXPECT_EQ(read.Find(L"anykey", L"Same"), std::optional<std::wstring>(L"c:\\1.ico"));
    EXPECT_EQ(read.Find(L"anykey", L"Last"), std::optional<std::wstring>(L"")) << "a name without location";
    EXPECT_EQ(read.Find(L"anykey", L"same"), std::nullopt) << "names match exactly";
}

TEST(RecordedDefaults, NothingFromAnUnknownFormatOrAnEmptyFile) {
    // The mark rules out the first format, so these lines must not be taken for pairs of name and
    // location.
    EXPECT_EQ(lv::RecordedDefaults::Parse("\xEF\xBB\xBFSome later format\r\nkey\tloc\tname\r\n").Size(), 0u);
    EXPECT_EQ(lv::RecordedDefaults::Parse("").Size(), 0u);
    EXPECT_EQ(lv::RecordedDefaults::Parse(kHeader).Size(), 0u);
}

} // namespace
