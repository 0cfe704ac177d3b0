// The small text files of discovery, in the home directory: the hand-over file
// "TempIcon.txt" (a display name on its first line) and the recorded defaults file
// "Defaults.txt" (two lines per record: a name, then its icon location). Text is 8-bit,
// Windows code page 1252, lines end in CR LF.
#pragma once

#include "base/FileUtils.h"
#include "base/Handles.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace lv {

constexpr const wchar_t* kHandOverIconFile = L"TempIcon.ico";
constexpr const wchar_t* kHandOverTextFile = L"TempIcon.txt";
constexpr const wchar_t* kRecordedDefaultsFile = L"Defaults.txt";

// The first line of a text file, without its line end; nullopt when the file cannot be
// opened or read. The file is opened for reading only.
std::optional<std::wstring> ReadFirstLine(const std::wstring& path);

// Replaces the file with text as its only line. False on failure.
bool WriteSingleLine(const std::wstring& path, const std::wstring& text);

// Appends records to a defaults file that was created for this run. Buffered: the records
// reach the file at Flush, at Close or when the object goes, whichever comes first.
class DefaultsRecorder {
public:
    // Creates the file empty; false when it cannot be created (then nothing is recorded).
    bool Create(const std::wstring& path);
    bool IsOpen() const { return static_cast<bool>(file_); }
    void Append(const std::wstring& name, const std::wstring& location);
    bool Flush();
    void Close();
    ~DefaultsRecorder();

private:
    UniqueFile file_;
    std::string pending_;
};

// The records of a defaults file: for each name the location of its first record (later
// records of the same name never match). Names compare exactly, case included. Empty when
// the file cannot be read.
std::unordered_map<std::wstring, std::wstring> ReadRecordedDefaults(const std::wstring& path);

} // namespace lv
