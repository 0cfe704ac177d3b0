/*
 * Builds ZIP archives in memory as byte strings, so a test can have headers that disagree with the
 * data they describe. BuildZip walks the entries once, appending header and data to one string and
 * the matching directory record to a second. That second string goes after the last entry,
 * followed by the end record. Header numbers pass through Put16 and Put32, which fix the byte
 * order whatever the host's is. DeflateRaw and Crc32 wrap zlib and supply the packed bytes and
 * true checksum.
 */
#include "support/ZipBuilder.h"

#include <zlib.h>

#include <stdexcept>

namespace lvtest {

namespace {

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, the "PK" mark that
// starts an entry.
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

std::string DeflateRaw(std::string_view data) {
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and trailer, which a ZIP entry must
    // not contain.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives the largest size the result can have, so a single Z_FINISH call is enough
    // and any status but Z_STREAM_END is an error.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

std::uint32_t Crc32(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string BuildZip(const std::vector<ZipEntry>& entries, const ZipLayout& layout) {
    std::string out;
    std::string central;
    for (const ZipEntry& entry : entries) {
        const std::string stored = entry.deflated ? DeflateRaw(entry.data) : entry.data;
        const std::uint16_t method = entry.method.value_or(entry.deflated ? 8 : 0);
        // Checksum and size describe the unpacked data, also for a deflated entry; the packed size
        // written beside them is the true one and cannot be overridden.
        const std::uint32_t crc = entry.claimedCrc.value_or(Crc32(entry.data));
        const std::uint32_t size = entry.claimedSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
        // Taken before the header is appended, so it is where this entry starts. The header has 30
        // fixed bytes: after a first entry with a 5-byte name and 10 stored bytes, the second
        // starts at 45.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        // Local header.
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, entry.flag);
        Put16(out, method);
        Put16(out, 0);      // time
        Put16(out, 0x2821); // 2000-01-01
        Put32(out, crc);
        Put32(out, static_cast<std::uint32_t>(stored.size()));
        Put32(out, size);
        Put16(out, static_cast<std::uint32_t>(entry.name.size()));
        Put16(out, 0);
        out += entry.name;
        out += stored;
        // Its central directory record.
        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, entry.flag);
        Put16(central, method);
        Put16(central, 0);
        Put16(central, 0x2821);
        // The same claimed values as in the local header, so the two agree with each other even
        // where both contradict the data.
        Put32(central, crc);
        Put32(central, static_cast<std::uint32_t>(stored.size()));
        Put32(central, size);
        Put16(central, static_cast<std::uint32_t>(entry.name.size()));
        Put16(central, 0); // extra
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += entry.name;
    }
    const std::uint32_t centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    const std::uint16_t count = layout.claimedCount.value_or(static_cast<std::uint16_t>(entries.size()));
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // Written twice, for this disk and for the whole archive; a claimed count goes into both.
    Put16(out, count);
    Put16(out, count);
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

std::string LookManifest(const std::vector<std::string>& lines) {
    std::string text = "Lumivista look\t1\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace lvtest
