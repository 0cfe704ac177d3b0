// The hand-over files in the home directory, through which the companion library gives
// the program one desktop item: its icon as "TempIcon.ico" and its label as the first
// line of "TempIcon.txt". The library runs inside the shell and writes the label in the
// system's ANSI code page; the program reads and writes the file in that code page too.
#pragma once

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

} // namespace lv
