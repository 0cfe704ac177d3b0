/*
 * Turns the bytes of an animated cursor into frames, a step order and a display time per step, and
 * converts such a time to milliseconds. ParseAniFile walks the top-level chunks with ForEachChunk,
 * uses it again inside the frame list, and combines what it gathered only after the walk, so the
 * chunks may come in any order. The result holds copies of the frames and does not depend on the
 * input buffer afterwards.
 */
#include "companion/AniFile.h"

#include <cmath>
#include <cstring>

namespace lvcompanion {

namespace {

// More steps than any real cursor has; a larger count is a damaged file.
constexpr std::uint32_t kMaxSteps = 4096;
constexpr std::uint32_t kIconFlag = 1; // anih flags: frames are icon/cursor files

// Builds the little-endian value byte by byte, so p needs no alignment; the caller must have
// checked that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

bool IsId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// Points into the caller's buffer and owns nothing; size leaves out the 8-byte chunk header and
// any padding.
struct Chunk {
    const std::uint8_t* id;
    const std::uint8_t* data;
    std::uint32_t size;
};

// Walks the chunks of [data, data + size); calls visit for each; false on a chunk that
// runs past the end.
template <typename Visit> bool ForEachChunk(const std::uint8_t* data, std::size_t size, Visit visit) {
    std::size_t pos = 0;
    while (pos + 8 <= size) {
        std::uint32_t length = ReadU32(data + pos + 4);
        // The loop condition keeps the subtraction from going below zero, and comparing this way
        // means a huge length cannot wrap round.
        if (length > size - pos - 8)
            return false;
        if (!visit(Chunk{data + pos, data + pos + 8, length}))
            return false;
        // Chunks start on even offsets: a length of 5 advances by 8 + 5 + 1 = 14.
        pos += 8 + std::size_t(length) + (length & 1);
    }
    return true;
}

std::vector<std::uint32_t> ReadDwords(const Chunk& chunk) {
    std::vector<std::uint32_t> values(chunk.size / 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = ReadU32(chunk.data + 4 * i);
    return values;
}

} // namespace

std::optional<AniFrames> ParseAniFile(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 12 || !IsId(data, "RIFF") || !IsId(data + 8, "ACON"))
        return std::nullopt;
    std::size_t riffSize = ReadU32(data + 4);
    // The RIFF size includes the 4-byte form name, which the 12 skipped bytes already cover: 104
    // in a 112-byte file gives a body of 100. A size below 4 or past the end falls back to the
    // rest of the buffer.
    std::size_t bodySize = riffSize >= 4 && riffSize - 4 <= size - 12 ? riffSize - 4 : size - 12;

    bool haveHeader = false;
    std::uint32_t headerSteps = 0, headerRate = 0, flags = 0;
    std::vector<std::uint32_t> rates, sequence;
    AniFrames result;

    bool whole = ForEachChunk(data + 12, bodySize, [&](const Chunk& chunk) {
        if (IsId(chunk.id, "anih")) {
            if (chunk.size < 36)
                return false;
            haveHeader = true;
            headerSteps = ReadU32(chunk.data + 8);
            headerRate = ReadU32(chunk.data + 28);
            flags = ReadU32(chunk.data + 32);
        } else if (IsId(chunk.id, "rate")) {
            rates = ReadDwords(chunk);
        } else if (IsId(chunk.id, "seq ")) {
            sequence = ReadDwords(chunk);
        } else if (IsId(chunk.id, "LIST") && chunk.size >= 4 && IsId(chunk.data, "fram")) {
            return ForEachChunk(chunk.data + 4, chunk.size - 4, [&](const Chunk& frame) {
                if (IsId(frame.id, "icon"))
                    result.frames.emplace_back(frame.data, frame.data + frame.size);
                return result.frames.size() <= kMaxSteps;
            });
        }
        return true;
    });
    if (!whole || !haveHeader || !(flags & kIconFlag) || result.frames.empty())
        return std::nullopt;

    // Without a sequence each frame shows once, in file order; a sequence longer than the header's
    // step count is cut to it.
    if (sequence.empty()) {
        for (std::uint32_t i = 0; i < result.frames.size(); ++i)
            sequence.push_back(i);
    } else if (headerSteps && sequence.size() > headerSteps) {
        sequence.resize(headerSteps);
    }
    if (sequence.size() > kMaxSteps)
        return std::nullopt;
    for (std::uint32_t frame : sequence)
        if (frame >= result.frames.size())
            return std::nullopt;

    std::uint32_t rate = headerRate ? headerRate : kDefaultAniJiffies;
    result.jiffies.assign(sequence.size(), rate);
    // A rate table shorter than the sequence is ignored as a whole; in one long enough, a zero
    // entry takes the default rate.
    if (rates.size() >= sequence.size())
        for (std::size_t i = 0; i < sequence.size(); ++i)
            result.jiffies[i] = rates[i] ? rates[i] : rate;
    result.sequence = std::move(sequence);
    return result;
}

} // namespace lvcompanion

namespace lvcompanion {

unsigned AniStepMilliseconds(std::uint32_t jiffies, int speed) {
    if (speed < 0)
        speed = 0;
    if (speed > 100)
        speed = 100;
    if (jiffies == 0)
        jiffies = kDefaultAniJiffies;
    // 10 jiffies are 166.7 ms at speed 50, returned as 167; speed 100 divides that by 4 for 42,
    // and speed 0 multiplies it by 4 for 667.
    double ms = double(jiffies) * 1000.0 / 60.0 * std::exp2(double(50 - speed) / 25.0);
    if (ms < 10.0)
        return 10;
    if (ms > 60000.0)
        return 60000;
    return unsigned(ms + 0.5);
}

} // namespace lvcompanion
