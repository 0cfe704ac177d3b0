#include "base/RegIniFile.h"

#include "base/RegistryValue.h"
#include "base/SystemChanges.h"
#include "base/Utf8.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <limits>

namespace lv {

namespace {

// Puts arg in place of each "%s" and copies everything else, a lone "%" included. Only the pattern
// is scanned, so a "%s" inside arg stays as text.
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
    const wchar_t* name = RootKeyName(root);
    return name ? name : L"(root)";
}

// An empty side adds no backslash, so a root name joined with an empty path stays the bare root
// name.
std::wstring JoinKey(const std::wstring& key, const std::wstring& sub) {
    if (key.empty())
        return sub;
    if (sub.empty())
        return key;
    return key + L"\\" + sub;
}

} // namespace

// what() carries the message as UTF-8, while message_ keeps the wide text for display without a
// conversion back.
RegistryError::RegistryError(const std::wstring& message, LONG status, std::wstring key,
                             std::wstring valueName)
    : std::runtime_error(ToUtf8(message)), message_(message), status_(status), key_(std::move(key)),
      valueName_(std::move(valueName)) {}

// With the current path "Software\A", "B" gives "Software\A\B" and "\B" gives "B". The result is
// text for messages and for currentPath_; the registry calls work from a handle and the relative
// path.
std::wstring TRegIniFile::PathOf(const std::wstring& relative) const {
    if (!relative.empty() && relative[0] == L'\\')
        return relative.substr(1);
    return JoinKey(current_ ? currentPath_ : std::wstring(), relative);
}

// Never returns: it writes the error to the debug output and throws. Callers rely on that and go
// on as if the check had passed.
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
    // The result is not looked at, so the constructor does not throw for a key that cannot be
    // opened. OpenKey has kept the path in unopened_, and the first write reports it.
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
    // A failed call has no handle to own, so whatever put() received is let go and callers see an
    // empty key.
    if (RegOpenKeyExW(base, sub.c_str(), 0, access, key.put()) != ERROR_SUCCESS)
        key.release();
    return key;
}

RegKey TRegIniFile::CreateRelative(const std::wstring& path, LONG* status) const {
    RegKey key;
    const LONG rc = CreateRegistryKey(root_, PathOf(path), key);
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
    currentPath_ = PathOf(path);
    current_ = std::move(key);
    unopened_.reset();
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

bool TRegIniFile::ValueExists(const std::wstring& section, const std::wstring& ident) const {
    HKEY key = SectionToRead(section);
    return key && RegQueryValueExW(key, ident.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Tells whether KEY_SET_VALUE is granted on path or, where path does not exist, on its nearest
// existing parent, without creating anything. For a missing "A\B\C" it tries "A\B", then "A", then
// the base key itself.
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
        // Only a missing key sends the search one level up. Any other error, such as denied
        // access, is the answer for this path, and an empty sub has no parent left to try.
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
    RegistryValueState value = ReadRegistryValue(key, ident);
    if (!value.exists)
        return std::nullopt;
    if (!IsStringType(value.type))
        Raise(DataTypeMessage(ident), ERROR_DATATYPE_MISMATCH, section, ident);
    return TextOfValueData(value.data);
}

std::wstring TRegIniFile::ReadString(const std::wstring& section, const std::wstring& ident,
                                     const std::wstring& def) const {
    // A value that exists but is empty is returned as empty; def is for a missing one.
    return ReadText(section, ident).value_or(def);
}

template <typename Set>
void TRegIniFile::WriteValue(const std::wstring& section, const std::wstring& ident, Set set) {
    // An empty section is the current key itself, written through the handle already
    // open: creating "" below it would ask for full access again, which a key opened
    // read-only cannot give, and the failure is the write's, not a creation's.
    if (unopened_)
        Raise(Format(L"Failed to create key %s", *unopened_), ERROR_FILE_NOT_FOUND, *unopened_, ident);
    LONG status = ERROR_SUCCESS;
    HKEY target = SectionToWrite(section, status);
    if (!target)
        Raise(Format(L"Failed to create key %s", section), status, section, ident);
    status = set(PathOf(section), target);
    if (status == ERROR_KEY_DELETED && !section.empty()) {
        // The section kept open was deleted meanwhile: made anew, as a first write makes it.
        ForgetOpenSection();
        target = SectionToWrite(section, status);
        if (!target)
            Raise(Format(L"Failed to create key %s", section), status, section, ident);
        status = set(PathOf(section), target);
    }
    if (status != ERROR_SUCCESS)
        Raise(Format(L"Failed to set data for '%s'", ident), status, section, ident);
}

void TRegIniFile::WriteString(const std::wstring& section, const std::wstring& ident,
                              const std::wstring& text) {
    WriteValue(section, ident, [&](const std::wstring& keyPath, HKEY key) {
        return SetRegistryString(root_, keyPath, key, ident, text);
    });
}

// Accepts the whole text or nothing: blanks, trailing letters and a sign before "0x" all give def.
// Hex covers 32 bits, so "0xFFFFFFFF" gives -1, while decimal must fit an int. "0x" alone is too
// short for the hex branch and fails as decimal at the "x".
int ParseRegistryInteger(const std::wstring& text, int def) {
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        unsigned long long n = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            if (!std::iswxdigit(text[i]))
                return def;
            wchar_t c = text[i];
            unsigned digit = (c <= L'9') ? c - L'0' : (std::towlower(c) - L'a' + 10);
            n = n * 16 + digit;
            // Checked after every digit, so n never exceeds 32 bits before the next multiplication
            // and cannot overflow, however long the text is. Leading zeros do no harm.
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
    // A lone sign or an empty text has no digits.
    if (i == text.size())
        return def;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return def;
        n = n * 10 + (text[i] - L'0');
        // Lets 2147483648 through, one above the largest int, because "-2147483648" needs it
        // before the sign is applied. Without the minus the range test below turns it into def.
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
    // def serves both a missing value and a text that is not a number.
    return text ? ParseRegistryInteger(*text, def) : def;
}

void TRegIniFile::WriteInteger(const std::wstring& section, const std::wstring& ident, int value) {
    // Integers are stored as decimal text, which ReadInteger reads back. ReadDWord raises a type
    // error on such a value.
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
    RegistryValueState value = ReadRegistryValue(key, ident);
    if (!value.exists)
        return def;
    if (value.type != REG_DWORD || value.data.size() != sizeof(DWORD))
        Raise(DataTypeMessage(ident), ERROR_DATATYPE_MISMATCH, section, ident);
    DWORD n;
    std::memcpy(&n, value.data.data(), sizeof n);
    return n;
}

void TRegIniFile::WriteDWord(const std::wstring& section, const std::wstring& ident, DWORD value) {
    WriteValue(section, ident, [&](const std::wstring& keyPath, HKEY key) {
        return SetRegistryValue(root_, keyPath, key, ident, REG_DWORD, &value, sizeof value);
    });
}

void TRegIniFile::DeleteKey(const std::wstring& section, const std::wstring& ident) {
    if (unopened_)
        return;
    RegKey key = OpenRelative(section, KEY_ALL_ACCESS);
    if (key)
        DeleteRegistryValue(root_, PathOf(section), key.get(), ident);
}

bool TRegIniFile::DeleteValue(const std::wstring& ident) {
    if (unopened_)
        return false;
    return DeleteRegistryValue(root_, PathOf(L""), CurrentKey(), ident) == ERROR_SUCCESS;
}

std::size_t TRegIniFile::ReadBinaryData(const std::wstring& ident, void* buffer, std::size_t size) const {
    RegistryValueState value = ReadRegistryValue(CurrentKey(), ident);
    if (!value.exists)
        return 0;
    if (value.type != REG_BINARY || value.data.size() > size)
        Raise(DataTypeMessage(ident), value.type != REG_BINARY ? ERROR_DATATYPE_MISMATCH : ERROR_MORE_DATA,
              L"", ident);
    if (!value.data.empty())
        std::memcpy(buffer, value.data.data(), value.data.size());
    return value.data.size();
}

// Collects the names first, so a caller can change the subkeys while going through the list.
std::vector<std::wstring> TRegIniFile::GetKeyNames() const {
    std::vector<std::wstring> names;
    ForEachKeyName([&names](const std::wstring& name) {
        names.push_back(name);
        return true;
    });
    return names;
}

// Visits the names of the current key's direct subkeys until visit returns false or the
// enumeration ends. Subkeys are found by index, so one deleted inside visit shifts the rest and
// the next would be skipped; use GetKeyNames for that.
void TRegIniFile::ForEachKeyName(const std::function<bool(const std::wstring&)>& visit) const {
    HKEY key = CurrentKey();
    std::wstring name(256, L'\0');
    for (DWORD i = 0;; ++i) {
        // len is the room on the way in and the length on the way out, so it is set again for each
        // call.
        DWORD len = static_cast<DWORD>(name.size());
        LONG rc = RegEnumKeyExW(key, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) {
            name.resize(name.size() * 2);
            // Takes back the loop's ++i, so that the same subkey is read again with the larger
            // buffer. At index 0 the unsigned i wraps around and the increment brings it back to
            // 0.
            --i;
            continue;
        }
        // The normal end, ERROR_NO_MORE_ITEMS, and a real failure both stop here without a report.
        if (rc != ERROR_SUCCESS)
            return;
        if (!visit(std::wstring(name.data(), len)))
            return;
    }
}

} // namespace lv
