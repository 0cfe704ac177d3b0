// Animated cursors (".ani"): a RIFF file of form "ACON" holding an optional "LIST"
// "INFO" chunk (title and author), the header chunk "anih", optional "rate" (display
// time of each step in 1/60 s) and "seq " (frame of each step) chunks, and a "LIST"
// "fram" chunk whose "icon" chunks hold one icon or cursor file per frame.
#pragma once

#include "formats/ByteView.h"

#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lv::formats {

struct AniHeader {
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t planes = 0;
    std::uint32_t displayRate = 0; // default time of a step, 1/60 s
    std::uint32_t flags = 0;

    bool FramesAreIcons() const { return (flags & 1) != 0; }
    bool HasSequence() const { return (flags & 2) != 0; }
};

struct AniFile {
    AniHeader header;
    // Each frame's bytes: an icon or cursor file (see IconFile.h) when FramesAreIcons().
    std::vector<Bytes> frames;
    // One entry per step when the file has a "rate" chunk; empty otherwise.
    std::vector<std::uint32_t> rates;
    // Frame numbers, one per step, when the file has a valid "seq " chunk; empty
    // otherwise (the frames then play in order). A sequence naming a frame the file
    // does not hold is dropped.
    std::vector<std::uint32_t> sequence;
    std::string title;  // "INAM" of the "INFO" list, 8-bit as stored
    std::string author; // "IART"
};

// Reads the chunks. Nothing when the file is not a RIFF "ACON" file, has no "anih"
// header, or holds no frame. Chunks past the end of the file or of the RIFF size are
// not read. At most maxFrames + 1 frames are collected, so that a caller with a limit
// sees a file beyond it without holding every one of its frames.
std::optional<AniFile> ReadAniFile(Bytes bytes, std::size_t maxFrames = SIZE_MAX);

} // namespace lv::formats
