#include "base/RegIniFile.h"

#include "base/Utf8.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace lv {

namespace {

std::wstring Format(const wchar_t* pattern, const std::wstring& arg) {
    std::wstring out;
    for (const wchar_t* p = pattern; *p; ++p) {
        if (p[0] == L'%' && p[1] == L's') {
            out += arg;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::wstring DataTypeMessage(const std::wstring& ident) {
    return Format(L"Invalid data type for '%s'", ident);
}

const wchar_t* RootName(HKEY root) {
    if (root == HKEY_CLASSES_ROOT)
        return L"HKEY_CLASSES_ROOT";
    if (root == HKEY_CURRENT_USER)
        return L"HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE)
        return L"HKEY_LOCAL_MACHINE";
    if (root == HKEY_USERS)
        return L"HKEY_USERS";
    return L"(root)";
}

std::wstring JoinKey(const std::wstring& key, const std::wstring& sub) {
    if (key.empty())
        return sub;
    if (sub.empty())
        return key;
    return key + L"\\" + sub;
}

const wchar_t* ValueName(const std::wstring& ident) {
    return ident.c_str();
}

struct RawValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

RawValue QueryValue(HKEY key, const std::wstring& ident) {
    RawValue value;
    // Most values are short: one read into a first buffer, and a larger one only when the
    // value does not fit (each call is a round trip to the registry server under Wine). The
    // value can grow between two reads: retry until it fits.
    DWORD size = 512;
    for (;;) {
        value.data.resize(size);
        DWORD got = size;
        LONG rc = RegQueryValueExW(key, ValueName(ident), nullptr, &value.type, value.data.data(), &got);
        if (rc == ERROR_SUCCESS) {
            value.data.resize(got);
            value.exists = true;
            return value;
        }
        if (rc != ERROR_MORE_DATA) {
            value.data.clear();
            return value;
        }
        size = got > size ? got : size * 2;
    }
}

std::wstring StringFromData(const std::vector<BYTE>& data) {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    // Registry strings need not be terminated, and may carry several terminators.
    std::size_t end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    return text;
}

} // namespace

RegistryError::RegistryError(const std::wstring& message, LONG status, std::wstring key,
                             std::wstring valueName)
    : std::runtime_error(ToUtf8(message)), message_(message), status_(status), key_(std::move(key)),
      valueName_(std::move(valueName)) {}

std::wstring TRegIniFile::PathOf(const std::wstring& relative) const {
    if (!relative.empty() && relative[0] == L'\\')
        return relative.substr(1);
    return JoinKey(current_ ? currentPath_ : std::wstring(), relative);
}

void TRegIniFile::Raise(const std::wstring& message, LONG status, const std::wstring& section,
                        const std::wstring& ident) const {
    RegistryError error(message, status, JoinKey(RootName(root_), PathOf(section)), ident);
    std::wstring log = L"Lumivista: registry error " + std::to_wstring(status) + L" at " + error.Key() +
                       L", value '" + ident + L"': " + message + L"\n";
    OutputDebugStringW(log.c_str());
    throw error;
}

TRegIniFile::TRegIniFile() = default;

TRegIniFile::TRegIniFile(const std::wstring& keyPath) {
    OpenKey(keyPath, true);
}

void TRegIniFile::RootKey(HKEY root) {
    ForgetOpenSection();
    root_ = root;
    current_.reset();
    currentPath_.clear();
    unopened_.reset();
}

RegKey TRegIniFile::OpenRelative(const std::wstring& path, REGSAM access) const {
    HKEY base = CurrentKey();
    std::wstring sub = path;
    if (!sub.empty() && sub[0] == L'\\') {
        base = root_;
        sub.erase(0, 1);
    }
    RegKey key;
    if (RegOpenKeyExW(base, sub.c_str(), 0, access, key.put()) != ERROR_SUCCESS)
        key.release();
    return key;
}

RegKey TRegIniFile::CreateRelative(const std::wstring& path, LONG* status) const {
    HKEY base = CurrentKey();
    std::wstring sub = path;
    if (!sub.empty() && sub[0] == L'\\') {
        base = root_;
        sub.erase(0, 1);
    }
    RegKey key;
    LONG rc = RegCreateKeyExW(base, sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              key.put(), nullptr);
    if (rc != ERROR_SUCCESS)
        key.release();
    if (status)
        *status = rc;
    return key;
}

bool TRegIniFile::OpenKey(const std::wstring& path, bool create) {
    RegKey key;
    if (create) {
        key = CreateRelative(path);
    } else {
        key = OpenRelative(path, KEY_ALL_ACCESS);
        if (!key)
            key = OpenRelative(path, KEY_READ);
    }
    if (!key) {
        if (!current_)
            unopened_ = path;
        return false;
    }
    ForgetOpenSection();
    currentPath_ = PathOf(path);
    current_ = std::move(key);
    unopened_.reset();
    return true;
}

bool TRegIniFile::OpenKeyReadOnly(const std::wstring& path) {
    RegKey key = OpenRelative(path, KEY_READ);
    if (!key)
        return false;
    ForgetOpenSection();
    current_ = std::move(key);
    return true;
}

void TRegIniFile::ForgetOpenSection() const {
    section_ = {};
}

// Registry names ignore case: a name equal but for the case of its ASCII letters is the same
// key ("lumivista" and "Lumivista").
HKEY TRegIniFile::SectionToRead(const std::wstring& section) const {
    if (section.empty())
        return CurrentKey();
    if (!section_.key || _wcsicmp(section_.name.c_str(), section.c_str()) != 0) {
        RegKey key = OpenRelative(section, KEY_READ);
        if (!key)
            return nullptr;
        section_ = {section, false, std::move(key)};
    }
    return section_.key.get();
}

HKEY TRegIniFile::SectionToWrite(const std::wstring& section, LONG& status) {
    status = ERROR_SUCCESS;
    if (section.empty())
        return CurrentKey();
    if (!section_.key || !section_.writable || _wcsicmp(section_.name.c_str(), section.c_str()) != 0) {
        RegKey key = CreateRelative(section, &status);
        if (!key)
            return nullptr;
        section_ = {section, true, std::move(key)};
    }
    return section_.key.get();
}

bool TRegIniFile::KeyExists(const std::wstring& path) const {
    return static_cast<bool>(OpenRelative(path, KEY_READ));
}

bool TRegIniFile::CanWrite(const std::wstring& path) const {
    HKEY base = CurrentKey();
    std::wstring sub = path;
    if (!sub.empty() && sub[0] == L'\\') {
        base = root_;
        sub.erase(0, 1);
    }
    for (;;) {
        RegKey key;
        const LONG rc = RegOpenKeyExW(base, sub.c_str(), 0, KEY_SET_VALUE, key.put());
        if (rc == ERROR_SUCCESS)
            return true;
        key.release();
        if (rc != ERROR_FILE_NOT_FOUND || sub.empty())
            return false;
        const std::size_t parent = sub.find_last_of(L'\\');
        sub = parent == std::wstring::npos ? std::wstring() : sub.substr(0, parent);
    }
}

std::optional<std::wstring> TRegIniFile::ReadText(const std::wstring& section,
                                                  const std::wstring& ident) const {
    // An empty section is the current key itself: read through the handle already open.
    HKEY key = SectionToRead(section);
    if (!key)
        return std::nullopt;
    RawValue value = QueryValue(key, ident);
    if (!value.exists)
        return std::nullopt;
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        Raise(DataTypeMessage(ident), ERROR_DATATYPE_MISMATCH, section, ident);
    return StringFromData(value.data);
}

std::wstring TRegIniFile::ReadString(const std::wstring& section, const std::wstring& ident,
                                     const std::wstring& def) const {
    return ReadText(section, ident).value_or(def);
}

void TRegIniFile::WriteValue(const std::wstring& section, const std::wstring& ident, DWORD type,
                             const void* data, DWORD size) {
    // An empty section is the current key itself, written through the handle already
    // open: creating "" below it would ask for full access again, which a key opened
    // read-only cannot give, and the failure is the write's, not a creation's.
    if (unopened_)
        Raise(Format(L"Failed to create key %s", *unopened_), ERROR_FILE_NOT_FOUND, *unopened_, ident);
    LONG status = ERROR_SUCCESS;
    HKEY target = SectionToWrite(section, status);
    if (!target)
        Raise(Format(L"Failed to create key %s", section), status, section, ident);
    status = RegSetValueExW(target, ValueName(ident), 0, type, static_cast<const BYTE*>(data), size);
    if (status == ERROR_KEY_DELETED && !section.empty()) {
        // The section kept open was deleted meanwhile: made anew, as a first write makes it.
        ForgetOpenSection();
        target = SectionToWrite(section, status);
        if (!target)
            Raise(Format(L"Failed to create key %s", section), status, section, ident);
        status = RegSetValueExW(target, ValueName(ident), 0, type, static_cast<const BYTE*>(data), size);
    }
    if (status != ERROR_SUCCESS)
        Raise(Format(L"Failed to set data for '%s'", ident), status, section, ident);
}

void TRegIniFile::WriteString(const std::wstring& section, const std::wstring& ident,
                              const std::wstring& text) {
    WriteValue(section, ident, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TRegIniFile::WriteStringKeepingType(const std::wstring& section, const std::wstring& ident,
                                         const std::wstring& text) {
    DWORD type = REG_SZ;
    if (HKEY key = SectionToRead(section)) {
        DWORD existing = REG_NONE;
        if (RegQueryValueExW(key, ValueName(ident), nullptr, &existing, nullptr, nullptr) == ERROR_SUCCESS &&
            existing == REG_EXPAND_SZ)
            type = REG_EXPAND_SZ;
    }
    WriteValue(section, ident, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

int ParseRegistryInteger(const std::wstring& text, int def) {
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        unsigned long long n = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            if (!std::iswxdigit(text[i]))
                return def;
            wchar_t c = text[i];
            unsigned digit = (c <= L'9') ? c - L'0' : (std::towlower(c) - L'a' + 10);
            n = n * 16 + digit;
            if (n > 0xFFFFFFFFull)
                return def;
        }
        // Eight hex digits cover the whole 32-bit pattern, as colours stored in hex need.
        return static_cast<int>(static_cast<std::uint32_t>(n));
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    if (i == text.size())
        return def;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return def;
        n = n * 10 + (text[i] - L'0');
        if (n > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return def;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return def;
    return static_cast<int>(n);
}

int TRegIniFile::ReadInteger(const std::wstring& section, const std::wstring& ident, int def) const {
    std::optional<std::wstring> text = ReadText(section, ident);
    return text ? ParseRegistryInteger(*text, def) : def;
}

void TRegIniFile::WriteInteger(const std::wstring& section, const std::wstring& ident, int value) {
    WriteString(section, ident, std::to_wstring(value));
}

bool TRegIniFile::ReadBool(const std::wstring& section, const std::wstring& ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::wstring& section, const std::wstring& ident, bool value) {
    WriteString(section, ident, value ? L"1" : L"0");
}

DWORD TRegIniFile::ReadDWord(const std::wstring& section, const std::wstring& ident, DWORD def) const {
    HKEY key = SectionToRead(section);
    if (!key)
        return def;
    RawValue value = QueryValue(key, ident);
    if (!value.exists)
        return def;
    if (value.type != REG_DWORD || value.data.size() != sizeof(DWORD))
        Raise(DataTypeMessage(ident), ERROR_DATATYPE_MISMATCH, section, ident);
    DWORD n;
    std::memcpy(&n, value.data.data(), sizeof n);
    return n;
}

void TRegIniFile::WriteDWord(const std::wstring& section, const std::wstring& ident, DWORD value) {
    WriteValue(section, ident, REG_DWORD, &value, sizeof value);
}

void TRegIniFile::DeleteKey(const std::wstring& section, const std::wstring& ident) {
    if (unopened_)
        return;
    RegKey key = OpenRelative(section, KEY_ALL_ACCESS);
    if (key)
        RegDeleteValueW(key.get(), ValueName(ident));
}

bool TRegIniFile::DeleteValue(const std::wstring& ident) {
    if (unopened_)
        return false;
    return RegDeleteValueW(CurrentKey(), ValueName(ident)) == ERROR_SUCCESS;
}

std::size_t TRegIniFile::ReadBinaryData(const std::wstring& ident, void* buffer, std::size_t size) const {
    RawValue value = QueryValue(CurrentKey(), ident);
    if (!value.exists)
        return 0;
    if (value.type != REG_BINARY || value.data.size() > size)
        Raise(DataTypeMessage(ident), value.type != REG_BINARY ? ERROR_DATATYPE_MISMATCH : ERROR_MORE_DATA,
              L"", ident);
    if (!value.data.empty())
        std::memcpy(buffer, value.data.data(), value.data.size());
    return value.data.size();
}

std::vector<std::wstring> TRegIniFile::GetKeyNames() const {
    std::vector<std::wstring> names;
    ForEachKeyName([&names](const std::wstring& name) {
        names.push_back(name);
        return true;
    });
    return names;
}

void TRegIniFile::ForEachKeyName(const std::function<bool(const std::wstring&)>& visit) const {
    HKEY key = CurrentKey();
    std::wstring name(256, L'\0');
    for (DWORD i = 0;; ++i) {
        DWORD len = static_cast<DWORD>(name.size());
        LONG rc = RegEnumKeyExW(key, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) {
            name.resize(name.size() * 2);
            --i;
            continue;
        }
        if (rc != ERROR_SUCCESS)
            return;
        if (!visit(std::wstring(name.data(), len)))
            return;
    }
}

} // namespace lv
