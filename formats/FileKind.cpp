/*
 * Sorts a file by the signature in its first bytes and tells which kinds have a reader. The tests
 * exclude one another by their leading bytes, and a head too short for a test fails it, since an
 * empty optional never equals a value. The furthest test reads bytes 40 to 43.
 */
#include "formats/FileKind.h"

namespace lv::formats {

namespace {
constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
} // namespace

FileKind KindOfFile(Bytes head) {
    ByteView v(head);
    if (v.Matches(0, reinterpret_cast<const char*>(kPng), sizeof kPng))
        return FileKind::Png;
    if (v.Matches(0, "RIFF", 4) && v.Matches(8, "ACON", 4))
        return FileKind::AnimatedCursor;
    if (v.Matches(0, "MZ", 2))
        return FileKind::Module;
    if (v.Matches(0, "BM", 2))
        return FileKind::Bitmap;
    if (v.Matches(0, "\xFF\xD8\xFF", 3))
        return FileKind::Jpeg;
    if (v.U32(0) == 1u && v.U32(40) == kEmfSignature)
        return FileKind::EnhMetafile;
    if (v.U32(0) == kPlaceableKey)
        return FileKind::Metafile;
    // If type is present, so is the word at 0, which lets the plain metafile test dereference it.
    // There the word called type is the header length, 9.
    auto reserved = v.U16(0), type = v.U16(2), count = v.U16(4);
    if (reserved && type && count && *reserved == 0 && *count > 0) {
        if (*type == 1)
            return FileKind::IconFile;
        if (*type == 2)
            return FileKind::CursorFile;
    }
    // A plain metafile: type 1 (memory) or 2 (disk), a header of nine words.
    if (type && (*v.U16(0) == 1 || *v.U16(0) == 2) && *type == 9)
        return FileKind::Metafile;
    return FileKind::Unknown;
}

// Both metafile kinds and Unknown reach the default, as would a new kind without a case here.
bool HasReader(FileKind kind) {
    switch (kind) {
    case FileKind::IconFile:
    case FileKind::CursorFile:
    case FileKind::AnimatedCursor:
    case FileKind::Module:
    case FileKind::Bitmap:
    case FileKind::Jpeg:
    case FileKind::Png:
        return true;
    default:
        return false;
    }
}

} // namespace lv::formats
