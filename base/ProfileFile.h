// INI-format files ("Desktop.Ini", "autorun.Inf", Internet shortcuts, theme files,
// "SYSTEM.INI") read and written with the rules of the system's profile functions: section
// and key names match without regard to case; a write replaces an existing key's value
// where it stands, or adds the key at the end of its section, adding the section at the
// end of the file and creating the file; a name without a folder is a file of the Windows
// directory; values read are at most kMaxValue characters.
//
// The file is edited line by line (IniText) and keeps its encoding (ANSI code page, or
// UTF-8 or UTF-16 with a byte-order mark, base/IniTextFile.h): every other section, key,
// comment, blank line and line end keeps its bytes. An ANSI file that a write would give
// a character outside the code page becomes UTF-16 with a byte-order mark instead, so that
// nothing is ever written as "?". A write replaces the file whole through the program's one
// layer of changes (base/SystemChanges.h): journaled, with its attributes kept, and never
// left half-written. Wine's profile functions rewrite the whole
// file (they drop blank lines and the blanks around "="), which would change files the
// user wrote; Windows' own keep the other lines, as this does.
#pragma once

#include <string>
#include <vector>

namespace lv {

class ProfileFile {
public:
    static constexpr std::size_t kMaxValue = 2047;

    explicit ProfileFile(std::wstring path) : path_(std::move(path)) {}
    const std::wstring& Path() const { return path_; }

    // A missing file, section or key reads as def.
    std::wstring ReadString(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const;
    // A missing key, or a text that does not start with a decimal number, reads as def.
    int ReadInteger(const std::wstring& section, const std::wstring& key, int def) const;
    // True when the value reads as a non-zero number.
    bool ReadBool(const std::wstring& section, const std::wstring& key, bool def) const;
    bool KeyExists(const std::wstring& section, const std::wstring& key) const;
    bool SectionExists(const std::wstring& section) const;
    // The key names of a section, in file order (empty when there is none).
    std::vector<std::wstring> KeyNames(const std::wstring& section) const;
    std::vector<std::wstring> SectionNames() const;

    // Each write returns false when the system could not write the file (GetLastError
    // tells why); nothing is thrown.
    bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) const;
    bool WriteInteger(const std::wstring& section, const std::wstring& key, int value) const;
    // "1" or "0".
    bool WriteBool(const std::wstring& section, const std::wstring& key, bool value) const;
    bool DeleteKey(const std::wstring& section, const std::wstring& key) const;
    bool DeleteSection(const std::wstring& section) const;

    // The system keeps recently used profile files cached; this writes the cache back so
    // that a file read or copied by other means next shows every change.
    static void FlushCache();

private:
    std::wstring path_;
};

} // namespace lv
