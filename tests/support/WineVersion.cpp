/*
 * Writes the Version value under the program's key on construction; destruction deletes that whole
 * key, along with anything else stored under it.
 */
#include "support/WineVersion.h"

#include "support/ScratchRegistry.h"

#include <windows.h>

namespace lvtest {

ScopedWineVersion::ScopedWineVersion(const std::wstring& programFileName, const std::wstring& version)
    : key_(L"Software\\Wine\\AppDefaults\\" + programFileName) {
    SetRegString(HKEY_CURRENT_USER, key_, L"Version", version);
}

ScopedWineVersion::~ScopedWineVersion() {
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
}

} // namespace lvtest
