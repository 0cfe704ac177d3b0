#include "HostileFiles.h"

#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace lvbudget {

namespace {

// Writes a file from front to back through a buffer of a megabyte.
class Stream {
public:
    explicit Stream(const std::wstring& path)
        : file_(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr)) {
        if (file_ == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot create the hostile file");
        buffer_.reserve(kBuffer);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        Flush();
        CloseHandle(file_);
    }

    std::uint64_t Position() const { return written_ + buffer_.size(); }
    void U8(std::uint32_t v) {
        buffer_.push_back(static_cast<std::uint8_t>(v));
        if (buffer_.size() >= kBuffer)
            Flush();
    }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U16Big(std::uint32_t v) {
        U8(v >> 8);
        U8(v);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Text(const std::string& text) {
        for (char c : text)
            U8(static_cast<std::uint8_t>(c));
    }
    void Fill(std::uint64_t count, std::uint8_t byte) {
        for (std::uint64_t i = 0; i < count; ++i)
            U8(byte);
    }
    void PadTo(std::uint64_t position) {
        if (position < Position())
            throw std::logic_error("the hostile file's parts overlap");
        Fill(position - Position(), 0);
    }

private:
    static constexpr std::size_t kBuffer = 1 << 20;

    void Flush() {
        DWORD done = 0;
        if (!buffer_.empty() &&
            (!WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &done, nullptr) ||
             done != buffer_.size()))
            throw std::runtime_error("cannot write the hostile file");
        written_ += buffer_.size();
        buffer_.clear();
    }

    HANDLE file_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t written_ = 0;
};

// The largest side of an icon image the readers decode.
constexpr int kImageSide = 1024;
// A 1-bit icon image of that side: header, two palette entries, colour and mask bits.
constexpr std::uint32_t IconImageBytes(int side) {
    return 40 + 8 + 2 * static_cast<std::uint32_t>((side + 31) / 32 * 4 * side);
}
constexpr std::uint32_t kIconImageBytes = IconImageBytes(kImageSide);
constexpr std::uint32_t kMaxEntries = 65535;
constexpr std::uint32_t kGroupBytes = 6 + 14 * kMaxEntries;

std::uint32_t Stride1Bit(int width) {
    return static_cast<std::uint32_t>((width + 31) / 32 * 4);
}

void PutIconImage(Stream& out, std::uint8_t pattern, int side = kImageSide) {
    const std::uint32_t bits = (IconImageBytes(side) - 48) / 2;
    out.U32(40);
    out.U32(static_cast<std::uint32_t>(side));
    out.U32(static_cast<std::uint32_t>(2 * side));
    out.U16(1);
    out.U16(1);
    out.Fill(24, 0);
    out.U32(0);
    out.U32(0xFFFFFF);
    out.Fill(bits, pattern);
    out.Fill(bits, 0);
}

// The directory of a group of kMaxEntries entries naming the icons 1 to 32767 in turn.
void PutGroup(Stream& out) {
    out.U16(0);
    out.U16(1);
    out.U16(kMaxEntries);
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        out.U8(32);
        out.U8(32);
        out.U8(2);
        out.U8(0);
        out.U16(1);
        out.U16(1);
        out.U32(kIconImageBytes);
        out.U16(i % 32767 + 1);
    }
}

void PutBmpInfo(Stream& out, int width, int height) {
    out.U32(40);
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(height));
    out.U16(1);
    out.U16(1);
    out.U32(0);
    out.U32(Stride1Bit(width) * static_cast<std::uint32_t>(height));
    out.U32(0);
    out.U32(0);
    out.U32(2);
    out.U32(0);
    out.U32(0);
    out.U32(0xFFFFFF);
}

} // namespace

void WriteHostileIconFile(const std::wstring& path, std::uint64_t size, bool cursor) {
    Stream out(path);
    const std::uint64_t images = 6 + 16ull * kMaxEntries;
    const std::uint64_t distinct = (size - images) / kIconImageBytes;
    out.U16(0);
    out.U16(cursor ? 2 : 1);
    out.U16(kMaxEntries);
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        out.U8(0);
        out.U8(0);
        out.U8(2);
        out.U8(0);
        out.U16(1);
        out.U16(1);
        out.U32(kIconImageBytes);
        out.U32(static_cast<std::uint32_t>(images + (i % distinct) * kIconImageBytes));
    }
    for (std::uint64_t i = 0; i < distinct; ++i)
        PutIconImage(out, static_cast<std::uint8_t>(i));
    out.PadTo(size);
}

void WriteHostileAniFile(const std::wstring& path, std::uint64_t size, int side, std::uint64_t maxFrames,
                         std::uint64_t maxSteps) {
    Stream out(path);
    const std::uint64_t steps = size / 16 < maxSteps ? size / 16 : maxSteps;
    const std::uint32_t quarter = static_cast<std::uint32_t>(4 * steps) & ~7u;
    const std::uint32_t image = IconImageBytes(side);
    const std::uint32_t frameChunk = 8 + 6 + 16 + image;
    const std::uint64_t framesAt = 12 + (8 + 36) + 2 * (8ull + quarter) + 12;
    const std::uint64_t room = (size - framesAt - 8) / frameChunk;
    const std::uint64_t frames = room < maxFrames ? room : maxFrames;
    out.Text("RIFF");
    out.U32(static_cast<std::uint32_t>(size - 8));
    out.Text("ACON");
    out.Text("anih");
    out.U32(36);
    out.U32(36);
    out.U32(0xFFFFFFFFu); // frames
    out.U32(0xFFFFFFFFu); // steps
    out.U32(static_cast<std::uint32_t>(side));
    out.U32(static_cast<std::uint32_t>(side));
    out.U32(1);
    out.U32(1);
    out.U32(10);
    out.U32(3); // frames are icons, the sequence is given
    out.Text("rate");
    out.U32(quarter);
    for (std::uint32_t i = 0; i < quarter / 4; ++i)
        out.U32(1);
    out.Text("seq ");
    out.U32(quarter);
    out.Fill(quarter, 0);
    out.Text("LIST");
    out.U32(static_cast<std::uint32_t>(4 + frames * frameChunk));
    out.Text("fram");
    for (std::uint64_t f = 0; f < frames; ++f) {
        out.Text("icon");
        out.U32(6 + 16 + image);
        out.U16(0);
        out.U16(1);
        out.U16(1);
        out.Fill(4, 0);
        out.U16(1);
        out.U16(1);
        out.U32(image);
        out.U32(22);
        PutIconImage(out, static_cast<std::uint8_t>(f), side);
    }
    out.Text("JUNK");
    out.U32(static_cast<std::uint32_t>(size - out.Position() - 4));
    out.PadTo(size);
}

void WriteHostileNeFile(const std::wstring& path, std::uint64_t size) {
    constexpr unsigned kShift = 10;
    constexpr std::uint64_t kUnit = 1u << kShift;
    constexpr std::uint64_t kNe = 64, kResident = 128, kTable = 400;
    constexpr std::uint32_t kNameEntries = 22; // an unused type whose entries hold the name
    constexpr std::uint64_t kNameAt = 2 + 8;   // from the table's start
    constexpr std::uint64_t kBlock = 8 + 12ull * kMaxEntries;
    const std::uint64_t groupUnits = (kGroupBytes + kUnit - 1) / kUnit;
    const std::uint64_t imageUnits = (kIconImageBytes + kUnit - 1) / kUnit;
    const std::uint64_t data = (size - (groupUnits + imageUnits) * kUnit) / kUnit * kUnit;
    const std::uint64_t blocksAt = kTable + 2 + 8 + 12 * kNameEntries + kBlock;
    const std::uint64_t groupBlocks = (data - blocksAt - 2) / kBlock;
    const std::uint32_t groupUnit = static_cast<std::uint32_t>(data / kUnit);
    const std::uint32_t imageUnit = static_cast<std::uint32_t>(groupUnit + groupUnits);

    Stream out(path);
    out.Text("MZ");
    out.PadTo(60);
    out.U32(kNe);
    out.Text("NE");
    out.PadTo(kNe + 36);
    out.U16(kTable - kNe);
    out.U16(kResident - kNe);
    out.PadTo(kResident);
    out.U8(3);
    out.Text("ICL");
    out.U16(0);
    out.U8(255);
    out.Fill(255, 'N');
    out.U16(1);
    out.U8(0);

    out.PadTo(kTable);
    out.U16(kShift);
    out.U16(0x8010);
    out.U16(kNameEntries);
    out.U32(0);
    out.U8(255);
    out.Fill(255, 'N');
    out.PadTo(kTable + 2 + 8 + 12 * kNameEntries);
    auto block = [&](std::uint32_t type, std::uint32_t unit, std::uint64_t units, auto id) {
        out.U16(0x8000 | type);
        out.U16(kMaxEntries);
        out.U32(0);
        for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
            out.U16(unit);
            out.U16(static_cast<std::uint32_t>(units));
            out.U16(0x30);
            out.U16(id(i));
            out.U32(0);
        }
    };
    block(3, imageUnit, imageUnits, [](std::uint32_t i) { return 0x8000 | (i % 32767 + 1); });
    for (std::uint64_t b = 0; b < groupBlocks; ++b)
        block(14, groupUnit, groupUnits, [](std::uint32_t) { return static_cast<std::uint32_t>(kNameAt); });
    out.U16(0);

    out.PadTo(data);
    PutGroup(out);
    out.PadTo(static_cast<std::uint64_t>(imageUnit) * kUnit);
    PutIconImage(out, 0x55);
    out.PadTo(size);
}

void WriteHostilePeFile(const std::wstring& path, std::uint64_t size) {
    constexpr std::uint32_t kRva = 0x1000, kRaw = 0x400, kNameLength = 1000;
    constexpr std::uint32_t kIcons = 32, kGroups = kIcons + 16 + 8 * kMaxEntries;
    constexpr std::uint32_t kIconLanguage = kGroups + 16 + 8 * 2 * kMaxEntries;
    constexpr std::uint32_t kGroupLanguage = kIconLanguage + 24;
    constexpr std::uint32_t kIconData = kGroupLanguage + 24, kGroupData = kIconData + 16;
    constexpr std::uint32_t kName = kGroupData + 16;
    constexpr std::uint32_t kGroup = (kName + 2 + 2 * kNameLength + 7) / 8 * 8;
    constexpr std::uint32_t kImage = (kGroup + kGroupBytes + 7) / 8 * 8;
    const std::uint32_t section = static_cast<std::uint32_t>(size - kRaw);

    Stream out(path);
    out.Text("MZ");
    out.PadTo(60);
    out.U32(64);
    out.Text(std::string("PE\0\0", 4));
    out.U16(0x8664);
    out.U16(1);
    out.Fill(12, 0);
    out.U16(240);
    out.U16(0x2022);
    const std::uint64_t optional = out.Position();
    out.U16(0x20B);
    out.PadTo(optional + 108);
    out.U32(16);
    out.PadTo(optional + 112 + 16);
    out.U32(kRva);
    out.U32(section);
    out.PadTo(optional + 240);
    out.Text(std::string(".rsrc\0\0\0", 8));
    out.U32(section);
    out.U32(kRva);
    out.U32(section);
    out.U32(kRaw);
    out.Fill(12, 0);
    out.U32(0x40000040);

    auto directory = [&](std::uint32_t named, std::uint32_t numbered) {
        out.Fill(12, 0);
        out.U16(named);
        out.U16(numbered);
    };
    out.PadTo(kRaw);
    directory(0, 2);
    out.U32(3);
    out.U32(0x80000000u | kIcons);
    out.U32(14);
    out.U32(0x80000000u | kGroups);
    directory(0, kMaxEntries);
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        out.U32(i + 1);
        out.U32(0x80000000u | kIconLanguage);
    }
    directory(kMaxEntries, kMaxEntries);
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        out.U32(0x80000000u | kName);
        out.U32(0x80000000u | kGroupLanguage);
    }
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        out.U32(i + 1);
        out.U32(0x80000000u | kGroupLanguage);
    }
    for (std::uint32_t data : {kIconData, kGroupData}) {
        directory(0, 1);
        out.U32(0x409);
        out.U32(data);
    }
    out.U32(kRva + kImage);
    out.U32(kIconImageBytes);
    out.U32(0);
    out.U32(0);
    out.U32(kRva + kGroup);
    out.U32(kGroupBytes);
    out.U32(0);
    out.U32(0);
    out.U16(kNameLength);
    for (std::uint32_t i = 0; i < kNameLength; ++i)
        out.U16('N');
    out.PadTo(kRaw + kGroup);
    PutGroup(out);
    out.PadTo(kRaw + kImage);
    PutIconImage(out, 0x55);
    out.PadTo(size);
}

void WriteHostileBmpFile(const std::wstring& path, int width, int height, std::uint64_t size) {
    Stream out(path);
    const std::uint32_t bits = Stride1Bit(width) * static_cast<std::uint32_t>(height);
    out.Text("BM");
    out.U32(14 + 40 + 8 + bits);
    out.U32(0);
    out.U32(14 + 40 + 8);
    PutBmpInfo(out, width, height);
    out.Fill(bits, 0x55);
    out.PadTo(size);
}

void WriteHostileJpegFile(const std::wstring& path, int width, int height, std::uint64_t size) {
    Stream out(path);
    out.U16Big(0xFFD8);
    out.U16Big(0xFFDB); // one quantisation table of ones
    out.U16Big(67);
    out.U8(0);
    out.Fill(64, 1);
    out.U16Big(0xFFC2); // progressive, four components (CMYK) at full resolution
    out.U16Big(8 + 3 * 4);
    out.U8(8);
    out.U16Big(static_cast<std::uint32_t>(height));
    out.U16Big(static_cast<std::uint32_t>(width));
    out.U8(4);
    for (std::uint32_t c = 1; c <= 4; ++c) {
        out.U8(c);
        out.U8(0x11);
        out.U8(0);
    }
    out.U16Big(0xFFC4); // a DC table of one code
    out.U16Big(20);
    out.U8(0);
    out.U8(1);
    out.Fill(15, 0);
    out.U8(0);
    out.U16Big(0xFFDA); // the first scan, and then no data at all
    out.U16Big(6 + 2 * 4);
    out.U8(4);
    for (std::uint32_t c = 1; c <= 4; ++c) {
        out.U8(c);
        out.U8(0);
    }
    out.U8(0);
    out.U8(0);
    out.U8(0);
    out.U16Big(0xFFD9);
    out.PadTo(size);
}

void WriteHostileSkinFile(const std::wstring& path, std::uint64_t size, int entries, int width, int height,
                          bool shared) {
    const std::uint32_t count = static_cast<std::uint32_t>(entries);
    const std::uint32_t bits = Stride1Bit(width) * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t kHeaders = 14 + 40 + 8;
    constexpr std::uint32_t kNameBytes = 8; // "p0000000"
    const std::uint32_t names = 12 + 16 * count;
    const std::uint32_t pictures = names + kNameBytes * count;
    const std::uint32_t headers = shared ? kHeaders : kHeaders * count;
    const std::uint32_t pixels = pictures + headers;

    Stream out(path);
    out.Text("LVSK");
    out.U16(1);
    out.U16(count);
    out.U32(0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t at = shared ? pictures : pictures + kHeaders * i;
        out.U32(names + kNameBytes * i);
        out.U16(kNameBytes);
        out.U16(2);
        out.U32(at);
        out.U32(pixels + bits - at);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%07u", i);
        out.Text(std::string(name, kNameBytes));
    }
    for (std::uint32_t i = 0; i < (shared ? 1 : count); ++i) {
        const std::uint32_t at = shared ? pictures : pictures + kHeaders * i;
        out.Text("BM");
        out.U32(pixels + bits - at);
        out.U32(0);
        out.U32(pixels - at);
        PutBmpInfo(out, width, height);
    }
    out.Fill(bits, 0x55);
    out.PadTo(size);
}

void WriteRepeatedLines(const std::wstring& path, std::uint64_t size, const std::string& header,
                        const std::string& line) {
    Stream out(path);
    if (!header.empty())
        out.Text(header);
    while (out.Position() + line.size() <= size)
        out.Text(line);
    out.Text(line.substr(0, static_cast<std::size_t>(size - out.Position())));
}

namespace {

// Raw deflate of `count` zero bytes, a megabyte at a time, and the checksum of those bytes.
struct ZeroStream {
    std::string deflated;
    std::uint32_t crc = 0;
};

ZeroStream DeflatedZeros(std::uint64_t count) {
    ZeroStream stream;
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    const std::vector<Bytef> zeros(1u << 20, 0);
    std::vector<Bytef> out(1u << 20);
    uLong crc = crc32(0, nullptr, 0);
    for (std::uint64_t left = count;;) {
        const uInt n = static_cast<uInt>(std::min<std::uint64_t>(left, zeros.size()));
        left -= n;
        crc = crc32(crc, zeros.data(), n);
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = n;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            status = deflate(&z, flush);
            stream.deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH) {
            if (status != Z_STREAM_END)
                throw std::runtime_error("deflate");
            break;
        }
    }
    deflateEnd(&z);
    stream.crc = static_cast<std::uint32_t>(crc);
    return stream;
}

struct LookEntry {
    std::string name;
    std::uint32_t offset = 0; // of its local header
    std::uint16_t method = 8;
    std::uint32_t crc = 0;
    std::uint32_t packed = 0;
    std::uint32_t size = 0;
};

void LocalHeader(Stream& out, const LookEntry& entry) {
    out.U32(0x04034b50);
    out.U16(20);
    out.U16(0);
    out.U16(entry.method);
    out.U32(0);
    out.U32(entry.crc);
    out.U32(entry.packed);
    out.U32(entry.size);
    out.U16(static_cast<std::uint32_t>(entry.name.size()));
    out.U16(0);
    out.Text(entry.name);
}

void CentralRecord(Stream& out, const LookEntry& entry) {
    out.U32(0x02014b50);
    out.U16(20);
    out.U16(20);
    out.U16(0);
    out.U16(entry.method);
    out.U32(0);
    out.U32(entry.crc);
    out.U32(entry.packed);
    out.U32(entry.size);
    out.U16(static_cast<std::uint32_t>(entry.name.size()));
    out.U32(0); // extra and comment lengths
    out.U32(0); // disk and internal attributes
    out.U32(0); // external attributes
    out.U32(entry.offset);
    out.Text(entry.name);
}

std::string Numbered(const char* prefix, std::size_t n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%05zu", prefix, n);
    return name;
}

} // namespace

void WriteHostileLookFile(const std::wstring& path, std::uint64_t size, HostileLook kind) {
    constexpr std::size_t kEntries = 1024;
    std::vector<LookEntry> entries;
    std::string manifest = "Lumivista look\t1\r\n";
    ZeroStream stream;
    std::size_t named = 0;
    switch (kind) {
    case HostileLook::SharedStream:
        stream = DeflatedZeros(16u << 20);
        named = kEntries - 2;
        break;
    case HostileLook::StreamLongerThanClaimed:
        stream = DeflatedZeros(1ull << 30);
        named = 1;
        break;
    case HostileLook::ManifestOfMostLines:
        stream = DeflatedZeros(16);
        named = kEntries - 2;
        break;
    }
    for (std::size_t n = 0; n < named; ++n)
        manifest += "theme-value\tWallpaper\t%Look%\\" + Numbered("z", n) + "\r\n";
    if (kind == HostileLook::ManifestOfMostLines)
        // The other lines name the same files again, up to the most lines and bytes.
        for (std::size_t line = named + 1; line < 8192 && manifest.size() < (1u << 20) - 64; ++line)
            manifest += "theme-value\tWallpaper\t%Look%\\" + Numbered("z", line % named) + "\r\n";
    Stream out(path);
    LookEntry look{"look.txt",
                   0,
                   0,
                   static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(manifest.data()),
                                                    static_cast<uInt>(manifest.size()))),
                   static_cast<std::uint32_t>(manifest.size()),
                   static_cast<std::uint32_t>(manifest.size())};
    LocalHeader(out, look);
    out.Text(manifest);
    entries.push_back(look);
    // One local entry; every central record of a named file points at it.
    const std::uint32_t claimed = kind == HostileLook::ManifestOfMostLines ? 16u : (16u << 20);
    LookEntry shared{"files/" + Numbered("z", 0),
                     static_cast<std::uint32_t>(out.Position()),
                     8,
                     stream.crc,
                     static_cast<std::uint32_t>(stream.deflated.size()),
                     claimed};
    LocalHeader(out, shared);
    out.Text(stream.deflated);
    for (std::size_t n = 0; n < named; ++n) {
        LookEntry entry = shared;
        entry.name = "files/" + Numbered("z", n);
        entries.push_back(entry);
    }
    // The padding: a stored entry of zeros the look does not name, which makes the file
    // exactly `size` bytes with its central directory.
    LookEntry pad{"pad/" + Numbered("p", 0), static_cast<std::uint32_t>(out.Position()), 0, 0, 0, 0};
    entries.push_back(pad);
    std::uint64_t central = 22;
    for (const LookEntry& entry : entries)
        central += 46 + entry.name.size();
    const std::uint64_t padBytes = size - out.Position() - 30 - pad.name.size() - central;
    pad.packed = pad.size = static_cast<std::uint32_t>(padBytes);
    const std::vector<Bytef> zeros(1u << 20, 0);
    uLong crc = crc32(0, nullptr, 0);
    for (std::uint64_t left = padBytes; left;) {
        const uInt n = static_cast<uInt>(std::min<std::uint64_t>(left, zeros.size()));
        crc = crc32(crc, zeros.data(), n);
        left -= n;
    }
    pad.crc = static_cast<std::uint32_t>(crc);
    entries.back() = pad;
    LocalHeader(out, pad);
    out.Fill(padBytes, 0);
    const std::uint64_t centralStart = out.Position();
    for (const LookEntry& entry : entries)
        CentralRecord(out, entry);
    const std::uint64_t centralEnd = out.Position();
    out.U32(0x06054b50);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<std::uint32_t>(entries.size()));
    out.U16(static_cast<std::uint32_t>(entries.size()));
    out.U32(static_cast<std::uint32_t>(centralEnd - centralStart));
    out.U32(static_cast<std::uint32_t>(centralStart));
    out.U16(0);
    if (out.Position() != size)
        throw std::logic_error("the hostile look is not of the size asked for");
}

} // namespace lvbudget
