// What a file is, decided from its first bytes alone, before the file is read whole: a
// file that is none of the kinds the readers know is never handed to any parser.
#pragma once

#include "formats/ByteView.h"

#include <cstddef>

namespace lv::formats {

// Enough of a file's beginning to tell every kind below apart.
inline constexpr std::size_t kKindBytes = 64;

enum class FileKind {
    Unknown,
    IconFile,       // reserved 0, type 1, a count
    CursorFile,     // reserved 0, type 2, a count
    AnimatedCursor, // "RIFF" ... "ACON"
    Module,         // "MZ": a program or library of the new or portable layout
    Bitmap,         // "BM"
    Jpeg,           // FF D8 FF
    Png,            // the eight-byte PNG signature
    EnhMetafile,    // an EMR_HEADER record with " EMF" at 40
    Metafile,       // a placeable or plain Windows metafile header
};

FileKind KindOfFile(Bytes head);

// True for the kinds decoded into pixels by the program's own readers (or, for PNG,
// by the system after the program has checked its header).
bool HasReader(FileKind kind);

} // namespace lv::formats
