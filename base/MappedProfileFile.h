// The profile files of Windows itself ("SYSTEM.INI", "WIN.INI") as the running system reads
// them. NT-family Windows keeps some of their sections, or single keys of them, in the
// registry, where the key IniFileMapping (kIniFileMappingKey below HKEY_LOCAL_MACHINE)
// says: the system's profile functions read and write the registry for
// those, and the file on disk is never looked at again (on XP "SCRNSAVE.EXE" of "[boot]"
// in "SYSTEM.INI" is HKEY_CURRENT_USER "Control Panel\Desktop" "SCRNSAVE.EXE"). Writing the
// file there changes nothing the system uses, and from Vista on a user may not write the
// Windows folder at all. Windows 95, 98 and Me have no such key: their files are the files.
//
// The mapping is resolved here as the profile functions resolve it, and the value is
// written through the program's one layer of changes: the registry through TRegIniFile,
// the file through ProfileFile (the system's own WritePrivateProfileString would bypass
// the journal).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace lv {

inline constexpr wchar_t kIniFileMappingKey[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping";

// Where one key of a profile file lives when the system maps it to the registry: the
// value of that key's own name in keyPath below root.
struct ProfileKeyMapping {
    HKEY root = nullptr; // HKEY_CURRENT_USER ("USR:") or HKEY_LOCAL_MACHINE ("SYS:")
    std::wstring keyPath;
    // "!": every write goes to the file as well.
    bool writesFileToo = false;
    // Without "@", a value the registry does not hold is read from the file.
    bool readsFileWhenAbsent = true;
};

// The mapping of key of section of the profile file named fileName (any folder; only its
// name is looked up), in the order the profile functions look: the file's own key; a
// value named for the section (the whole section in one key) or else a subkey named for
// it (a value per key, its unnamed value for the others); else the file key's unnamed
// value with the section's name below it. nullopt: the file on disk holds the key.
std::optional<ProfileKeyMapping> FindProfileKeyMapping(const std::wstring& fileName,
                                                       const std::wstring& section, const std::wstring& key);

// One profile file of Windows, read and written where the system keeps each key.
class MappedProfileFile {
public:
    // A name without a folder is a file of the Windows directory (as ProfileFile takes it).
    explicit MappedProfileFile(std::wstring path) : path_(std::move(path)) {}
    const std::wstring& Path() const { return path_; }

    // A key found nowhere reads as def.
    std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const;
    // Raises RegistryError ("Failed to create key <path>", "Failed to set data for '<key>'")
    // where the registry refuses, and FileError "Unable to write to <file>" where the file
    // cannot be written. A write that changes nothing is not made.
    void WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const;

private:
    std::wstring path_;
};

} // namespace lv
