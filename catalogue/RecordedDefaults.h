// "Defaults.txt" in the home directory: the location every registered icon had at the
// first run that walked them, which Restore Default on the "Default System Icons" page
// puts back. Written once, read at every later run.
//
// The file is UTF-8 with a byte-order mark, a first line naming the format, then one line
// per registry key: the key below HKEY_CLASSES_ROOT, the location and the display name,
// separated by tabs. In a field "^" stands for "^^", a tab for "^t", a carriage return
// for "^r" and a line feed for "^n", so every character survives and a description with
// a line break stays one record. Files of the first format (no byte-order mark: two
// lines per record, a display name and a location, code page 1252) are still read, and
// matched by display name as they always were.
#pragma once

#include "base/Handles.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lv {

constexpr const wchar_t* kRecordedDefaultsFile = L"Defaults.txt";

class RecordedDefaults {
public:
    // No records when the file is missing or cannot be read.
    static RecordedDefaults Read(const std::wstring& path);
    static RecordedDefaults Parse(std::string_view bytes);

    // The location recorded for the icon found under key (its display name for a file of
    // the first format, where the first record of a name counts); nullopt when none was.
    std::optional<std::wstring> Find(const std::wstring& key, const std::wstring& name) const;
    std::size_t Size() const { return records_.size(); }

private:
    bool byName_ = false;
    std::unordered_map<std::wstring, std::wstring> records_;
};

// One record as a line of the file, line end included.
std::string DefaultsRecordLine(const std::wstring& key, const std::wstring& name,
                               const std::wstring& location);

// Records a new defaults file so that it is whole or absent: the records go to a file of
// their own beside it ("Defaults.txt.<process id>.tmp"), which gets the file's name only
// when every record was written. A recording that is abandoned, or that this object
// still holds when it goes, leaves nothing behind.
class DefaultsRecording {
public:
    DefaultsRecording() = default;
    DefaultsRecording(const DefaultsRecording&) = delete;
    DefaultsRecording& operator=(const DefaultsRecording&) = delete;
    ~DefaultsRecording();

    // Starts recording for path; false when the file of the records cannot be created
    // (nothing is recorded then). Removes what stopped recordings left beside it first.
    bool Begin(const std::wstring& path);
    bool IsRecording() const { return static_cast<bool>(file_); }
    void Append(const std::wstring& key, const std::wstring& name, const std::wstring& location);
    // Gives the records the file's name; false, and nothing left behind, when a write
    // failed or a file of that name has appeared meanwhile (it is kept).
    bool Finish();
    void Abandon();

private:
    bool Flush();

    std::wstring path_;
    std::wstring recordsPath_;
    UniqueFile file_;
    std::string pending_;
    bool failed_ = false;
};

} // namespace lv
