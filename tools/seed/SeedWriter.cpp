/*
 * Turns typed values, folders and files into Win32 registry and file calls and keeps the tally in
 * the caller's report. The registry writers work out a type and a byte size and go through Value,
 * while TextFile converts its text and goes through File, which makes the parent folder first. The
 * methods return nothing, so callers learn of failures from the report.
 */
#include "SeedWriter.h"

#include "base/Handles.h"
#include "base/FileSystem.h"
#include "base/PathText.h"

namespace lvseed {

void SeedWriter::Fail(DWORD error, const std::wstring& where) {
    // Later failures are dropped. A zero code is stored as ERROR_GEN_FAILURE, since Ok() would
    // otherwise still report success.
    if (report_.firstError == ERROR_SUCCESS) {
        report_.firstError = error ? error : ERROR_GEN_FAILURE;
        report_.firstErrorWhere = where;
    }
}

void SeedWriter::Value(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                       const void* data, DWORD size) {
    lv::RegKey k;
    // Creates the key with any missing parents, or opens an existing one. Both count, so three
    // values under one key add three to keys.
    LONG rc = RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                              k.put(), nullptr);
    if (rc != ERROR_SUCCESS) {
        Fail(static_cast<DWORD>(rc), key);
        return;
    }
    ++report_.keys;
    rc = RegSetValueExW(k.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    if (rc != ERROR_SUCCESS) {
        Fail(static_cast<DWORD>(rc), key + L" " + name);
        return;
    }
    ++report_.values;
}

void SeedWriter::String(HKEY root, const std::wstring& key, const std::wstring& name,
                        const std::wstring& text) {
    // The size is in bytes and includes the terminating null: "%1" takes (2 + 1) * 2 = 6.
    Value(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SeedWriter::ExpandString(HKEY root, const std::wstring& key, const std::wstring& name,
                              const std::wstring& text) {
    Value(root, key, name, REG_EXPAND_SZ, text.c_str(),
          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SeedWriter::DWord(HKEY root, const std::wstring& key, const std::wstring& name, DWORD value) {
    Value(root, key, name, REG_DWORD, &value, sizeof value);
}

void SeedWriter::Binary(HKEY root, const std::wstring& key, const std::wstring& name,
                        const std::vector<std::uint8_t>& data) {
    Value(root, key, name, REG_BINARY, data.data(), static_cast<DWORD>(data.size()));
}

void SeedWriter::Folder(const std::wstring& path) {
    try {
        lv::MakeFolderTree(path);
    } catch (const lv::InOutError& e) {
        Fail(e.Code(), path);
    }
}

void SeedWriter::File(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    Folder(lv::FolderOfPath(path));
    // A file from an earlier seeding may carry hidden, system or read-only attributes.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    lv::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        Fail(GetLastError(), path);
        return;
    }
    DWORD written = 0;
    // Empty data skips the write and still counts as a file. A short write is a failure even when
    // WriteFile succeeds.
    if (!bytes.empty() &&
        (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
         written != bytes.size())) {
        Fail(GetLastError(), path);
        return;
    }
    ++report_.files;
}

void SeedWriter::TextFile(const std::wstring& path, const std::wstring& text) {
    // The first call measures, the second converts. With an explicit length no terminator is
    // written, and empty text gives n = 0 and an empty file.
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<char*>(bytes.data()), n, nullptr, nullptr);
    File(path, bytes);
}

void SeedWriter::Attributes(const std::wstring& path, DWORD attributes, bool add) {
    DWORD now = add ? GetFileAttributesW(path.c_str()) : 0;
    if (now == INVALID_FILE_ATTRIBUTES) {
        Fail(GetLastError(), path);
        return;
    }
    // FILE_ATTRIBUTE_NORMAL is valid only alone, so it is cleared before merging: archive (0x20)
    // plus hidden (0x2) gives 0x22. Without add the old attributes are replaced.
    DWORD wanted = add ? ((now & ~FILE_ATTRIBUTE_NORMAL) | attributes) : attributes;
    if (!SetFileAttributesW(path.c_str(), wanted))
        Fail(GetLastError(), path);
}

} // namespace lvseed
