#include "catalogue/HandOverFiles.h"

#include "base/FileSystem.h"
#include "base/Handles.h"
#include "base/PathText.h"
#include "base/Utf8.h"

namespace lv {

namespace {

// A label is one line; a file larger than this is not a hand-over file.
constexpr std::size_t kMaxHandOverText = 1 << 20;

} // namespace

std::mutex& HandOverFilesLock() {
    static std::mutex lock;
    return lock;
}

std::optional<std::wstring> ReadFirstLine(const std::wstring& path) {
    std::optional<std::string> bytes = ReadWholeFile(path, kMaxHandOverText);
    if (!bytes)
        return std::nullopt;
    // Either character ends the line, so "Bin\r\nx" is cut to "Bin"; text without one is taken
    // whole.
    std::size_t end = bytes->find_first_of("\r\n");
    if (end == std::string::npos)
        end = bytes->size();
    return FromCodePage(std::string_view(*bytes).substr(0, end), CP_ACP);
}

bool WriteSingleLine(const std::wstring& path, const std::wstring& text) {
    // CREATE_ALWAYS empties an existing file at once, so a failed write still loses the old line.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    return WriteAllBytes(file.get(), ToCodePage(text, CP_ACP) + "\r\n");
}

bool HandOverDesktopItem(const std::wstring& homeDir, const std::function<void()>& ask) {
    // Without a home there is nowhere to hand over to (and no file of the current folder is
    // removed in its name).
    if (homeDir.empty()) {
        ask();
        return false;
    }
    const std::wstring icon = JoinPath(homeDir, kHandOverIconFile);
    const std::wstring text = JoinPath(homeDir, kHandOverTextFile);
    // A file that cannot be removed would be taken for the new item's: nothing is asked.
    for (const std::wstring& file : {icon, text})
        if (!DeleteFileW(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND &&
            GetLastError() != ERROR_PATH_NOT_FOUND)
            return false;
    ask();
    return IsFile(icon) && IsFile(text);
}

} // namespace lv
