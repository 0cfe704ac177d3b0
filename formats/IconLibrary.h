// Icon libraries (".icl", ".nil") and cursor libraries (".cul"): new-executable files
// that hold only resources, read directly. Their images are paired with the groups'
// directory entries by order, and the groups take their names from the resident-names
// table.
#pragma once

#include "formats/ByteView.h"
#include "formats/ModuleResources.h"

#include <optional>
#include <string>
#include <vector>

namespace lv::formats {

inline constexpr char16_t kUntitledName[] = u"Untitled";

struct LibraryImage {
    std::size_t group = 0; // index into IconLibrary::groupNames
    GroupEntry entry;      // the group's directory entry for this image
    Bytes image;           // the image's bytes (a cursor's hotspot taken off)
    int hotspotX = 0;
    int hotspotY = 0;
};

struct IconLibrary {
    bool cursors = false; // the library holds cursor groups rather than icon groups
    std::vector<std::u16string> groupNames;
    std::vector<LibraryImage> images;
};

// Reads a library, keeping what ModuleResources.h keeps of any module: the first
// kMaxModuleGroups groups and no more than kMaxGroupEntries images, however many the file
// claims. `namesAreUntitled` is set for ".nil" files, whose groups are always "Untitled".
// Nothing when the file does not begin with "MZ", the 16-bit value at 60 does not lead to
// "NE", or the resource table cannot be read.
std::optional<IconLibrary> ReadIconLibrary(Bytes file, bool namesAreUntitled);

} // namespace lv::formats
