// Look files: what the program writes reads back line for line and byte for byte; archives
// that are damaged or built to harm are refused as a whole with the reason; entries the
// format does not know are reported and skipped.
#include "formats/LookFile.h"
#include "support/ZipBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lv::formats::Bytes;
using lv::formats::LookFileEntry;
using lv::formats::LookLine;
using lv::formats::LookReading;
using lvtest::ZipEntry;

// An archive may hold zero bytes anywhere, so its length is passed along; the view borrows the
// string, which has to outlive the call.
LookReading Read(const std::string& archive) {
    return lv::formats::ReadLookFile(
        Bytes(reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size()));
}

ZipEntry Manifest(const std::vector<std::string>& lines) {
    return {"look.txt", lvtest::LookManifest(lines)};
}

// Repeatable filler, cut to the low 8 bits: with seed 3 the first bytes are 3, 10, 17, and byte 32
// is 3 + 224 + 1 = 228. Without the i >> 5 term it would repeat every 256 bytes; with it, every
// 8,192, so misplaced blocks show up.
std::string Binary(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7 + (i >> 5));
    return bytes;
}

TEST(LookFile, WhatTheProgramWritesReadsBackAsItWasWritten) {
    // The fields hold what the line format itself uses: a tab splits fields, a caret starts an
    // escape and a line break ends the line, so each must be escaped on writing and restored on
    // reading. The number 0 given here plays no part in the result, as reading numbers the lines
    // afresh.
    const std::vector<LookLine> lines = {
        {"name", {"Evening"}, 0},
        {"icon", {"1", "4", "%Look%\\twenty.dll,2"}, 0},
        {"choice", {"14", "Recycle Bin desktop icon text", "Tab\there, caret ^ and\r\nbreaks"}, 0},
        {"theme", {"Wallpaper", "%Look%\\sea.jpg"}, 0},
    };
    // 70,000 bytes is more than a 16-bit length can count (65,535); the second file covers a very
    // short one.
    const std::vector<LookFileEntry> files = {{"twenty.dll", Binary(70000, 3)}, {"sea.jpg", Binary(5, 9)}};
    const std::string archive = lv::formats::WriteLookFile(lv::formats::LookManifestText(lines), files);
    // An empty string is how the writer reports failure.
    ASSERT_FALSE(archive.empty());
    const LookReading reading = Read(archive);
    ASSERT_TRUE(reading.Ok()) << reading.failure;
    EXPECT_EQ(reading.version, 1);
    ASSERT_EQ(reading.lines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reading.lines[i].kind, lines[i].kind);
        EXPECT_EQ(reading.lines[i].fields, lines[i].fields);
        EXPECT_EQ(reading.lines[i].number, i + 2);
    }
    ASSERT_EQ(reading.files.size(), 2u);
    EXPECT_EQ(reading.files[0].name, "twenty.dll");
    EXPECT_EQ(reading.files[0].bytes, files[0].bytes);
    EXPECT_EQ(reading.files[1].name, "sea.jpg");
    EXPECT_EQ(reading.files[1].bytes, files[1].bytes);
    EXPECT_TRUE(reading.skipped.empty());
    // The same look makes the same file.
    EXPECT_EQ(lv::formats::WriteLookFile(lv::formats::LookManifestText(lines), files), archive);
}

TEST(LookFile, TheWriterMakesNoLookTheReaderWouldRefuse) {
    // Each refused call breaks a rule of the reader: a step out of the folder, a comma, which in a
    // manifest field sets off the icon index, and one byte over the entry limit. The last call
    // shows that the manifest itself is not the cause.
    const std::string manifest = lvtest::LookManifest({});
    EXPECT_TRUE(lv::formats::WriteLookFile(manifest, {{"..\\up.ico", "x"}}).empty());
    EXPECT_TRUE(lv::formats::WriteLookFile(manifest, {{"a,b.ico", "x"}}).empty());
    EXPECT_TRUE(lv::formats::WriteLookFile(
                    manifest, {{"big.dll", std::string(lv::formats::kMaxLookEntryBytes + 1, 'x')}})
                    .empty());
    EXPECT_FALSE(lv::formats::WriteLookFile(manifest, {{"plain.ico", "x"}}).empty());
}

TEST(LookFile, EntriesTheLookDoesNotUseAreReportedAndSkipped) {
    // The folder entry "files/" is passed over without a report; the report keeps the order of the
    // archive.
    const LookReading reading = Read(lvtest::BuildZip({
        Manifest({"icon\t1\t4\t%Look%\\a.ico,0"}),
        {"files/", ""},
        {"files/a.ico", "icon"},
        {"files/unused.ico", "spare"},
        {"readme.txt", "hello"},
        {"thumbs/x.png", "png"},
    }));
    ASSERT_TRUE(reading.Ok()) << reading.failure;
    ASSERT_EQ(reading.files.size(), 1u);
    EXPECT_EQ(reading.files[0].bytes, "icon");
    const std::vector<std::string> skipped = {"\"files/unused.ico\": a file the look does not name",
                                              "\"readme.txt\": not part of a look",
                                              "\"thumbs/x.png\": not part of a look"};
    EXPECT_EQ(reading.skipped, skipped);
}

TEST(LookFile, AFileNamedTwiceIsHeldOnce) {
    // Both lines name one file, since case is ignored and the index after the comma is not part of
    // the name.
    const LookReading reading = Read(lvtest::BuildZip({
        Manifest({"icon\t1\t4\t%Look%\\a.ico,0", "icon\t1\t5\t%LOOK%\\A.ico,3"}),
        {"files/a.ico", "icon"},
    }));
    ASSERT_TRUE(reading.Ok()) << reading.failure;
    EXPECT_EQ(reading.files.size(), 1u);
}

struct RefusedCase {
    const char* what;
    std::string archive;
    const char* because; // part of the reason given
};

std::vector<RefusedCase> RefusedCases() {
    const ZipEntry manifest = Manifest({"icon\t1\t4\t%Look%\\a.ico,0"});
    const ZipEntry icon{"files/a.ico", "icon bytes"};
    // Puts one more entry beside a sound manifest and icon, so that the extra entry alone can
    // cause the refusal.
    auto with = [&](ZipEntry extra) { return lvtest::BuildZip({manifest, icon, extra}); };
    ZipEntry encrypted = icon;
    // Bit 0 of a ZIP entry's flags marks it as encrypted.
    encrypted.flag = 1;
    ZipEntry bzip2 = icon;
    // Method 12 is bzip2 in the ZIP format; a look uses stored and deflated data.
    bzip2.method = 12;
    ZipEntry shorter = icon;
    shorter.data = std::string(5000, 'a');
    // The data unpacks to 5,000 bytes where the directory promises 4,000; the next case has 10
    // bytes where 20 are promised.
    shorter.claimedSize = 4000;
    ZipEntry longer = icon;
    longer.claimedSize = 20;
    ZipEntry badCrc = icon;
    badCrc.claimedCrc = 0x12345678;
    ZipEntry huge = icon;
    // Only the claim is too large, the data is still ten bytes, so the refusal must come from the
    // directory's figure.
    huge.claimedSize = static_cast<std::uint32_t>(lv::formats::kMaxLookEntryBytes + 1);
    ZipEntry storedBadCrc = icon;
    storedBadCrc.deflated = false;
    // Stored data needs no inflating, so its checksum gets a case of its own.
    storedBadCrc.claimedCrc = 1;
    // The 60-byte cut loses the directory, which a ZIP archive keeps at its end. The NUL case
    // gives the length 19, 18 characters and the NUL, because a plain literal would stop before
    // it. FILES/A.ICO clashes with files/a.ico because names are compared without case. The last
    // two cases name a file the folder cannot hold: one climbs out, one has no name left after the
    // prefix.
    return {
        {"no archive at all", "", "not a ZIP archive"},
        {"text, not an archive", "Lumivista look\t1\r\n", "not a ZIP archive"},
        {"a cut-off archive", lvtest::BuildZip({manifest, icon}).substr(0, 60), "not a ZIP archive"},
        {"an archive without a manifest", lvtest::BuildZip({icon}), "no \"look.txt\""},
        {"a manifest of something else", lvtest::BuildZip({{"look.txt", "Other\t1\r\n"}}),
         "not a Lumivista look"},
        {"a manifest without a version", lvtest::BuildZip({{"look.txt", "Lumivista look\r\n"}}),
         "which version"},
        {"a later version", lvtest::BuildZip({{"look.txt", "Lumivista look\t2\r\nicon\t1\r\n"}}),
         "later version of Lumivista"},
        {"a manifest that is not UTF-8",
         lvtest::BuildZip({{"look.txt", "Lumivista look\t1\r\nname\t\xFF\r\n"}}), "not UTF-8"},
        {"a manifest with a NUL",
         lvtest::BuildZip({{"look.txt", std::string("Lumivista look\t1\r\n\0", 19)}}), "not UTF-8"},
        {"a step up", with({"../evil.ico", "x"}), "outside the look's folder"},
        {"a step up inside files", with({"files/../../evil.dll", "x"}), "outside the look's folder"},
        {"a backslash step up", with({"files\\..\\..\\evil.dll", "x"}), "outside the look's folder"},
        {"a root", with({"/windows/evil.dll", "x"}), "outside the look's folder"},
        {"a drive", with({"C:\\windows\\evil.dll", "x"}), "outside the look's folder"},
        {"a stream", with({"files/a.ico:hidden", "x"}), "outside the look's folder"},
        {"a name too long", with({std::string(300, 'n'), "x"}), "longer than 255"},
        {"two entries of one name", with({"FILES/A.ICO", "x"}), "two entries named"},
        {"an encrypted file", lvtest::BuildZip({manifest, encrypted}), "encrypted"},
        {"another compression", lvtest::BuildZip({manifest, bzip2}), "method a look does not use"},
        {"more data than the directory says", lvtest::BuildZip({manifest, shorter}), "damaged"},
        {"less data than the directory says", lvtest::BuildZip({manifest, longer}), "damaged"},
        {"a wrong checksum", lvtest::BuildZip({manifest, badCrc}), "checksum"},
        {"a wrong checksum of a stored file", lvtest::BuildZip({manifest, storedBadCrc}), "checksum"},
        {"a file claimed larger than a look's may be", lvtest::BuildZip({manifest, huge}), "larger than"},
        {"more entries than a look may hold", lvtest::BuildZip({manifest, icon}, {.claimedCount = 2000}),
         "more entries"},
        {"a named file it does not hold", lvtest::BuildZip({manifest}), "which it does not hold"},
        {"a named file outside its folder",
         lvtest::BuildZip({Manifest({"icon\t1\t4\t%Look%\\..\\..\\system32\\shell32.dll,0"}), icon}),
         "not a plain file name"},
        {"a named file with an empty name",
         lvtest::BuildZip({Manifest({"theme\tWallpaper\t%Look%\\"}), icon}), "not a plain file name"},
    };
}

TEST(LookFile, ADamagedOrHostileLookIsRefusedWithTheReason) {
    for (const RefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(c.what);
        const LookReading reading = Read(c.archive);
        EXPECT_FALSE(reading.Ok());
        EXPECT_NE(reading.failure.find(c.because), std::string::npos) << reading.failure;
        // A refusal leaves nothing half read: a caller that overlooks the failure finds no lines
        // and no files.
        EXPECT_TRUE(reading.lines.empty());
        EXPECT_TRUE(reading.files.empty());
    }
}

TEST(LookFile, TheLimitsHoldWhateverTheArchiveClaims) {
    {
        SCOPED_TRACE("an archive larger than a look may be");
        // All zeros is no ZIP archive either, so getting this reason shows that the size is looked
        // at first.
        const std::string big(lv::formats::kMaxLookFileBytes + 1, '\0');
        EXPECT_NE(Read(big).failure.find("larger than a look may be"), std::string::npos);
    }
    {
        SCOPED_TRACE("files that unpack to more than a look's may in all");
        std::vector<ZipEntry> entries;
        std::vector<std::string> lines;
        // Five files of 13 MiB make 65 MiB, over the total though each passes alone. Zeros deflate
        // to very little, so the archive itself stays small.
        const std::string zeros(13u << 20, '\0');
        for (int i = 0; i < 5; ++i) {
            const std::string name = "z" + std::to_string(i) + ".bmp";
            // Named in the manifest, since a file the look does not name is merely skipped.
            lines.push_back("theme\tWallpaper\t%Look%\\" + name);
            entries.push_back({"files/" + name, zeros});
        }
        entries.insert(entries.begin(), Manifest(lines));
        const LookReading reading = Read(lvtest::BuildZip(entries));
        EXPECT_NE(reading.failure.find("larger than a look's may be in all"), std::string::npos)
            << reading.failure;
    }
    {
        SCOPED_TRACE("a manifest of more lines than a look's may have");
        std::string text = "Lumivista look\t1\r\n";
        // The <= makes one line more than allowed, not counting the heading.
        for (std::size_t i = 0; i <= lv::formats::kMaxLookLines; ++i)
            text += "x\r\n";
        EXPECT_NE(Read(lvtest::BuildZip({{"look.txt", text}})).failure.find("more lines"), std::string::npos);
    }
}

TEST(LookFile, ManifestLinesKeepEveryCharacterOfTheirFields) {
    // "^t" is a caret and a letter in the text itself and must not come back as an escaped
    // character.
    const std::vector<LookLine> lines = {
        {"k^ind", {"", "a\tb", "^t", "line\nend\r", "\xC3\xA9t\xC3\xA9"}, 0}};
    const lv::formats::ManifestParse parse =
        lv::formats::ParseLookManifest(lv::formats::LookManifestText(lines));
    ASSERT_TRUE(parse.failure.empty()) << parse.failure;
    ASSERT_EQ(parse.lines.size(), 1u);
    EXPECT_EQ(parse.lines[0].kind, lines[0].kind);
    EXPECT_EQ(parse.lines[0].fields, lines[0].fields);
    // A byte-order mark, bare line feeds and empty lines are taken too; an unknown escape
    // stays as it stands.
    const lv::formats::ManifestParse loose =
        lv::formats::ParseLookManifest("\xEF\xBB\xBFLumivista look\t1\n\nname\tA^xB\n");
    ASSERT_TRUE(loose.failure.empty()) << loose.failure;
    ASSERT_EQ(loose.lines.size(), 1u);
    EXPECT_EQ(loose.lines[0].fields, std::vector<std::string>{"A^xB"});
    EXPECT_EQ(loose.lines[0].number, 3u);
}

TEST(LookFile, FileNames) {
    // Windows keeps CON, NUL, COM1 to COM9 and LPT1 to LPT9 for devices, in upper or lower case
    // and even with an extension, while com10 and console are free. It also drops trailing dots
    // and spaces, which would make two names one file.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"arrow.ico", true},
        {"Sunset Evening.theme", true},
        {"\xC3\xA9t\xC3\xA9.cur", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a\\b.ico", false},
        {"a/b.ico", false},
        {"c:x.ico", false},
        {"a,b.ico", false},
        {"%windir%.ico", false},
        {"tab\there", false},
        {"ends.", false},
        {"ends ", false},
        {" starts", false},
        {"CON", false},
        {"nul.ico", false},
        {"Com1.dll", false},
        {"lpt9", false},
        {"con .txt", false},
        {"console.ico", true},
        {"com10.ico", true},
        {"q?.ico", false},
        {"\xFF.ico", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lv::formats::IsLookFileName(c.name), c.plain);
    }
    EXPECT_FALSE(lv::formats::IsLookFileName(std::string(lv::formats::kMaxLookNameBytes + 1, 'a')));
    EXPECT_TRUE(lv::formats::IsLookFileName(std::string(lv::formats::kMaxLookNameBytes, 'a')));

    // Both slashes separate. A ".." step counts as leaving even in files\..\a, which would end up
    // inside, while dots within a name, as in a..b, do not.
    struct Entry {
        const char* name;
        bool leaves;
    } entries[] = {
        {"look.txt", false},
        {"files/a.ico", false},
        {"files/./a.ico", false},
        {"a..b/c", false},
        {"../a", true},
        {"files/../../a", true},
        {"files\\..\\a", true},
        {"/a", true},
        {"\\a", true},
        {"c:/a", true},
        {"files/a:b", true},
        {"..", true},
        {"files/..", true},
        {"", true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(lv::formats::LeavesLookFolder(e.name), e.leaves);
    }

    EXPECT_EQ(lv::formats::LookFileNamed("%Look%\\arrow.ico,3"), "arrow.ico");
    EXPECT_EQ(lv::formats::LookFileNamed("%LOOK%\\sea.jpg"), "sea.jpg");
    EXPECT_EQ(lv::formats::LookFileNamed("C:\\Icons\\arrow.ico,3"), "");
    EXPECT_EQ(lv::formats::LookFileNamed("%Look%arrow.ico"), "");
}

} // namespace
