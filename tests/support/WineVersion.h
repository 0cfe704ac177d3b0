// Makes Wine report another Windows version to one program, for as long as the object
// lives: HKCU\Software\Wine\AppDefaults\<program>.exe, value "Version" ("win98", "nt40",
// "win2k", "winxp", "winxp64", "win7", "win8", "win81", "win10"). The setting applies to
// processes started afterwards.
#pragma once

#include <string>

namespace lvtest {

class ScopedWineVersion {
public:
    ScopedWineVersion(const std::wstring& programFileName, const std::wstring& version);
    ScopedWineVersion(const ScopedWineVersion&) = delete;
    ScopedWineVersion& operator=(const ScopedWineVersion&) = delete;
    ~ScopedWineVersion();

private:
    std::wstring key_;
};

} // namespace lvtest
