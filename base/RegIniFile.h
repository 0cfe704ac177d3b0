// TRegIniFile: the one way the program reads and writes the registry, in the style of an
// INI file. A section is a subkey of the current key, an ident is a value, an empty ident
// is the section's default (unnamed) value. Integers and booleans are stored as decimal
// text. An absent value gives the caller's default; a value of the wrong type raises
// RegistryError.
#pragma once

#include "base/Handles.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lv {

// Every registry failure the class reports. what() holds the message in UTF-8; Message()
// the same text as the program shows it. The class also records the system's status, the
// key (from its root, "HKEY_CURRENT_USER\...") and the value name, and logs each error it
// raises (OutputDebugString), so that a failure a caller ignores can still be seen.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const std::wstring& message, LONG status = ERROR_SUCCESS, std::wstring key = {},
                           std::wstring valueName = {});
    const std::wstring& Message() const { return message_; }
    LONG Status() const { return status_; }
    const std::wstring& Key() const { return key_; }
    const std::wstring& ValueName() const { return valueName_; }

private:
    std::wstring message_;
    LONG status_;
    std::wstring key_;
    std::wstring valueName_;
};

class TRegIniFile {
public:
    // Root HKEY_CURRENT_USER; opens keyPath, creating every missing key on the way.
    // A path that cannot be created leaves no current key, and writes then raise (see
    // OpenKey).
    explicit TRegIniFile(const std::wstring& keyPath);
    // No key open yet: root HKEY_CURRENT_USER until RootKey says otherwise.
    TRegIniFile();
    TRegIniFile(const TRegIniFile&) = delete;
    TRegIniFile& operator=(const TRegIniFile&) = delete;

    // Switches the root and closes the current key: until the next OpenKey there is none.
    void RootKey(HKEY root);
    HKEY RootKey() const { return root_; }
    // The key that sections are taken below: the current key, or the root when none is open.
    HKEY CurrentKey() const { return current_ ? current_.get() : root_; }
    bool HasCurrentKey() const { return static_cast<bool>(current_); }

    // "\a\b" is taken from the root, "a\b" below the current key (or the root). Without
    // create the key is opened with full access and, failing that, read-only. On success
    // it becomes the current key. A failure while no key is open makes every later write
    // and delete raise "Failed to create key <path>" (deletes do nothing) until RootKey or
    // an OpenKey that succeeds: what was meant for that key never lands below the root.
    bool OpenKey(const std::wstring& path, bool create);
    // As OpenKey without create, asking for read access only: one call to the registry
    // where OpenKey may need two.
    bool OpenKeyReadOnly(const std::wstring& path);
    bool KeyExists(const std::wstring& path) const;
    // Whether the section holds the value, of any type.
    bool ValueExists(const std::wstring& section, const std::wstring& ident) const;
    // Whether this user may write at path (taken as OpenKey takes it): the deepest key of
    // the path that exists opens for setting values. A key still to be made counts as its
    // nearest existing parent, since that is where it would be created. Newer systems let
    // a user without administrator rights read the machine's keys but not write them; a
    // missing root or a refused open gives false.
    bool CanWrite(const std::wstring& path) const;

    // Reads raise "Invalid data type for '<ident>'" for a value of another type; writes
    // raise "Failed to create key <section>" when the section cannot be created or opened
    // for writing, and "Failed to set data for '<ident>'" when the value is refused.
    std::wstring ReadString(const std::wstring& section, const std::wstring& ident,
                            const std::wstring& def) const;
    // Every write goes through the program's one layer of changes (base/SystemChanges.h):
    // a write that changes nothing is not made, a string keeps the value's type when it is
    // there as an expandable string, and the value's state before is journaled. A change
    // the journal refuses raises "Failed to set data for '<ident>'".
    void WriteString(const std::wstring& section, const std::wstring& ident, const std::wstring& text);
    int ReadInteger(const std::wstring& section, const std::wstring& ident, int def) const;
    void WriteInteger(const std::wstring& section, const std::wstring& ident, int value);
    bool ReadBool(const std::wstring& section, const std::wstring& ident, bool def) const;
    void WriteBool(const std::wstring& section, const std::wstring& ident, bool value);
    DWORD ReadDWord(const std::wstring& section, const std::wstring& ident, DWORD def) const;
    void WriteDWord(const std::wstring& section, const std::wstring& ident, DWORD value);
    // Deletes the value ident of the section, when the section opens.
    void DeleteKey(const std::wstring& section, const std::wstring& ident);
    // Deletes a value of the current key; false when it was not there (or is still there).
    bool DeleteValue(const std::wstring& ident);
    // A binary value of the current key into buffer; returns the bytes read (0 when absent).
    std::size_t ReadBinaryData(const std::wstring& ident, void* buffer, std::size_t size) const;
    std::vector<std::wstring> GetKeyNames() const;
    // The names of the current key's subkeys one by one, in the registry's order, while
    // visit returns true. Each name is read when its turn comes, so a caller can stop a
    // long enumeration at any point.
    void ForEachKeyName(const std::function<bool(const std::wstring&)>& visit) const;

private:
    // A string or expandable string value of the section, unexpanded; nullopt when the
    // section does not open or the value is absent; another type raises the data-type error.
    std::optional<std::wstring> ReadText(const std::wstring& section, const std::wstring& ident) const;
    // Opens path relative as OpenKey does, without changing the current key.
    RegKey OpenRelative(const std::wstring& path, REGSAM access) const;
    RegKey CreateRelative(const std::wstring& path, LONG* status = nullptr) const;
    // The key path relative as OpenKey takes it, from the root (no leading backslash).
    std::wstring PathOf(const std::wstring& relative) const;
    // Raises (and logs) the error for a value of the section.
    [[noreturn]] void Raise(const std::wstring& message, LONG status, const std::wstring& section,
                            const std::wstring& ident) const;
    // Creates the section (none: the current key) and sets one value through set(keyPath,
    // key), which returns the system's status; raises on failure.
    template <typename Set> void WriteValue(const std::wstring& section, const std::wstring& ident, Set set);
    // The section's key (none: the current key), opened to read; null when it does not open.
    HKEY SectionToRead(const std::wstring& section) const;
    // The section's key (none: the current key), created when missing and opened to write;
    // null with the system's status when that fails.
    HKEY SectionToWrite(const std::wstring& section, LONG& status);
    void ForgetOpenSection() const;

    HKEY root_ = HKEY_CURRENT_USER;
    RegKey current_;
    std::wstring currentPath_; // of the current key, from the root
    // The path a failed OpenKey asked for while no key was open; empty otherwise.
    std::optional<std::wstring> unopened_;
    // The section last read or written, kept open: a run of values of one section (the
    // settings load and save) opens it once, where each open is a round trip to the
    // registry. Forgotten when the current key changes.
    struct OpenSection {
        std::wstring name;
        bool writable = false;
        RegKey key;
    };
    mutable OpenSection section_;
};

// The integer rule of ReadInteger, on its own: "0x"/"0X" followed by hex digits when the
// text is longer than two characters, else optional sign and decimal digits. Anything
// else, or a number outside the int range, gives def.
int ParseRegistryInteger(const std::wstring& text, int def);

} // namespace lv
