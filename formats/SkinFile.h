// Skin files ("*.SKN", the program's own format; see SkinFile.md): the skin's description
// and its named pictures, each picture a whole ".bmp" file, all in one file. The reader
// only checks the file's structure and hands back ranges of the input; decoding the
// pictures is the bitmap reader's job.
#pragma once

#include "formats/ByteView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lv::formats {

inline constexpr std::uint16_t kSkinFileVersion = 1;
inline constexpr std::size_t kSkinHeaderSize = 12;
inline constexpr std::size_t kSkinEntrySize = 16;
// More entries than any skin needs: a count above this is damage.
inline constexpr std::uint16_t kMaxSkinEntries = 1024;
inline constexpr std::size_t kMaxSkinNameBytes = 255;
// The budget of any skin (SkinFile.md): a file of at most kMaxSkinFileBytes (the skins
// that ship take about 120 KB), whose pictures take at most kMaxSkinPixels pixels in all,
// a picture that several entries name counting once.
inline constexpr std::uint64_t kMaxSkinFileBytes = 8ull << 20;
inline constexpr std::uint64_t kMaxSkinPixels = 8ull << 20;

enum class SkinEntryKind : std::uint16_t {
    Description = 1, // the skin's description: INI text in UTF-8
    Picture = 2,     // a ".bmp" file
};

struct SkinPictureEntry {
    std::string name; // UTF-8, as stored (for example "background.bmp")
    Bytes data;       // the ".bmp" file, inside the input
};

struct SkinFile {
    std::string descriptionName; // the description entry's name ("skin.ini")
    std::string description;     // its text; empty when the file has none
    // The pictures in file order: their positions are what the program counts.
    std::vector<SkinPictureEntry> pictures;
};

// Nothing when the signature or version is wrong, the entry table or an entry's name or
// data runs outside the file, a name is empty, too long or holds a NUL, a kind is
// unknown, or there is more than one description. A picture whose bytes are not a sound
// bitmap is still an entry: it keeps its position in the list.
std::optional<SkinFile> ReadSkinFile(Bytes file);

} // namespace lv::formats
