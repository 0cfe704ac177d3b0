#include "base/PutBack.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/PathText.h"

#include <algorithm>
#include <cwchar>

namespace lv {

namespace {

bool KeyIsEmpty(HKEY key) {
    DWORD subkeys = 0;
    DWORD values = 0;
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0;
}

bool PutValueBack(const JournalEntry& entry) {
    RegKey key;
    if (!entry.before.exists) {
        // Gone with its key, or never there: as it was.
        const LONG opened = RegOpenKeyExW(entry.root, entry.key.c_str(), 0, KEY_SET_VALUE, key.put());
        if (opened != ERROR_SUCCESS) {
            key.release();
            return opened == ERROR_FILE_NOT_FOUND;
        }
        const LONG rc = RegDeleteValueW(key.get(), entry.name.c_str());
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    // The key held the value: made again if something removed it since.
    if (RegCreateKeyExW(entry.root, entry.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        key.release();
        return false;
    }
    return RegSetValueExW(key.get(), entry.name.c_str(), 0, entry.before.type, entry.before.data.data(),
                          static_cast<DWORD>(entry.before.data.size())) == ERROR_SUCCESS;
}

// A key the program made goes only when nothing is left in it: what someone else put
// there since is theirs. Either way the program's part of it is back.
bool PutKeyBack(const JournalEntry& entry) {
    RegKey key;
    if (RegOpenKeyExW(entry.root, entry.key.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        key.release();
        return true;
    }
    const bool empty = KeyIsEmpty(key.get());
    key.reset();
    if (empty)
        RegDeleteKeyW(entry.root, entry.key.c_str());
    return true;
}

bool PutFileBack(const ChangeJournal& journal, const JournalEntry& entry) {
    const DWORD now = GetFileAttributesW(entry.path.c_str());
    if (!entry.existed) {
        if (now == INVALID_FILE_ATTRIBUTES)
            return true;
        if (now & FILE_ATTRIBUTE_DIRECTORY)
            return false;
        if (now & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(entry.path.c_str(), now & ~DWORD(FILE_ATTRIBUTE_READONLY));
        return DeleteFileW(entry.path.c_str()) != 0;
    }
    std::optional<std::string> bytes = journal.ReadCopy(entry);
    if (!bytes)
        return false;
    const std::optional<std::string> current =
        now == INVALID_FILE_ATTRIBUTES ? std::nullopt : ReadWholeFile(entry.path, bytes->size());
    if (current && *current == *bytes)
        return SetFileAttributesW(entry.path.c_str(),
                                  entry.attributes ? entry.attributes : FILE_ATTRIBUTE_NORMAL);
    return ReplaceWholeFile(entry.path, *bytes, entry.attributes);
}

bool PutAttributesBack(const JournalEntry& entry) {
    if (GetFileAttributesW(entry.path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    return SetFileAttributesW(entry.path.c_str(),
                              entry.attributes ? entry.attributes : FILE_ATTRIBUTE_NORMAL) != 0;
}

// Like a key: removed only when empty.
bool PutFolderBack(const JournalEntry& entry) {
    if (IsDirectory(entry.path))
        RemoveDirectoryW(entry.path.c_str());
    return true;
}

} // namespace

bool PutBack(const ChangeJournal& journal, const JournalEntry& entry) {
    switch (entry.kind) {
    case JournalEntryKind::Value:
        return PutValueBack(entry);
    case JournalEntryKind::Key:
        return PutKeyBack(entry);
    case JournalEntryKind::File:
        return PutFileBack(journal, entry);
    case JournalEntryKind::Attributes:
        return PutAttributesBack(entry);
    case JournalEntryKind::Folder:
        return PutFolderBack(entry);
    }
    return false;
}

PutBackOutcome PutEverythingBack(ChangeJournal& journal) {
    PutBackOutcome outcome;
    std::vector<JournalEntry> entries = journal.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (PutBack(journal, *it) && journal.MarkPutBack(*it))
            outcome.putBack.push_back(*it);
        else
            outcome.failed.push_back(*it);
    }
    return outcome;
}

void CloseEntriesAlreadyAsTheyWere(ChangeJournal& journal) {
    for (const JournalEntry& entry : journal.Entries()) {
        if (entry.kind != JournalEntryKind::Value)
            continue;
        RegKey key;
        RegistryValueState now;
        if (RegOpenKeyExW(entry.root, entry.key.c_str(), 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS)
            now = ReadRegistryValue(key.get(), entry.name);
        else
            key.release();
        const bool same = now.exists == entry.before.exists &&
                          (!now.exists || (now.type == entry.before.type && now.data == entry.before.data));
        if (same)
            journal.MarkPutBack(entry);
    }
}

std::vector<ChangeGroupSummary> SummarizeGroups(const std::vector<JournalEntry>& entries) {
    std::vector<ChangeGroupSummary> groups;
    for (const JournalEntry& entry : entries) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const ChangeGroupSummary& g) { return g.group == entry.group; });
        if (found == groups.end()) {
            groups.push_back({entry.group, 0, 0});
            found = groups.end() - 1;
        }
        const bool registry = entry.kind == JournalEntryKind::Value || entry.kind == JournalEntryKind::Key;
        ++(registry ? found->registryPlaces : found->filePlaces);
    }
    return groups;
}

std::wstring DescribePlace(const JournalEntry& entry) {
    const wchar_t* root = RootKeyName(entry.root);
    switch (entry.kind) {
    case JournalEntryKind::Value:
        return std::wstring(root ? root : L"") + L"\\" + entry.key + L", " +
               (entry.name.empty() ? std::wstring(L"(default)") : entry.name);
    case JournalEntryKind::Key:
        return std::wstring(root ? root : L"") + L"\\" + entry.key;
    default:
        return entry.path;
    }
}

namespace {

// A registry file's text form of a string: backslashes and quotes escaped.
std::wstring QuotedRegText(const std::wstring& text) {
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"')
            out += L'\\';
        out += c;
    }
    return out + L"\"";
}

// "hex:" or "hex(N):" and the bytes, folded as the registry editor folds long lines.
std::wstring HexData(DWORD type, const std::vector<BYTE>& data, std::size_t nameWidth) {
    wchar_t head[24];
    if (type == REG_BINARY)
        std::swprintf(head, 24, L"hex:");
    else
        std::swprintf(head, 24, L"hex(%lx):", static_cast<unsigned long>(type));
    std::wstring out = head;
    std::size_t column = nameWidth + out.size();
    for (std::size_t i = 0; i < data.size(); ++i) {
        wchar_t byte[4];
        std::swprintf(byte, 4, L"%02x", data[i]);
        out += byte;
        column += 2;
        if (i + 1 < data.size()) {
            out += L',';
            ++column;
            if (column > 76) {
                out += L"\\\r\n  ";
                column = 2;
            }
        }
    }
    return out;
}

std::wstring RegLineOf(const JournalEntry& entry) {
    const std::wstring name = entry.name.empty() ? L"@" : QuotedRegText(entry.name);
    if (!entry.before.exists)
        return name + L"=-";
    const RegistryValueState& value = entry.before;
    const bool terminated = value.data.size() >= 2 && value.data[value.data.size() - 1] == 0 &&
                            value.data[value.data.size() - 2] == 0 && value.data.size() % 2 == 0;
    if (value.type == REG_SZ && terminated && TextOfValueData(value.data).size() * 2 + 2 == value.data.size())
        return name + L"=" + QuotedRegText(TextOfValueData(value.data));
    if (value.type == REG_DWORD && value.data.size() == 4) {
        wchar_t text[24];
        DWORD n = 0;
        std::copy(value.data.begin(), value.data.end(), reinterpret_cast<BYTE*>(&n));
        std::swprintf(text, 24, L"dword:%08lx", static_cast<unsigned long>(n));
        return name + L"=" + text;
    }
    return name + L"=" + HexData(value.type, value.data, name.size() + 1);
}

} // namespace

std::string OriginalsAsRegistryFile(const std::vector<JournalEntry>& entries, const std::wstring& originals) {
    std::wstring text = L"Windows Registry Editor Version 5.00\r\n";
    // Values under the header of their key, keys in the order first met.
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> keys;
    std::vector<std::wstring> deletedKeys;
    std::vector<std::wstring> files;
    for (const JournalEntry& entry : entries) {
        const wchar_t* root = RootKeyName(entry.root);
        const std::wstring keyName = std::wstring(root ? root : L"") + L"\\" + entry.key;
        switch (entry.kind) {
        case JournalEntryKind::Value: {
            auto found =
                std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == keyName; });
            if (found == keys.end()) {
                keys.push_back({keyName, {}});
                found = keys.end() - 1;
            }
            found->second.push_back(RegLineOf(entry));
            break;
        }
        case JournalEntryKind::Key:
            deletedKeys.push_back(keyName);
            break;
        case JournalEntryKind::File:
            files.push_back(entry.existed
                                ? entry.path + L" (as kept in " + JoinPath(originals, entry.copy) + L")"
                                : entry.path + L" (it was not there: removed)");
            break;
        case JournalEntryKind::Attributes:
            files.push_back(entry.path + L" (its attributes)");
            break;
        case JournalEntryKind::Folder:
            files.push_back(entry.path + L" (a folder that was not there: removed when empty)");
            break;
        }
    }
    for (const auto& [key, lines] : keys) {
        text += L"\r\n[" + key + L"]\r\n";
        for (const std::wstring& line : lines)
            text += line + L"\r\n";
    }
    // Innermost first, as they were made outermost first.
    for (auto it = deletedKeys.rbegin(); it != deletedKeys.rend(); ++it)
        text += L"\r\n[-" + *it + L"]\r\n";
    if (!files.empty()) {
        text += L"\r\n; Files Lumivista would put back as they were:\r\n";
        for (const std::wstring& file : files)
            text += L"; " + file + L"\r\n";
    }
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

} // namespace lv
