/*
 * Reads and writes a look: a ZIP archive, held in memory, of one text manifest and the files that
 * manifest names. Reading checks the whole directory first, then unpacks and parses the manifest,
 * then unpacks the files its fields refer to; entries left over are reported as skipped. Writing
 * checks names and sizes first, then adds the manifest and the files. Both directions drive
 * minizip through the same MemoryArchive callbacks and share the rules for file names. Failure
 * comes back as a message when reading and as an empty string when writing.
 */
#include "formats/LookFile.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace lv::formats {

namespace {

// --- minizip over bytes in memory ---------------------------------------------------------

// The archive minizip reads or writes: the input's bytes, or a growing buffer. minizip asks
// only through these calls, so nothing it reads can lie outside the bytes handed in.
struct MemoryArchive {
    Bytes input;              // reading
    // Whether this is set picks the direction: reads return nothing while it is set, and writes
    // fail while it is null.
    std::string* output = {}; // writing
    std::uint64_t position = 0;
    // Set by a refused write and not cleared again, so a failure early in the archive still shows
    // after the last call.
    bool failed = false;

    // The end that seeking measures from, so it must follow the growing buffer while writing.
    std::uint64_t Size() const { return output ? output->size() : input.size(); }
};

// The opaque pointer is the MemoryArchive itself. Handing it back as the stream is what lets the
// other callbacks cast their stream argument to it; the file name and mode are ignored.
voidpf ZCALLBACK OpenArchive(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK ReadArchive(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* archive = static_cast<MemoryArchive*>(stream);
    if (archive->output || archive->position >= archive->input.size())
        return 0;
    // A request past the end is cut short: with 100 bytes of input and position 90, asking for 64
    // gives 10, and the next call gives 0. The test above keeps the subtraction from wrapping.
    const std::uint64_t count = std::min<std::uint64_t>(size, archive->input.size() - archive->position);
    std::memcpy(buffer, archive->input.data() + archive->position, static_cast<std::size_t>(count));
    archive->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteArchive(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto* archive = static_cast<MemoryArchive*>(stream);
    // The limit applies to the end of this write, before anything is stored, so the buffer cannot
    // grow past kMaxLookFileBytes.
    if (!archive->output || archive->position + size > kMaxLookFileBytes) {
        archive->failed = true;
        return 0;
    }
    std::string& out = *archive->output;
    const std::size_t at = static_cast<std::size_t>(archive->position);
    // Grows the buffer only where the write passes its end. minizip goes back to fill in sizes and
    // checksums in an entry's header, and such a write must replace bytes in place: with 100 bytes
    // held, 4 bytes at 10 leave the size alone, while 4 bytes at 98 make it 102.
    if (out.size() < at + size)
        out.resize(at + size);
    std::memcpy(out.data() + at, buffer, size);
    archive->position += size;
    return size;
}

ZPOS64_T ZCALLBACK TellArchive(voidpf, voidpf stream) {
    return static_cast<MemoryArchive*>(stream)->position;
}

// Positions from 0 up to and including the size are accepted; anything beyond gives -1 and leaves
// the position as it was. The offset is unsigned, so moving back is done from the start of the
// archive.
long ZCALLBACK SeekArchive(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* archive = static_cast<MemoryArchive*>(stream);
    std::uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = archive->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = archive->Size();
        break;
    default:
        return -1;
    }
    // Tested in this order so that neither the subtraction nor the later sum can wrap. With 100
    // bytes, base 90 and offset 20, 90 > 80 refuses the move.
    if (offset > archive->Size() || base > archive->Size() - offset)
        return -1;
    archive->position = base + offset;
    return 0;
}

// Nothing to release: the MemoryArchive belongs to whoever passed it to FunctionsFor.
int ZCALLBACK CloseArchive(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK ArchiveError(voidpf, voidpf stream) {
    return static_cast<MemoryArchive*>(stream)->failed ? 1 : 0;
}

// The table keeps a pointer to the archive, so the archive must stay in place and outlive any
// minizip handle opened with it.
zlib_filefunc64_def FunctionsFor(MemoryArchive& archive) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenArchive;
    functions.zread_file = ReadArchive;
    functions.zwrite_file = WriteArchive;
    functions.ztell64_file = TellArchive;
    functions.zseek64_file = SeekArchive;
    functions.zclose_file = CloseArchive;
    functions.zerror_file = ArchiveError;
    functions.opaque = &archive;
    return functions;
}

struct UnzipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

// --- text rules ------------------------------------------------------------------------------

char AsciiLower(char c) {
    // Changes A to Z only, whatever the locale. Bytes of multi-byte UTF-8 characters pass through
    // and the length stays the same, so an offset found in the lower-case text also fits the
    // original.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return AsciiLower(c); });
    return lower;
}

bool StartsWithCaseless(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && AsciiLower(text.substr(0, start.size())) == AsciiLower(start);
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(std::string_view text) {
    // Read as unsigned bytes, since a plain char may be negative from 0x80 up and the comparisons
    // below would then go wrong.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The lead byte gives the sequence's length and the top bits of the code point; each
        // continuation byte then adds six bits. E2 82 AC starts as 2, becomes 0x82 and ends as
        // 0x20AC.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
        // decodes to 0, below the 0x80 for two bytes, and is refused as overlong.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool IsDeviceName(std::string_view name) {
    // The device names count with any extension ("nul.ico"), and Windows ignores spaces
    // before it ("con .txt").
    std::string base = AsciiLower(name.substr(0, name.find('.')));
    // Runs after the extension is cut off, so "con .txt" becomes "con " and then "con".
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    static constexpr const char* kDevices[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* device : kDevices)
        if (base == device)
            return true;
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

// Gives one part more than there are separators, empty parts included: "a,,b" at ',' gives "a", ""
// and "b", and an empty text gives one empty part. The parts are views into the text and must not
// outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A decimal version number of at most four digits; 0 when the text is none.
int VersionNumber(std::string_view text) {
    // The length limit keeps the sum below at 9999 or less, so it cannot overflow. Leading zeros
    // are accepted: "0012" gives 12.
    if (text.empty() || text.size() > 4)
        return 0;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string Quoted(std::string_view name) {
    // Names come from outside: shown as they are, but cut short and without line breaks.
    std::string shown;
    // Bytes below 0x20 become '?', so a name cannot break the message it is put into over several
    // lines.
    for (char c : name.substr(0, 120))
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (name.size() > 120)
        shown += "...";
    return "\"" + shown + "\"";
}

// --- reading ------------------------------------------------------------------------------

constexpr std::size_t kMaxEntryNameBytes = 255;

// What the directory says about one entry. The position lets ReadEntry return to it later in any
// order.
struct ArchiveEntry {
    std::string name;
    unz64_file_pos position{};
    unz_file_info64 info{};
};

// Serves a single Read: the entry list, the used names and the unpacked total grow as it runs, and
// the minizip handle is closed when it returns. The helpers return false after Fail has stored the
// message, which Read then turns into a refused reading.
class LookArchiveReader {
public:
    explicit LookArchiveReader(Bytes archive) : archive_{archive} {}

    LookReading Read() {
        LookReading reading;
        // Checked before minizip sees the bytes, so an oversized file costs no parsing.
        if (archive_.input.size() > kMaxLookFileBytes)
            return Refused("The file is larger than a look may be (" +
                           std::to_string(kMaxLookFileBytes >> 20) + " MB).");
        zlib_filefunc64_def functions = FunctionsFor(archive_);
        UnzipHandle zip(unzOpen2_64("look", &functions));
        if (!zip)
            return Refused("The file is not a ZIP archive, or it is damaged.");
        // Borrowed for the helpers; the local handle owns the archive and closes it on every way
        // out of this method.
        zip_ = zip.get();
        // Must come before any Find or ReadEntry: it fills the entry list and the name index, and
        // refuses the whole archive for one bad entry, even one the look never names.
        if (!ReadDirectory())
            return Refused(failure_);
        const ArchiveEntry* manifestEntry = Find(kLookManifestName);
        if (!manifestEntry)
            return Refused("The archive holds no \"look.txt\": it is not a Lumivista look.");
        std::string manifestText;
        if (!ReadEntry(*manifestEntry, kMaxLookManifestBytes, manifestText))
            return Refused(failure_);
        ManifestParse manifest = ParseLookManifest(manifestText);
        if (!manifest.failure.empty())
            return Refused(manifest.failure);
        reading.version = manifest.version;
        reading.lines = std::move(manifest.lines);
        // Needs the parsed lines in place, since it walks them, and must run before NoteSkipped,
        // which tells used files from unused ones by the names gathered here.
        if (!ReadNamedFiles(reading))
            return Refused(failure_);
        NoteSkipped(reading);
        return reading;
    }

private:
    // Builds a fresh result, so lines and files gathered before a failure are not handed out.
    static LookReading Refused(std::string why) {
        LookReading refused;
        refused.failure = std::move(why);
        return refused;
    }

    bool Fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }

    // Every entry of the central directory, checked before any is unpacked.
    bool ReadDirectory() {
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(zip_, &global) != UNZ_OK)
            return Fail("The archive's directory is damaged.");
        if (global.number_entry > kMaxLookEntries)
            return Fail("The archive holds more entries than a look may (" + std::to_string(kMaxLookEntries) +
                        ").");
        int status = unzGoToFirstFile(zip_);
        while (status == UNZ_OK) {
            // The walk is also bounded by what it has collected, so the limit does not rest on the
            // count the archive declares.
            if (entries_.size() >= kMaxLookEntries)
                return Fail("The archive holds more entries than a look may (" +
                            std::to_string(kMaxLookEntries) + ").");
            ArchiveEntry entry;
            std::array<char, kMaxEntryNameBytes + 1> name{};
            if (unzGetCurrentFileInfo64(zip_, &entry.info, name.data(), static_cast<uLong>(name.size()),
                                        nullptr, 0, nullptr, 0) != UNZ_OK ||
                unzGetFilePos64(zip_, &entry.position) != UNZ_OK)
                return Fail("The archive's directory is damaged.");
            // size_filename is the full length of the name even when the buffer took only part of
            // it. It must be tested before the assign below, which would otherwise read past the
            // 256 bytes.
            if (entry.info.size_filename == 0)
                return Fail("The archive holds an entry without a name.");
            if (entry.info.size_filename > kMaxEntryNameBytes)
                return Fail("The archive holds an entry whose name is longer than " +
                            std::to_string(kMaxEntryNameBytes) + " bytes.");
            entry.name.assign(name.data(), static_cast<std::size_t>(entry.info.size_filename));
            // An embedded NUL would make the name end early wherever it is handled as a C string,
            // and so differ from the name checked here.
            if (entry.name.find('\0') != std::string::npos)
                return Fail("The archive holds an entry whose name is not text.");
            if (LeavesLookFolder(entry.name))
                return Fail("The archive's entry " + Quoted(entry.name) +
                            " would be unpacked outside the look's folder.");
            // Bit 0 of the general purpose flag marks an encrypted entry.
            if (entry.info.flag & 1)
                return Fail("The archive's entry " + Quoted(entry.name) + " is encrypted.");
            // Stores the index the entry is about to get, so it has to come before the push_back.
            // Names that differ only in ASCII case count as the same: "A.png" and "a.png" together
            // refuse the archive.
            if (!byName_.emplace(AsciiLower(entry.name), entries_.size()).second)
                return Fail("The archive holds two entries named " + Quoted(entry.name) + ".");
            entries_.push_back(std::move(entry));
            status = unzGoToNextFile(zip_);
        }
        // The loop stops at any status other than UNZ_OK; only the end-of-list status means the
        // directory was read to its end.
        if (status != UNZ_END_OF_LIST_OF_FILE)
            return Fail("The archive's directory is damaged.");
        return true;
    }

    // Ignores ASCII case. The pointer goes into entries_ and holds because nothing is added once
    // ReadDirectory is done.
    const ArchiveEntry* Find(std::string_view name) const {
        auto found = byName_.find(AsciiLower(name));
        return found == byName_.end() ? nullptr : &entries_[found->second];
    }

    // The entry's bytes, at most limit of them and never more than its directory says, to
    // exactly the size and checksum its directory gives.
    bool ReadEntry(const ArchiveEntry& entry, std::uint64_t limit, std::string& bytes) {
        // Expects `bytes` to be empty on entry, since its size is the count of what has been
        // unpacked so far. On failure it may be left partly filled.
        const std::string name = Quoted(entry.name);
        // Stored (0) and deflated entries are the two kinds accepted.
        if (entry.info.compression_method != 0 && entry.info.compression_method != Z_DEFLATED)
            return Fail("The archive's entry " + name + " is compressed by a method a look does not use.");
        if (entry.info.uncompressed_size > limit)
            return Fail("The archive's entry " + name + " is larger than a look's file may be (" +
                        std::to_string(limit >> 20) + " MB).");
        // The subtraction cannot wrap: this test lets unpacked_ reach the total limit but not pass
        // it. The manifest counts towards the total too.
        if (entry.info.uncompressed_size > kMaxLookUnpackedBytes - unpacked_)
            return Fail("The look's files are larger than a look's may be in all (" +
                        std::to_string(kMaxLookUnpackedBytes >> 20) + " MB).");
        // A copy, because minizip takes the position through a non-const pointer and the entry is
        // const here.
        unz64_file_pos position = entry.position;
        if (unzGoToFilePos64(zip_, &position) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK)
            return Fail("The archive's entry " + name + " is damaged.");
        const std::uint64_t size = entry.info.uncompressed_size;
        std::array<char, 64 * 1024> chunk{};
        bool damaged = false;
        while (true) {
            // Gives the number of bytes unpacked, 0 at the end of the entry and a negative number
            // on an error.
            const int n = unzReadCurrentFile(zip_, chunk.data(), static_cast<unsigned>(chunk.size()));
            if (n < 0) {
                damaged = true;
                break;
            }
            if (n == 0)
                break;
            // Compared before appending, so an entry that unpacks to more than it declares is
            // stopped at the declared size and the subtraction never wraps.
            if (static_cast<std::uint64_t>(n) > size - bytes.size()) {
                damaged = true;
                break;
            }
            bytes.append(chunk.data(), static_cast<std::size_t>(n));
        }
        // Closing is also the checksum test: minizip reports UNZ_CRCERROR here once the entry has
        // been read to its end. An entry that ended early is caught by the size comparison
        // instead.
        const int closed = unzCloseCurrentFile(zip_);
        if (damaged || closed != UNZ_OK || bytes.size() != size)
            return Fail("The archive's entry " + name + " is damaged" +
                        (closed == UNZ_CRCERROR ? std::string(": its checksum does not match.") : "."));
        // Grown by doubling: what the file holds is kept, not what the growth left over.
        bytes.shrink_to_fit();
        // Counted only after success; a failure ends the whole reading anyway.
        unpacked_ += size;
        return true;
    }

    // Finds references by the macro at the start of a field, whatever the line's kind. Files come
    // out in the order the lines first name them.
    bool ReadNamedFiles(LookReading& reading) {
        for (const LookLine& line : reading.lines) {
            for (const std::string& field : line.fields) {
                if (!StartsWithCaseless(field, kLookFileMacro))
                    continue;
                const std::string name = LookFileNamed(field);
                // Checked before the name is joined to the folder. This also refuses a macro with
                // nothing after it, as the name is then empty.
                if (!IsLookFileName(name))
                    return Fail("Line " + std::to_string(line.number) + " of the look names the file " +
                                Quoted(name) + ", which is not a plain file name.");
                // A file named by several fields, even in different case, is unpacked and listed
                // once.
                const std::string key = AsciiLower(name);
                if (used_.count(key))
                    continue;
                const ArchiveEntry* entry = Find(kLookFilesFolder + name);
                if (!entry)
                    return Fail("The look is damaged: line " + std::to_string(line.number) +
                                " names the file " + Quoted(name) + ", which it does not hold.");
                LookFileEntry file;
                // Keeps the archive's spelling, not the field's, so whoever matches fields to
                // files has to ignore ASCII case. Cutting by the folder's length is right because
                // Find matched the folder and name at equal length.
                file.name = entry->name.substr(std::strlen(kLookFilesFolder));
                if (!ReadEntry(*entry, kMaxLookEntryBytes, file.bytes))
                    return false;
                used_.insert(key);
                reading.files.push_back(std::move(file));
            }
        }
        return true;
    }

    // Entries without a use do not refuse the look; they are listed for the caller. The manifest
    // and the bare folder entry are passed over silently.
    void NoteSkipped(LookReading& reading) const {
        for (const ArchiveEntry& entry : entries_) {
            const std::string lower = AsciiLower(entry.name);
            // Compares lower-case text with the constants directly, so both constants have to be
            // in lower case.
            if (lower == kLookManifestName || lower == kLookFilesFolder)
                continue;
            if (StartsWithCaseless(entry.name, kLookFilesFolder)) {
                if (!used_.count(lower.substr(std::strlen(kLookFilesFolder))))
                    reading.skipped.push_back(Quoted(entry.name) + ": a file the look does not name");
                continue;
            }
            reading.skipped.push_back(Quoted(entry.name) + ": not part of a look");
        }
    }

    MemoryArchive archive_;
    unzFile zip_ = nullptr;
    std::vector<ArchiveEntry> entries_;
    std::map<std::string, std::size_t> byName_;
    // The look's files unpacked so far, by their names in lower case.
    std::set<std::string> used_;
    std::uint64_t unpacked_ = 0;
    std::string failure_;
};

} // namespace

LookReading ReadLookFile(Bytes archive) {
    return LookArchiveReader(archive).Read();
}

// --- manifest -------------------------------------------------------------------------------

std::string EscapeLookField(std::string_view text) {
    // Tabs and line breaks separate fields and lines in the manifest, so they may not appear as
    // such inside a field. The caret is doubled to keep the way back unambiguous: a literal "^t"
    // is written "^^t" and read back as "^t", not as a tab.
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '^':
            escaped += "^^";
            break;
        case '\t':
            escaped += "^t";
            break;
        case '\r':
            escaped += "^r";
            break;
        case '\n':
            escaped += "^n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeLookField(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Takes both characters of a known pair in one step, so the second caret of "^^" cannot
        // start another pair. A caret at the end, or before any other character, stays as it is:
        // "^x" gives "^x".
        if (text[i] == '^' && i + 1 < text.size()) {
            const char next = text[i + 1];
            const char meant = next == '^'   ? '^'
                               : next == 't' ? '\t'
                               : next == 'r' ? '\r'
                               : next == 'n' ? '\n'
                                             : 0;
            if (meant) {
                plain += meant;
                ++i;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

// The counterpart of ParseLookManifest: the signature line, then one line per entry with its kind
// and fields split by tabs. LookLine::number is not written; the parser counts it anew.
std::string LookManifestText(const std::vector<LookLine>& lines) {
    std::string text = std::string(kLookSignature) + "\t" + std::to_string(kLookVersion) + "\r\n";
    for (const LookLine& line : lines) {
        text += EscapeLookField(line.kind);
        for (const std::string& field : line.fields)
            text += "\t" + EscapeLookField(field);
        text += "\r\n";
    }
    return text;
}

// Callers must test `failure` before using the rest: when the line limit is hit, the version and
// the earlier lines are already filled in.
ManifestParse ParseLookManifest(std::string_view text) {
    ManifestParse parse;
    if (text.size() > kMaxLookManifestBytes) {
        parse.failure = "The look's manifest is larger than a look's may be.";
        return parse;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // NUL is looked for separately because it is well-formed UTF-8 and IsUtf8 lets it pass. The
    // byte order mark is removed first, or it would become part of the signature.
    if (text.find('\0') != std::string_view::npos || !IsUtf8(text)) {
        parse.failure = "The look's manifest is not UTF-8 text.";
        return parse;
    }
    std::size_t number = 0;
    bool signed_ = false;
    std::size_t start = 0;
    // Runs for start equal to the size as well, so a last line without a line break is read. After
    // a closing line break that extra round finds an empty line and skips it.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in messages agree with what a
        // text editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (number > kMaxLookLines) {
            parse.failure = "The look's manifest has more lines than a look's may (" +
                            std::to_string(kMaxLookLines) + ").";
            return parse;
        }
        std::vector<std::string_view> fields = SplitAt(line, '\t');
        // The first line that is not blank must hold the signature and the version; it is not
        // added to the lines. Further fields on it are ignored.
        if (!signed_) {
            if (UnescapeLookField(fields[0]) != kLookSignature) {
                parse.failure = "The file is not a Lumivista look.";
                return parse;
            }
            const int version = fields.size() >= 2 ? VersionNumber(fields[1]) : 0;
            // VersionNumber gives 0 for anything that is not a number, so a missing, malformed or
            // zero version ends here.
            if (version < 1) {
                parse.failure = "The look does not say which version of the format it is.";
                return parse;
            }
            if (version > kLookVersion) {
                parse.failure = "The look was made by a later version of Lumivista (look version " +
                                std::to_string(version) + "; this one reads up to version " +
                                std::to_string(kLookVersion) + ").";
                return parse;
            }
            parse.version = version;
            signed_ = true;
            continue;
        }
        LookLine entry;
        entry.kind = UnescapeLookField(fields[0]);
        entry.number = number;
        for (std::size_t i = 1; i < fields.size(); ++i)
            entry.fields.push_back(UnescapeLookField(fields[i]));
        parse.lines.push_back(std::move(entry));
    }
    // Reached without a signature when the text is empty or holds only blank lines.
    if (!signed_)
        parse.failure = "The file is not a Lumivista look.";
    return parse;
}

bool IsLookFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxLookNameBytes || name == "." || name == ".." || !IsUtf8(name))
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The control character test has to come first: strchr also finds the terminating NUL,
        // though a NUL in the name is already refused by then. The comma is barred because
        // LookFileNamed ends a name at the first one.
        if (u < 0x20 || u == 0x7F || std::strchr("<>:\"/\\|?*%,", c))
            return false;
    }
    // Windows drops dots and spaces at the end of a name, so such a file would be stored under a
    // name other than the one checked.
    if (name.back() == '.' || name.back() == ' ' || name.front() == ' ')
        return false;
    return !IsDeviceName(name);
}

// Judges by the text alone and accepts either slash as a separator. A ".." part is refused
// wherever it stands, even in "a/../b", which would end up inside; "a..b" is accepted, as only a
// whole part counts. A colon is refused because it can mark a drive on Windows.
bool LeavesLookFolder(std::string_view entryName) {
    if (entryName.empty() || entryName.front() == '/' || entryName.front() == '\\' ||
        entryName.find(':') != std::string_view::npos)
        return true;
    std::size_t start = 0;
    while (start <= entryName.size()) {
        std::size_t end = entryName.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = entryName.size();
        if (entryName.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Gives the text between the macro and the first comma, or all of the rest when there is no comma.
// The result is not checked here; IsLookFileName has to do that before it is used as a name.
std::string LookFileNamed(std::string_view field) {
    if (!StartsWithCaseless(field, kLookFileMacro))
        return {};
    std::string_view rest = field.substr(std::strlen(kLookFileMacro));
    return std::string(rest.substr(0, rest.find(',')));
}

// --- writing --------------------------------------------------------------------------------

namespace {

// Covers exits before the explicit close in WriteLookFile, such as an exception. It drops
// zipClose's result, so the normal path does not rely on it.
struct ZipCloser {
    void operator()(void* zip) const { zipClose(zip, nullptr); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

bool AddEntry(zipFile zip, const std::string& name, std::string_view bytes) {
    // Zeroed, so the month is January and dosDate is 0, which makes minizip take the time from
    // tmz_date.
    zip_fileinfo info{};
    // One fixed date: a look says what it changes, not when it was made, and the same look
    // makes the same file.
    info.tmz_date.tm_year = 2000;
    info.tmz_date.tm_mday = 1;
    // The names are UTF-8 (general purpose flag bit 11), so that other tools show them right.
    constexpr uLong kUtf8Names = 1u << 11;
    // The negative window size asks zlib for raw deflate data without its own header, as ZIP
    // entries require.
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                kUtf8Names, 0) != ZIP_OK)
        return false;
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written;) {
        // Given in pieces of at most 1 MiB, because minizip takes the length as an unsigned int,
        // which may be narrower than size_t.
        const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1u << 20);
        written = zipWriteInFileInZip(zip, bytes.data() + at, static_cast<unsigned>(n)) == ZIP_OK;
        at += n;
    }
    // The close stands first so that the entry is closed even after a failed write; with the
    // operands swapped it would be left open.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

} // namespace

std::string WriteLookFile(std::string_view manifest, const std::vector<LookFileEntry>& files) {
    // The manifest is an entry too, hence the one added to the number of files.
    if (manifest.size() > kMaxLookManifestBytes || files.size() + 1 > kMaxLookEntries)
        return {};
    std::uint64_t unpacked = 0;
    for (const LookFileEntry& file : files) {
        if (!IsLookFileName(file.name) || file.bytes.size() > kMaxLookEntryBytes)
            return {};
        unpacked += file.bytes.size();
    }
    if (unpacked > kMaxLookUnpackedBytes)
        return {};
    // The buffer and the archive are declared before the handle so that they are destroyed after
    // it: closing still writes through both.
    std::string bytes;
    MemoryArchive archive;
    archive.output = &bytes;
    zlib_filefunc64_def functions = FunctionsFor(archive);
    ZipHandle zip(zipOpen2_64("look", APPEND_STATUS_CREATE, nullptr, &functions));
    if (!zip)
        return {};
    bool ok = AddEntry(zip.get(), kLookManifestName, manifest);
    // After the first failure no further entry is added, but the loop's end still leads to the
    // close below.
    for (const LookFileEntry& file : files)
        ok = ok && AddEntry(zip.get(), kLookFilesFolder + file.name, file.bytes);
    // zipClose writes the central directory, without which the archive cannot be opened, so its
    // result counts as much as the entries'. The handle is released first to keep ZipCloser from
    // closing it a second time.
    const bool closed = zipClose(zip.release(), nullptr) == ZIP_OK;
    if (!ok || !closed || archive.failed)
        return {};
    return bytes;
}

} // namespace lv::formats
