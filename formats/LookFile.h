// Look files (".lvlook", the program's own format; see LookFile.md): a ZIP archive holding a
// text manifest ("look.txt") of what the look changes and, in its folder "files/", a copy of
// every file the manifest names. This is the pure part: the manifest's text rules, the
// checks of the archive's directory and entries, and the archive read and written in memory
// through minizip. What the manifest's lines mean is the program's (looks/).
//
// A look comes from outside: nothing in it is trusted. An entry whose name would leave the
// look's own folder when unpacked, sizes or counts beyond the limits below, an entry that
// does not unpack to what its directory says (size, checksum), a manifest that is not text of
// this format, or a manifest naming a file the look does not hold make the whole look
// refused, with the reason. Entries the format does not know are reported and skipped.
#pragma once

#include "formats/ByteView.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv::formats {

// The manifest's first line: this signature, a tab and the format's version. A reader takes
// the versions up to its own; a look of a later version is refused as a whole (its lines
// could mean something else), while lines of kinds a reader does not know are skipped.
inline constexpr char kLookSignature[] = "Lumivista look";
inline constexpr int kLookVersion = 1;
inline constexpr char kLookManifestName[] = "look.txt";
inline constexpr char kLookFilesFolder[] = "files/";
// A field naming one of the look's files starts with this, followed by the file's name,
// and for an icon location a comma and the index ("%Look%\arrow.ico,0"). The program puts
// the look's folder on this machine in its place.
inline constexpr char kLookFileMacro[] = "%Look%\\";

// The budget of any look (LookFile.md). The archive is read whole into memory, then each
// entry unpacked: memory is the archive plus what it unpacks to, both bounded here,
// whatever sizes its directory claims.
inline constexpr std::uint64_t kMaxLookFileBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxLookEntries = 1024;
inline constexpr std::uint64_t kMaxLookEntryBytes = 16ull << 20;
inline constexpr std::uint64_t kMaxLookUnpackedBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxLookManifestBytes = 1ull << 20;
inline constexpr std::size_t kMaxLookLines = 8192;
inline constexpr std::size_t kMaxLookFields = 8;
inline constexpr std::size_t kMaxLookNameBytes = 100;

// One line of the manifest: its kind (the first field) and the fields after it, unescaped.
struct LookLine {
    std::string kind;
    std::vector<std::string> fields;
    std::size_t number = 0; // counted from 1, the signature line being 1
};

struct LookFileEntry {
    std::string name; // below "files/", UTF-8
    std::string bytes;
};

struct LookReading {
    // Empty when the look was read; otherwise why it was refused (and nothing else is set).
    std::string failure;
    int version = 0;
    std::vector<LookLine> lines;
    // The files the manifest names, each once, in the order first named.
    std::vector<LookFileEntry> files;
    // Entries of the archive the look does not use, each with why, skipped.
    std::vector<std::string> skipped;

    bool Ok() const { return failure.empty(); }
};

// Reads a look from its archive's bytes (at most kMaxLookFileBytes).
LookReading ReadLookFile(Bytes archive);

// The archive of a manifest and its files, as the program writes looks: the manifest first,
// then the files, each compressed, names in UTF-8. Empty when minizip fails or when the
// result would break the limits above (a look the program itself would refuse).
std::string WriteLookFile(std::string_view manifest, const std::vector<LookFileEntry>& files);

// The manifest's text: the signature line, then one line per entry, fields escaped and
// separated by tabs, each line ended by "\r\n".
std::string LookManifestText(const std::vector<LookLine>& lines);

// The manifest's lines from its text; failure says why the text is not a manifest.
struct ManifestParse {
    std::string failure;
    int version = 0;
    std::vector<LookLine> lines;
};
ManifestParse ParseLookManifest(std::string_view text);

// Whether a name may be one of the look's files: one plain file name (no folder), 1 to
// kMaxLookNameBytes bytes of UTF-8, none of the characters Windows refuses in names nor
// the "%" and "," the program's locations give a meaning to, not "." or "..", not ending
// in a dot or a space, and no device name ("CON", "nul.ico").
bool IsLookFileName(std::string_view name);
// Whether an archive entry's name would reach outside the folder it is unpacked in: a
// root, a drive, a stream (":") or a ".." step, with either slash.
bool LeavesLookFolder(std::string_view entryName);

// The look file a field names ("%Look%\arrow.ico,0" names "arrow.ico"); empty when the field
// names none.
std::string LookFileNamed(std::string_view field);

// A field in the manifest's escaping ("^" "^^", tab "^t", "\r" "^r", "\n" "^n") and back;
// unknown escapes are kept as they stand.
std::string EscapeLookField(std::string_view text);
std::string UnescapeLookField(std::string_view text);

} // namespace lv::formats
