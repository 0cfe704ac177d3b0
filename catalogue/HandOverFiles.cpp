#include "catalogue/HandOverFiles.h"

#include <vector>

namespace lv {

namespace {

constexpr UINT kCodePage = 1252;
constexpr std::size_t kFlushThreshold = 64 * 1024;

std::string ToCodePage(const std::wstring& text) {
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(kCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}

std::wstring FromCodePage(const char* data, std::size_t size) {
    if (size == 0)
        return {};
    int n = MultiByteToWideChar(kCodePage, 0, data, static_cast<int>(size), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(kCodePage, 0, data, static_cast<int>(size), out.data(), n);
    return out;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[16 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        DWORD chunk = static_cast<DWORD>(bytes.size() - done > 0x10000000 ? 0x10000000 : bytes.size() - done);
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

std::optional<std::wstring> ReadFirstLine(const std::wstring& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    std::size_t end = bytes->find_first_of("\r\n");
    if (end == std::string::npos)
        end = bytes->size();
    return FromCodePage(bytes->data(), end);
}

bool WriteSingleLine(const std::wstring& path, const std::wstring& text) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    return WriteAll(file.get(), ToCodePage(text) + "\r\n");
}

bool DefaultsRecorder::Create(const std::wstring& path) {
    Close();
    file_.reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file_);
}

void DefaultsRecorder::Append(const std::wstring& name, const std::wstring& location) {
    if (!file_)
        return;
    pending_ += ToCodePage(name);
    pending_ += "\r\n";
    pending_ += ToCodePage(location);
    pending_ += "\r\n";
    if (pending_.size() >= kFlushThreshold)
        Flush();
}

bool DefaultsRecorder::Flush() {
    if (!file_ || pending_.empty())
        return true;
    bool ok = WriteAll(file_.get(), pending_);
    pending_.clear();
    return ok;
}

void DefaultsRecorder::Close() {
    Flush();
    file_.reset();
}

DefaultsRecorder::~DefaultsRecorder() {
    Close();
}

std::unordered_map<std::wstring, std::wstring> ReadRecordedDefaults(const std::wstring& path) {
    std::unordered_map<std::wstring, std::wstring> records;
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return records;
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find('\n', start);
        if (end == std::string::npos)
            end = bytes->size();
        std::size_t stop = end;
        if (stop > start && (*bytes)[stop - 1] == '\r')
            --stop;
        lines.push_back(FromCodePage(bytes->data() + start, stop - start));
        start = end + 1;
    }
    // A name on the last line without its location reads the location as empty.
    for (std::size_t i = 0; i < lines.size(); i += 2)
        records.try_emplace(lines[i], i + 1 < lines.size() ? lines[i + 1] : std::wstring());
    return records;
}

} // namespace lv
