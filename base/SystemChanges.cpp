#include "base/SystemChanges.h"

#include "base/ChangeJournal.h"
#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/RegistryValue.h"
#include "base/SettingsTable.h"
#include "base/TextFields.h"

#include <vector>

namespace lv {

namespace {

ChangeJournal* journalInForce = nullptr;

// Groups are named on the window's thread; a thread of its own keeps its own.
thread_local std::vector<std::wstring> groups;
const std::wstring kOtherChanges = L"Other changes";

// The attributes a program can set; the others (directory, compressed and the like) are
// the file system's own.
constexpr DWORD kSettableAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

bool Recorded(HKEY root, const std::wstring& keyPath) {
    return journalInForce && !IsProgramsOwnKey(root, keyPath);
}

std::wstring ParentKey(const std::wstring& keyPath) {
    const std::size_t slash = keyPath.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : keyPath.substr(0, slash);
}

bool KeyOpens(HKEY root, const std::wstring& keyPath) {
    if (keyPath.empty())
        return true;
    RegKey key;
    const bool opens = RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
    if (!opens)
        key.release();
    return opens;
}

// Fails with the journal's refusal.
bool Refuse() {
    SetLastError(static_cast<DWORD>(kJournalRefused));
    return false;
}

constexpr std::size_t kMaxRecordedFileSize = 256u << 20;

} // namespace

void UseChangeJournal(ChangeJournal* journal) {
    journalInForce = journal;
}

ChangeJournal* JournalInForce() {
    return journalInForce;
}

ChangeGroup::ChangeGroup(std::wstring name) {
    groups.push_back(std::move(name));
}

ChangeGroup::~ChangeGroup() {
    groups.pop_back();
}

const std::wstring& CurrentChangeGroup() {
    return groups.empty() ? kOtherChanges : groups.back();
}

bool IsProgramsOwnKey(HKEY root, const std::wstring& keyPath) {
    if (root != HKEY_CURRENT_USER)
        return false;
    std::wstring path = keyPath;
    while (!path.empty() && path[0] == L'\\')
        path.erase(0, 1);
    const std::wstring own = CaselessKey(kSettingsKey);
    const std::wstring key = CaselessKey(path);
    return key.compare(0, own.size(), own) == 0 && (key.size() == own.size() || key[own.size()] == L'\\');
}

LONG CreateRegistryKey(HKEY root, const std::wstring& keyPath, RegKey& key) {
    LONG status = RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_ALL_ACCESS, key.put());
    if (status == ERROR_SUCCESS)
        return status;
    key.release();
    if (status == ERROR_FILE_NOT_FOUND && Recorded(root, keyPath)) {
        // Every key missing on the way, the outermost first: putting back removes them
        // innermost first, once their values are gone.
        std::vector<std::wstring> missing;
        for (std::wstring path = keyPath; !path.empty() && !KeyOpens(root, path); path = ParentKey(path))
            missing.push_back(path);
        for (auto it = missing.rbegin(); it != missing.rend(); ++it)
            if (!journalInForce->RecordKeyCreated(root, *it, CurrentChangeGroup()))
                return kJournalRefused;
    }
    status = RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS)
        key.release();
    return status;
}

namespace {

LONG SetValueOf(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name, DWORD type,
                const std::vector<BYTE>& data, const RegistryValueState& now) {
    if (WriteChangesNothing(now, type, data))
        return ERROR_SUCCESS;
    if (Recorded(root, keyPath) &&
        !journalInForce->RecordValue(root, keyPath, name, now, CurrentChangeGroup()))
        return kJournalRefused;
    return RegSetValueExW(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
}

} // namespace

LONG SetRegistryValue(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name, DWORD type,
                      const void* data, DWORD size) {
    const auto* bytes = static_cast<const BYTE*>(data);
    return SetValueOf(root, keyPath, key, name, type, std::vector<BYTE>(bytes, bytes + size),
                      ReadRegistryValue(key, name));
}

LONG SetRegistryString(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name,
                       const std::wstring& text) {
    const RegistryValueState now = ReadRegistryValue(key, name);
    const DWORD type = now.exists && now.type == REG_EXPAND_SZ ? REG_EXPAND_SZ : REG_SZ;
    return SetValueOf(root, keyPath, key, name, type, StringValueData(text), now);
}

LONG DeleteRegistryValue(HKEY root, const std::wstring& keyPath, HKEY key, const std::wstring& name) {
    const RegistryValueState now = ReadRegistryValue(key, name);
    if (!now.exists)
        return ERROR_FILE_NOT_FOUND;
    if (Recorded(root, keyPath) &&
        !journalInForce->RecordValue(root, keyPath, name, now, CurrentChangeGroup()))
        return kJournalRefused;
    return RegDeleteValueW(key, name.c_str());
}

bool WriteFileWhole(const std::wstring& path, std::string_view bytes) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    std::optional<std::string> old;
    if (existed) {
        old = ReadWholeFile(path, kMaxRecordedFileSize);
        if (!old)
            return false;
        if (*old == bytes)
            return true;
    }
    if (journalInForce &&
        !journalInForce->RecordFile(path, old, attributes & kSettableAttributes, CurrentChangeGroup()))
        return Refuse();
    return ReplaceWholeFile(path, bytes, existed ? attributes & kSettableAttributes : FILE_ATTRIBUTE_NORMAL);
}

bool CopyFileOver(const std::wstring& from, const std::wstring& to) {
    std::optional<std::string> bytes = ReadWholeFile(from, kMaxCopiedFileSize);
    if (!bytes) {
        if (GetLastError() == ERROR_SUCCESS)
            SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    return WriteFileWhole(to, *bytes);
}

bool RemoveFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (journalInForce) {
        std::optional<std::string> old = ReadWholeFile(path, kMaxRecordedFileSize);
        if (!old ||
            !journalInForce->RecordFile(path, old, attributes & kSettableAttributes, CurrentChangeGroup()))
            return Refuse();
    }
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (DeleteFileW(path.c_str()))
        return true;
    const DWORD error = GetLastError();
    SetFileAttributesW(path.c_str(), attributes);
    SetLastError(error);
    return false;
}

bool ChangeFileAttributes(const std::wstring& path, DWORD attributes) {
    const DWORD now = GetFileAttributesW(path.c_str());
    if (now == INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD wanted = attributes & kSettableAttributes;
    if ((now & kSettableAttributes) == wanted)
        return true;
    if (journalInForce) {
        // A file whose bytes are recorded has its attributes recorded with them.
        JournalEntry file;
        file.kind = JournalEntryKind::File;
        file.path = path;
        if (!journalInForce->HasEntry(file) &&
            !journalInForce->RecordAttributes(path, now & kSettableAttributes, CurrentChangeGroup()))
            return Refuse();
    }
    return SetFileAttributesW(path.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL) != 0;
}

bool MakeFolder(const std::wstring& path) {
    const std::wstring folder = WithoutTrailingBackslash(path);
    if (folder.empty())
        return false;
    if (IsDirectory(folder))
        return true;
    const std::wstring parent = WithoutTrailingBackslash(PathUpToLastSeparator(folder));
    // A drive's root, or a bare name whose parent is the current folder, is there.
    if (!parent.empty() && parent != folder && parent.size() > 2 && !MakeFolder(parent))
        return false;
    if (journalInForce && !journalInForce->RecordFolderCreated(folder, CurrentChangeGroup()))
        return Refuse();
    return CreateDirectoryW(folder.c_str(), nullptr) || IsDirectory(folder);
}

} // namespace lv
