// ZIP archives made byte by byte, for the tests of the look reader: entries with any name,
// with sizes, checksums, flags and counts that say what the test wants them to say rather
// than what the entry holds. The program's own writer (formats/LookFile.h) makes only
// well-formed archives; these make the others.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lvtest {

struct ZipEntry {
    ZipEntry(std::string entryName, std::string entryData)
        : name(std::move(entryName)), data(std::move(entryData)) {}
    std::string name;
    std::string data; // what the entry unpacks to
    bool deflated = true;
    // What the headers claim, when not the truth.
    std::optional<std::uint32_t> claimedSize;
    std::optional<std::uint32_t> claimedCrc;
    std::optional<std::uint16_t> method;
    std::uint16_t flag = 0;
};

struct ZipLayout {
    // The entry count the end of the central directory claims; the true count when unset.
    std::optional<std::uint16_t> claimedCount;
};

std::string BuildZip(const std::vector<ZipEntry>& entries, const ZipLayout& layout = {});

// Raw deflate (no zlib header), as ZIP entries hold it.
std::string DeflateRaw(std::string_view data);
std::uint32_t Crc32(std::string_view data);

// A look's manifest text: the signature line of version 1, then the lines as given, each
// ended by "\r\n".
std::string LookManifest(const std::vector<std::string>& lines);

} // namespace lvtest
