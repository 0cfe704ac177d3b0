// Icon and cursor resources of programs and libraries, in the new-executable (16-bit)
// and portable-executable (32 and 64-bit) layouts: the icon groups (resource type 14)
// with their directory entries, the icon images (type 3) they name, and likewise the
// cursor groups (12) and cursors (1).
//
// What is kept follows what can be shown, never what the file claims: a file of a few
// megabytes can hold millions of entries. At most kMaxModuleGroups groups of each kind
// (the picture dialog shows no more tiles than that), kMaxGroupEntries directory entries
// in all, and of the images only the first of each number (groups name their images by
// number, so a later image of the same number, or a named one, is never reached). Reading
// any file therefore keeps at most about 8 MiB besides the file's own bytes.
#pragma once

#include "formats/ByteView.h"
#include "formats/IconImage.h"
#include "formats/ResourceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv::formats {

// The reader's failure texts, as the picture dialog reports them.
inline constexpr char kErrorNoFileName[] = "File name is NIL";
inline constexpr char kErrorCannotOpen[] = "Unable to open file";
inline constexpr char kErrorInvalidImage[] = "Invalid image";
inline constexpr char kErrorNotPeOrNe[] = "Invalid image, must be a PE or NE.";

inline constexpr std::size_t kMaxModuleGroups = 5000;
inline constexpr std::size_t kMaxGroupEntries = 65536;

// One 14-byte entry of a group resource.
struct GroupEntry {
    int width = 0;  // 0 in an icon group stands for 256
    int height = 0; // the image height (cursor groups store it doubled; halved here)
    int colorCount = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint16_t id = 0; // the icon (or cursor) resource holding the image
};

struct ResourceGroup {
    ResourceId id;
    std::vector<GroupEntry> entries;
};

struct ImageResource {
    ResourceId id;
    Bytes bytes; // cut at the end of the file
};

enum class ModuleLayout { Ne, Pe };

struct ModuleResources {
    ModuleLayout layout = ModuleLayout::Pe;
    // In resource order: icon index i is iconGroups[i] (for the first kMaxModuleGroups).
    std::vector<ResourceGroup> iconGroups;
    std::vector<ResourceGroup> cursorGroups;
    std::vector<ImageResource> icons;
    std::vector<ImageResource> cursors;

    // The icon (or cursor) resource with that number; empty when there is none.
    Bytes FindIcon(std::uint16_t id) const;
    Bytes FindCursor(std::uint16_t id) const;
};

struct ModuleReadResult {
    std::string error; // empty on success, else one of the texts above
    ModuleResources resources;
    bool Ok() const { return error.empty(); }
};

// Reads the resources of a program or library held in `file`. The result points into
// `file`, which must outlive it. The file must begin with
// "MZ"; the 32-bit value at offset 60 leads to "NE" or "PE". A resource table that is
// damaged past its start gives what could be read before the damage.
ModuleReadResult ReadModuleResources(Bytes file);

// The group shown for an icon index as icon locations use it: a non-negative index is a
// position in the list, a negative one a resource number with the sign removed. Null for
// an index beyond the groups kept.
const ResourceGroup* FindIconGroup(const ModuleResources& resources, int index);

// One image of a group, ready to decode: a cursor's 4-byte hotspot is taken off.
struct ModuleImage {
    GroupEntry entry;
    Bytes image;
    int hotspotX = 0;
    int hotspotY = 0;
};

// Every image of every icon group (or cursor group) in order, for actual-size mode.
// Entries whose image resource is missing are left out.
std::vector<ModuleImage> ModuleImages(const ModuleResources& resources, bool cursors);

} // namespace lv::formats
