// The hand-over files in the home directory, through which the companion library gives
// the program one desktop item: its icon as "TempIcon.ico" and its label as the first
// line of "TempIcon.txt". The library runs inside the shell and writes the label in the
// system's ANSI code page; the program reads and writes the file in that code page too.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace lv {

constexpr const wchar_t* kHandOverIconFile = L"TempIcon.ico";
constexpr const wchar_t* kHandOverTextFile = L"TempIcon.txt";

// There is one pair of hand-over files for the whole process: whoever asks the library
// for an item and reads the files back, or writes them, holds this lock meanwhile.
std::mutex& HandOverFilesLock();

// The first line of a text file, without its line end; nullopt when the file cannot be
// opened or read. The file is opened for reading only.
std::optional<std::wstring> ReadFirstLine(const std::wstring& path);

// Replaces the file with text as its only line. False on failure.
bool WriteSingleLine(const std::wstring& path, const std::wstring& text);

// One desktop item handed over into homeDir: both files are removed first, then ask runs
// (it asks the library for the item), and the item was handed over only when both files
// are there again. The files left from the item asked for before are never taken for this
// one: a library that could not hand the item over (an icon it cannot read, a shell slower
// than its time limit) leaves none. Hold HandOverFilesLock meanwhile, and read the files
// before letting it go.
bool HandOverDesktopItem(const std::wstring& homeDir, const std::function<void()>& ask);

} // namespace lv
