#include "base/MappedProfileFile.h"

#include "base/FileErrors.h"
#include "base/IniTextFile.h"
#include "base/ProfileFile.h"
#include "base/RegIniFile.h"

#include <cwctype>

namespace lv {

namespace {

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool StartsWithCaseless(const std::wstring& text, const wchar_t* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::towupper(text[i]) != std::towupper(prefix[i]))
            return false;
    return true;
}

// A string value of the mapping; nullopt when absent or of another type (the system reads
// only text there).
std::optional<std::wstring> MappingText(const TRegIniFile& mapping, const std::wstring& section,
                                        const std::wstring& name) {
    if (!mapping.ValueExists(section, name))
        return std::nullopt;
    try {
        return mapping.ReadString(section, name, L"");
    } catch (const RegistryError&) {
        return std::nullopt;
    }
}

// "!", "#" and "@" may stand before the root: "#" only seeds the registry from the file at
// a user's first logon, which is nothing to a program.
std::optional<ProfileKeyMapping> ParseLocation(std::wstring location) {
    ProfileKeyMapping mapping;
    std::size_t flags = 0;
    for (; flags < location.size(); ++flags) {
        if (location[flags] == L'!')
            mapping.writesFileToo = true;
        else if (location[flags] == L'@')
            mapping.readsFileWhenAbsent = false;
        else if (location[flags] != L'#')
            break;
    }
    location.erase(0, flags);
    if (StartsWithCaseless(location, L"USR:")) {
        mapping.root = HKEY_CURRENT_USER;
        mapping.keyPath = location.substr(4);
    } else if (StartsWithCaseless(location, L"SYS:")) {
        mapping.root = HKEY_LOCAL_MACHINE;
        mapping.keyPath = L"Software\\" + location.substr(4);
    } else {
        return std::nullopt; // no root the profile functions know: the file it is
    }
    while (!mapping.keyPath.empty() && mapping.keyPath.back() == L'\\')
        mapping.keyPath.pop_back();
    return mapping;
}

std::optional<std::wstring> StoredValue(const ProfileKeyMapping& mapping, const std::wstring& key) {
    try {
        TRegIniFile reg;
        reg.RootKey(mapping.root);
        if (reg.OpenKeyReadOnly(L"\\" + mapping.keyPath) && reg.ValueExists(L"", key))
            return reg.ReadString(L"", key, L"");
    } catch (const RegistryError&) {
        // A value of another type holds no text for the profile functions either.
    }
    return std::nullopt;
}

void WriteFileValue(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                    const std::wstring& value) {
    if (!ProfileFile(path).WriteString(section, key, value))
        throw FileError(UnableToWriteText(ProfileFilePath(path)));
}

} // namespace

std::optional<ProfileKeyMapping> FindProfileKeyMapping(const std::wstring& fileName,
                                                       const std::wstring& section, const std::wstring& key) {
    const std::wstring name = FileNameOf(fileName);
    if (name.empty() || section.empty())
        return std::nullopt;
    TRegIniFile mapping;
    mapping.RootKey(HKEY_LOCAL_MACHINE);
    if (!mapping.OpenKeyReadOnly(L"\\" + std::wstring(kIniFileMappingKey) + L"\\" + name))
        return std::nullopt;
    if (std::optional<std::wstring> whole = MappingText(mapping, L"", section))
        return ParseLocation(*whole);
    if (mapping.KeyExists(section)) {
        if (std::optional<std::wstring> single = MappingText(mapping, section, key))
            return ParseLocation(*single);
        if (std::optional<std::wstring> rest = MappingText(mapping, section, L""))
            return ParseLocation(*rest);
        return std::nullopt;
    }
    if (std::optional<std::wstring> every = MappingText(mapping, L"", L"")) {
        std::optional<ProfileKeyMapping> below = ParseLocation(*every);
        if (below)
            below->keyPath += L"\\" + section;
        return below;
    }
    return std::nullopt;
}

std::wstring MappedProfileFile::ReadString(const std::wstring& section, const std::wstring& key,
                                           const std::wstring& def) const {
    const std::optional<ProfileKeyMapping> mapping = FindProfileKeyMapping(path_, section, key);
    if (!mapping)
        return ProfileFile(path_).ReadString(section, key, def);
    if (std::optional<std::wstring> stored = StoredValue(*mapping, key))
        return *stored;
    // Wine's profile functions never fall back to the file; Windows' do unless the
    // mapping says "@".
    return mapping->readsFileWhenAbsent ? ProfileFile(path_).ReadString(section, key, def) : def;
}

void MappedProfileFile::WriteString(const std::wstring& section, const std::wstring& key,
                                    const std::wstring& value) const {
    const std::optional<ProfileKeyMapping> mapping = FindProfileKeyMapping(path_, section, key);
    if (!mapping) {
        WriteFileValue(path_, section, key, value);
        return;
    }
    TRegIniFile reg;
    reg.RootKey(mapping->root);
    // A key that cannot be made makes the write raise "Failed to create key <path>".
    reg.OpenKey(L"\\" + mapping->keyPath, true);
    reg.WriteString(L"", key, value);
    if (mapping->writesFileToo)
        WriteFileValue(path_, section, key, value);
}

} // namespace lv
