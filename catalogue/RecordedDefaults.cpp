#include "catalogue/RecordedDefaults.h"

#include "base/FileSystem.h"
#include "base/PathText.h"
#include "base/TextFields.h"
#include "base/Utf8.h"

#include <vector>

namespace lv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFormatLine = "Lumivista recorded defaults: key, location, name";
constexpr UINT kFirstFormatCodePage = 1252;
constexpr std::size_t kMaxFileSize = 256u << 20;
constexpr std::size_t kFlushThreshold = 64 * 1024;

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
        std::vector<std::string_view> lines = TextLines(bytes);
        for (std::size_t i = 0; i < lines.size(); i += 2)
            defaults.records_.try_emplace(
                FromCodePage(lines[i], kFirstFormatCodePage),
                i + 1 < lines.size() ? FromCodePage(lines[i + 1], kFirstFormatCodePage) : std::wstring());
        return defaults;
    }
    std::vector<std::string_view> lines = TextLines(bytes.substr(kByteOrderMark.size()));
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
        defaults.records_.try_emplace(CaselessKey(UnescapeField(view.substr(0, first))),
                                      UnescapeField(view.substr(first + 1, second - first - 1)));
    }
    return defaults;
}

std::optional<std::wstring> RecordedDefaults::Find(const std::wstring& key, const std::wstring& name) const {
    auto found = records_.find(byName_ ? name : CaselessKey(key));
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
