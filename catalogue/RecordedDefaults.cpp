#include "catalogue/RecordedDefaults.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/Utf8.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace lv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFormatLine = "Lumivista recorded defaults: key, location, name";
constexpr UINT kFirstFormatCodePage = 1252;
constexpr std::size_t kMaxFileSize = 256u << 20;
constexpr std::size_t kFlushThreshold = 64 * 1024;

// Registry key names compare without regard to case, by the system's own upper-casing
// rather than the user's locale.
std::wstring KeyOf(const std::wstring& key) {
    if (key.empty())
        return key;
    std::wstring upper(key.size(), L'\0');
    int n = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, key.data(), static_cast<int>(key.size()),
                         upper.data(), static_cast<int>(upper.size()));
    return n == static_cast<int>(key.size()) ? upper : key;
}

// A character of a field and the letter that stands for it after "^".
struct Escape {
    wchar_t character;
    wchar_t letter;
};
constexpr Escape kEscapes[] = {{L'^', L'^'}, {L'\t', L't'}, {L'\r', L'r'}, {L'\n', L'n'}};

std::wstring EscapeField(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                   [c](const Escape& e) { return e.character == c; });
        if (escape == std::end(kEscapes)) {
            out += c;
        } else {
            out += L'^';
            out += escape->letter;
        }
    }
    return out;
}

// Unknown escapes are kept as they stand.
std::wstring UnescapeField(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'^' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const wchar_t letter = text[++i];
        auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                   [letter](const Escape& e) { return e.letter == letter; });
        if (escape == std::end(kEscapes)) {
            out += L'^';
            out += letter;
        } else {
            out += escape->character;
        }
    }
    return out;
}

// The lines of the text, each without its line end ("\r\n" or "\n").
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

RecordedDefaults RecordedDefaults::Read(const std::wstring& path) {
    std::optional<std::string> bytes = ReadWholeFile(path, kMaxFileSize);
    return bytes ? Parse(*bytes) : RecordedDefaults();
}

RecordedDefaults RecordedDefaults::Parse(std::string_view bytes) {
    RecordedDefaults defaults;
    if (bytes.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
        // The first format: a name, then its location; a name on the last line without
        // its location reads the location as empty.
        defaults.byName_ = true;
        std::vector<std::string_view> lines = Lines(bytes);
        for (std::size_t i = 0; i < lines.size(); i += 2)
            defaults.records_.try_emplace(
                FromCodePage(lines[i], kFirstFormatCodePage),
                i + 1 < lines.size() ? FromCodePage(lines[i + 1], kFirstFormatCodePage) : std::wstring());
        return defaults;
    }
    std::vector<std::string_view> lines = Lines(bytes.substr(kByteOrderMark.size()));
    // A format this program does not know has no records for it.
    if (lines.empty() || lines[0] != kFormatLine)
        return defaults;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::wstring line = FromCodePage(lines[i], CP_UTF8);
        std::size_t first = line.find(L'\t');
        std::size_t second = first == std::wstring::npos ? first : line.find(L'\t', first + 1);
        // A damaged line is passed over; it cannot shift the records after it.
        if (second == std::wstring::npos)
            continue;
        std::wstring_view view(line);
        defaults.records_.try_emplace(KeyOf(UnescapeField(view.substr(0, first))),
                                      UnescapeField(view.substr(first + 1, second - first - 1)));
    }
    return defaults;
}

std::optional<std::wstring> RecordedDefaults::Find(const std::wstring& key, const std::wstring& name) const {
    auto found = records_.find(byName_ ? name : KeyOf(key));
    if (found == records_.end())
        return std::nullopt;
    return found->second;
}

std::string DefaultsRecordLine(const std::wstring& key, const std::wstring& name,
                               const std::wstring& location) {
    return ToCodePage(EscapeField(key) + L'\t' + EscapeField(location) + L'\t' + EscapeField(name), CP_UTF8) +
           "\r\n";
}

DefaultsRecording::~DefaultsRecording() {
    Abandon();
}

bool DefaultsRecording::Begin(const std::wstring& path) {
    Abandon();
    path_ = path;
    // A recording stopped by the end of its process left its file: remove every such file
    // no other run still holds open (this one opens its own without sharing deletion).
    const std::wstring pattern = path + L".*.tmp";
    const std::wstring folder = FolderOfPath(path);
    WIN32_FIND_DATAW data;
    if (UniqueFind find{FindFirstFileW(pattern.c_str(), &data)}) {
        do {
            DeleteFileW(JoinPath(folder, data.cFileName).c_str());
        } while (FindNextFileW(find.get(), &data));
    }
    recordsPath_ = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    file_.reset(CreateFileW(recordsPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_)
        return false;
    failed_ = false;
    pending_.assign(kByteOrderMark);
    pending_ += kFormatLine;
    pending_ += "\r\n";
    return true;
}

void DefaultsRecording::Append(const std::wstring& key, const std::wstring& name,
                               const std::wstring& location) {
    if (!file_)
        return;
    pending_ += DefaultsRecordLine(key, name, location);
    if (pending_.size() >= kFlushThreshold)
        Flush();
}

bool DefaultsRecording::Flush() {
    if (!failed_ && !WriteAllBytes(file_.get(), pending_))
        failed_ = true;
    pending_.clear();
    return !failed_;
}

bool DefaultsRecording::Finish() {
    if (!file_)
        return false;
    // On the disk before it has its name, so that even a machine that stops at once keeps
    // either the whole file or none.
    bool whole = Flush() && FlushFileBuffers(file_.get());
    file_.reset();
    if (whole && MoveFileExW(recordsPath_.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(recordsPath_.c_str());
    return false;
}

void DefaultsRecording::Abandon() {
    if (!file_)
        return;
    file_.reset();
    pending_.clear();
    DeleteFileW(recordsPath_.c_str());
}

} // namespace lv
