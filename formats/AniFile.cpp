/*
 * Sorts the bytes of a RIFF animated cursor into an AniFile, leaving the frames themselves
 * undecoded. ReadAniFile checks the signatures, then gives ForEachChunk a visitor that picks
 * chunks by id; for a LIST it runs the same walk again over the list's own bytes. The frame
 * sequence is held aside until the walk ends, because its chunk may come before the frames it
 * refers to.
 */
#include "formats/AniFile.h"

namespace lv::formats {

namespace {

struct Chunk {
    char id[5] = {};
    Bytes data;
};

// Walks the chunks of [begin, end) of view. Every step moves forward by at least the
// 8-byte chunk header, so a lying size can end the walk early but never loop it.
template <typename Visit>
void ForEachChunk(const ByteView& view, std::uint64_t begin, std::uint64_t end, Visit visit) {
    std::uint64_t pos = begin;
    // The callers keep end within the view, so this test also guarantees that the unchecked reads
    // of id and size below succeed.
    while (pos + 8 <= end) {
        Chunk chunk;
        for (int i = 0; i < 4; ++i)
            chunk.id[i] = static_cast<char>(*view.U8(pos + i));
        std::uint64_t size = *view.U32(pos + 4);
        std::uint64_t dataEnd = pos + 8 + size;
        if (dataEnd > end)
            dataEnd = end; // a last chunk cut short is read as far as it goes
        chunk.data = *view.Sub(pos + 8, dataEnd - (pos + 8));
        visit(chunk);
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes. The
        // stated size is used, not the shortened one, so a chunk cut short puts pos at or past end
        // and finishes the walk.
        pos += 8 + size + (size & 1);
    }
}

// A tail of fewer than 4 bytes is dropped: 10 bytes give 2 values.
std::vector<std::uint32_t> ReadDwords(Bytes data) {
    ByteView v(data);
    std::vector<std::uint32_t> out;
    out.reserve(data.size() / 4);
    for (std::uint64_t at = 0; v.Has(at, 4); at += 4)
        out.push_back(*v.U32(at));
    return out;
}

std::string ReadText(Bytes data) {
    std::string s(data.begin(), data.end());
    auto nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    return s;
}

// Compares exactly four characters, so shorter names need their trailing space, as in "seq ".
bool Is(const Chunk& c, const char* id) {
    return c.id[0] == id[0] && c.id[1] == id[1] && c.id[2] == id[2] && c.id[3] == id[3];
}

} // namespace

std::optional<AniFile> ReadAniFile(Bytes bytes, std::size_t maxFrames) {
    ByteView view(bytes);
    if (!view.Matches(0, "RIFF", 4) || !view.Matches(8, "ACON", 4))
        return std::nullopt;
    // The RIFF size counts from offset 8. It is widened before the addition, since 0xFFFFFFFF + 8
    // would wrap to 7 in 32 bits.
    std::uint64_t end = 8 + static_cast<std::uint64_t>(*view.U32(4));
    if (end > view.Size())
        end = view.Size();

    AniFile ani;
    bool haveHeader = false;
    std::vector<std::uint32_t> sequence;
    ForEachChunk(view, 12, end, [&](const Chunk& chunk) {
        ByteView data(chunk.data);
        if (Is(chunk, "anih")) {
            // cbSize, frames, steps, width, height, bit count, planes, rate, flags.
            if (!data.Has(0, 36) || haveHeader)
                return;
            // The first header of at least 36 bytes wins; a shorter one is skipped and leaves room
            // for a later one. For "rate" and "seq " the last chunk wins.
            AniHeader& h = ani.header;
            h.frames = *data.U32(4);
            h.steps = *data.U32(8);
            h.width = *data.U32(12);
            h.height = *data.U32(16);
            h.bitCount = *data.U32(20);
            h.planes = *data.U32(24);
            h.displayRate = *data.U32(28);
            h.flags = *data.U32(32);
            haveHeader = true;
        } else if (Is(chunk, "rate")) {
            ani.rates = ReadDwords(chunk.data);
        } else if (Is(chunk, "seq ")) {
            sequence = ReadDwords(chunk.data);
        } else if (Is(chunk, "LIST") && data.Matches(0, "fram", 4)) {
            // Starts at 4 to step over the list type. Several "fram" lists would add to the same
            // frames.
            ForEachChunk(data, 4, data.Size(), [&](const Chunk& frame) {
                if (Is(frame, "icon") && ani.frames.size() <= maxFrames)
                    ani.frames.push_back(frame.data);
            });
        } else if (Is(chunk, "LIST") && data.Matches(0, "INFO", 4)) {
            ForEachChunk(data, 4, data.Size(), [&](const Chunk& info) {
                if (Is(info, "INAM"))
                    ani.title = ReadText(info.data);
                else if (Is(info, "IART"))
                    ani.author = ReadText(info.data);
            });
        }
    });
    if (!haveHeader || ani.frames.empty())
        return std::nullopt;
    // Checked against the frames collected, not header.frames: with 3 frames, a single entry of 3
    // drops the whole sequence.
    bool sequenceValid = true;
    for (std::uint32_t f : sequence)
        if (f >= ani.frames.size())
            sequenceValid = false;
    if (sequenceValid)
        ani.sequence = std::move(sequence);
    return ani;
}

} // namespace lv::formats
