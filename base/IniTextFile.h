// A profile (INI) file read whole and decoded once, for a reader that looks up many of its
// keys (a theme file gives 71): asking ProfileFile for each key would read and decode the
// whole file again every time. The rules of reading a profile file live here, and
// ProfileFile reads and writes with them too: ANSI code page, or UTF-8 or UTF-16
// (little-endian) after a byte-order mark; values are cut at ProfileFile::kMaxValue
// characters by the reader that takes them.
#pragma once

#include "base/IniText.h"

#include <cstddef>
#include <string>

namespace lv {

// Profile files are small; a larger file than this is not one and reads as empty.
inline constexpr std::size_t kMaxProfileFileBytes = 16u << 20;

// The file's text; empty text for a file that does not exist, cannot be read or is larger
// than kMaxProfileFileBytes. A name without a folder is a file of the Windows directory.
IniText ReadIniTextFile(const std::wstring& path);

// The file a profile-file name stands for: the name itself when it has a folder, else the
// file of that name in the Windows directory ("SYSTEM.INI").
std::wstring ProfileFilePath(const std::wstring& path);

// How a profile file's text is stored: told by the byte-order mark it begins with, ANSI
// (the system's code page) without one.
enum class ProfileEncoding { Ansi, Utf8, Utf16 };
ProfileEncoding ProfileEncodingOf(const std::string& bytes);

// Bytes of a profile file as text, by the byte-order mark they begin with.
std::wstring DecodeProfileText(const std::string& bytes);

} // namespace lv
