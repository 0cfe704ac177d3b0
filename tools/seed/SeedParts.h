// The pieces the seeding is made of, and the picture files they share.
#pragma once

#include "Pictures.h"
#include "SeedSandbox.h"
#include "SeedWriter.h"

namespace lvseed {

struct IconFileSpec {
    const wchar_t* name;
    Shape shape;
    Rgb colour;
};
struct CursorFileSpec {
    const wchar_t* name;
    const wchar_t* value; // its value under "Control Panel\Cursors"; nullptr: left to the default
    Shape shape;
    Rgb colour;
    int hotX, hotY;
};

extern const IconFileSpec kIconFiles[];
extern const std::size_t kIconFileCount;
extern const CursorFileSpec kCursorFiles[];
extern const std::size_t kCursorFileCount;

// Files and folders; fills report's folder fields first (SeedFolders), then writes.
void SeedFolders(const std::wstring& filesRoot, SeedReport& report);
void SeedFiles(const SeedReport& folders, SeedWriter& writer);
// The registry, pointing at the folders of the report.
void SeedShellRegistry(const RegistryRoots& roots, const SeedReport& folders, SeedWriter& writer);

} // namespace lvseed
